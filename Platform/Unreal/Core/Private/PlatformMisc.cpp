/*
 * Reads environment variables, with an unset one giving an empty string, and counts usable cores.
 */
#include "HAL/PlatformMisc.h"

#include <algorithm>
#include <cstdlib>
#include <sched.h>
#include <thread>

FString FPlatformMisc::GetEnvironmentVariable(const TCHAR* VariableName)
{
	const char* Value = std::getenv(TCHAR_TO_UTF8(VariableName));
	return Value ? FString(UTF8_TO_TCHAR(Value)) : FString();
}

int32 FPlatformMisc::NumberOfCoresIncludingHyperthreads()
{
	cpu_set_t Usable;
	CPU_ZERO(&Usable);
	// The affinity mask counts the cores this process may use: pinned to 2 of 16, it gives 2.
	if (sched_getaffinity(0, sizeof(Usable), &Usable) == 0 && CPU_COUNT(&Usable) > 0) return CPU_COUNT(&Usable);
	return std::max(1, static_cast<int32>(std::thread::hardware_concurrency()));
}
