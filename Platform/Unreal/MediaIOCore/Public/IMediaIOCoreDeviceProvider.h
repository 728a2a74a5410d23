// IMediaIOCoreDeviceProvider: what a capture-card library reports of its cards.
#pragma once

#include "MediaIOCoreDefinitions.h"

class MEDIAIOCORE_API IMediaIOCoreDeviceProvider
{
public:
	virtual ~IMediaIOCoreDeviceProvider() = default;
	virtual FName GetFName() = 0;
	virtual TArray<FMediaIOConfiguration> GetConfigurations(bool bAllowInput, bool bAllowOutput) const = 0;
	virtual TArray<FMediaIODevice> GetDevices() const = 0;
};
