// FPlatformMisc: what the engine asks of the operating system outside files and time.
#pragma once

#include "Containers/UnrealString.h"

struct CORE_API FPlatformMisc
{
	// The variable's value; empty when it is not set.
	static FString GetEnvironmentVariable(const TCHAR* VariableName);
	// The logical CPUs the process may run on, as the engine counts them on Linux: its affinity
	// mask, not every CPU of the machine; at least 1.
	static int32 NumberOfCoresIncludingHyperthreads();
};
