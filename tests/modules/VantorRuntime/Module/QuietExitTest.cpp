#include "ExitCheck.h"
#include "Module/LeaveTheEditorRunning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(RuntimeQuietExit, ATestProgramThatLeavesTheEditorAndTheBehaviourRunningExitsCleanly)
{
	const FExitReport Exit = RunToExit(std::filesystem::read_symlink("/proc/self/exe").string() + " " + LeaveTheEditorRunningFlag);
	EXPECT_TRUE(Exit.bExitedWithZero) << Exit.Errors;
	EXPECT_FALSE(Exit.bFaultReported) << Exit.Errors;
}
