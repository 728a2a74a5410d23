// IMediaIOCoreModule: the capture-card libraries' device providers by name.
#pragma once

#include "IMediaIOCoreDeviceProvider.h"

class MEDIAIOCORE_API IMediaIOCoreModule
{
public:
	static IMediaIOCoreModule& Get();
	// Null for a name no card library registered.
	IMediaIOCoreDeviceProvider* GetDeviceProvider(FName ProviderName);
	void RegisterDeviceProvider(IMediaIOCoreDeviceProvider* Provider);
	void UnregisterDeviceProvider(IMediaIOCoreDeviceProvider* Provider);

private:
	TArray<IMediaIOCoreDeviceProvider*> Providers;
};
