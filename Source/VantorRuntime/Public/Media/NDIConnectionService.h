// The NDI output of the active viewport. Its two locks guard the game-thread state and the
// render thread's send path; it sends nothing until started.
#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"
#include "Templates/UniquePtr.h"


class VANTORRUNTIME_API FNDIConnectionService
{
public:
	FNDIConnectionService();
	~FNDIConnectionService();
	FNDIConnectionService(const FNDIConnectionService&) = delete;
	FNDIConnectionService& operator=(const FNDIConnectionService&) = delete;

	bool IsStarted() const { return bIsStarted; }
	// True also when it was already started.
	bool Start();
	// Safe when not started.
	void Shutdown();
	// Ends the sending of the active viewport; nothing when none is sent.
	void StopBroadcastingActiveViewport();
	bool IsBroadcasting() const { return bIsBroadcasting; }

private:
	TUniquePtr<FCriticalSection> RenderThreadCriticalSection;
	TUniquePtr<FCriticalSection> CriticalSection;
	bool bIsStarted = false;
	bool bIsBroadcasting = false;
};
