/*
 * Runs a separate program to its exit and expects exit code zero and no reported fault.
 */
#include "ExitCheck.h"

#include <gtest/gtest.h>

namespace
{
	TEST(QuietExit, AProcessThatNeverShutsTheEditorFrameDownExitsCleanly)
	{
		const FExitReport Exit = RunToExit(UNREAL_LEFT_RUNNING_PROGRAM);
		EXPECT_TRUE(Exit.bExitedWithZero) << Exit.Errors;
		EXPECT_FALSE(Exit.bFaultReported) << Exit.Errors;
	}
}
