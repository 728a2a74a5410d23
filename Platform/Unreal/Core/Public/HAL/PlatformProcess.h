// FPlatformProcess: loading libraries by path, and the events threads wait on. A Windows library
// name "X.dll" is the file "libX.so" in the same folder, as the plug-in folder lays them out.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"

class FEvent;

class CORE_API FPlatformProcess
{
public:
	// Null when the library cannot be loaded; the reason is logged.
	static void* GetDllHandle(const TCHAR* Filename);
	static void FreeDllHandle(void* DllHandle);
	// The folder of the running program, ending with "/".
	static const TCHAR* BaseDir();
	static uint32 GetCurrentProcessId();

	// An event that is not triggered; hand it back with ReturnSynchEventToPool.
	static FEvent* GetSynchEventFromPool(bool bIsManualReset = false);
	static void ReturnSynchEventToPool(FEvent* Event);
};

namespace UE::StandIn
{
	// The library paths GetDllHandle was asked for since the last call, in order, as given.
	CORE_API TArray<FString> TakeDllLoadRequests();
	// How many handles FreeDllHandle released since the last call.
	CORE_API int32 TakeDllFreeCount();
}
