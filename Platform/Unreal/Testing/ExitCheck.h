// Runs a program to its end and reports how it exited, for tests of a quiet exit.
#pragma once

#include <string>

struct FExitReport
{
	bool bExitedWithZero = false;
	// A line a sanitizer or the C++ runtime writes when an exit goes wrong.
	bool bFaultReported = false;
	std::string Errors;
};

// Command is run by the shell; only its error output is read.
FExitReport RunToExit(const std::string& Command);
