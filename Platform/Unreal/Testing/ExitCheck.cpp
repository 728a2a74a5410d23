#include "ExitCheck.h"

#include <cstdio>
#include <sys/wait.h>

namespace
{
	const char* const ExitFaults[] = {"Sanitizer", "runtime error:", "terminate called", "Assertion failed"};
}

FExitReport RunToExit(const std::string& Command)
{
	FExitReport Report;
	FILE* Pipe = popen((Command + " 2>&1 >/dev/null").c_str(), "r");
	if (!Pipe) return Report;
	char Buffer[4096];
	while (const size_t Read = fread(Buffer, 1, sizeof(Buffer), Pipe)) Report.Errors.append(Buffer, Read);
	const int Status = pclose(Pipe);
	Report.bExitedWithZero = WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
	for (const char* Fault : ExitFaults)
	{
		Report.bFaultReported = Report.bFaultReported || Report.Errors.find(Fault) != std::string::npos;
	}
	return Report;
}
