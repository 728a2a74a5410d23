#include "Media/NDIConnectionService.h"

FNDIConnectionService::FNDIConnectionService()
	: RenderThreadCriticalSection(MakeUnique<FCriticalSection>()), CriticalSection(MakeUnique<FCriticalSection>())
{
}

FNDIConnectionService::~FNDIConnectionService() = default;

void FNDIConnectionService::Shutdown()
{
	FScopeLock RenderLock(RenderThreadCriticalSection.Get());
	FScopeLock Lock(CriticalSection.Get());
	bIsStarted = false;
	bIsBroadcasting = false;
}

bool FNDIConnectionService::Start()
{
	FScopeLock Lock(CriticalSection.Get());
	bIsStarted = true;
	return true;
}

void FNDIConnectionService::StopBroadcastingActiveViewport()
{
	FScopeLock Lock(CriticalSection.Get());
	bIsBroadcasting = false;
}
