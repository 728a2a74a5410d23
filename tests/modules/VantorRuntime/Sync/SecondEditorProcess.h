// A second editor process on this test's project: this test program again, running only the
// named test with the parent's home. Its exit code is the child test's result.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

inline const char* const SecondEditorFlag = "VANTOR_TEST_SECOND_EDITOR";

inline bool IsSecondEditor() { return std::getenv(SecondEditorFlag) != nullptr; }

inline int RunSecondEditor(const std::string& TestName)
{
	const pid_t Child = fork();
	if (Child == 0)
	{
		setenv("VANTOR_TEST_SHARED_HOME", std::getenv("HOME"), 1);
		setenv(SecondEditorFlag, "1", 1);
		const std::string Filter = "--gtest_filter=" + TestName;
		execl("/proc/self/exe", "VantorRuntimeTests", Filter.c_str(), static_cast<char*>(nullptr));
		_exit(127);
	}
	int Status = 0;
	if (Child < 0 || waitpid(Child, &Status, 0) != Child) return -1;
	return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}
