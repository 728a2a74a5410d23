#include "Media/NDIConnectionService.h"

FNDIConnectionService::FNDIConnectionService()
	: RenderThreadCriticalSection(std::make_unique<FCriticalSection>()), CriticalSection(std::make_unique<FCriticalSection>())
{
}

FNDIConnectionService::~FNDIConnectionService() = default;

void FNDIConnectionService::Shutdown()
{
	FScopeLock RenderLock(RenderThreadCriticalSection.get());
	FScopeLock Lock(CriticalSection.get());
	bIsStarted = false;
	bIsBroadcasting = false;
}

bool FNDIConnectionService::Start()
{
	FScopeLock Lock(CriticalSection.get());
	bIsStarted = true;
	return true;
}

void FNDIConnectionService::StopBroadcastingActiveViewport()
{
	FScopeLock Lock(CriticalSection.get());
	bIsBroadcasting = false;
}
