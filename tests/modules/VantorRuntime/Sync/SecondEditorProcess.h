// A second editor process on this test's project: this test program again, running only the
// named test with the parent's home. Its exit code is the child test's result.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "support/FreshProcess.h"

inline const char* const SecondEditorFlag = "VANTOR_TEST_SECOND_EDITOR";

inline bool IsSecondEditor() { return std::getenv(SecondEditorFlag) != nullptr; }

inline int RunSecondEditor(const std::string& TestName)
{
	// A new process, not a fork: the first editor's threads may hold the allocator at a fork.
	const char* const Home = std::getenv("HOME");
	const pid_t Child = TessalyTest::StartCase(TestName, {std::string("VANTOR_TEST_SHARED_HOME=") + (Home ? Home : ""), std::string(SecondEditorFlag) + "=1"});
	int Status = 0;
	if (Child <= 0 || waitpid(Child, &Status, 0) != Child) return -1;
	return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}
