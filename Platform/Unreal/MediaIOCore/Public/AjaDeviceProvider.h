// FAjaDeviceProvider: the AJA cards' devices, configurations and timecode choices.
#pragma once

#include "IMediaIOCoreDeviceProvider.h"

// Where an AJA card's LTC reference is read from.
enum class EMediaIOReferenceType : uint8
{
	External,
	FreeRun,
	Input,
};

struct FMediaIOTimecodeReference
{
	FMediaIODevice Device;
	EMediaIOReferenceType ReferenceType = EMediaIOReferenceType::External;
	int32 PortIdentifier = INDEX_NONE;
};

class MEDIAIOCORE_API FAjaDeviceProvider : public IMediaIOCoreDeviceProvider
{
public:
	static FName GetProviderName();
	FName GetFName() override { return GetProviderName(); }
	TArray<FMediaIOConfiguration> GetConfigurations(bool bAllowInput, bool bAllowOutput) const override;
	TArray<FMediaIODevice> GetDevices() const override;
	TArray<FMediaIOVideoTimecodeConfiguration> GetTimecodeConfiguration() const;
	TArray<FMediaIOTimecodeReference> GetTimecodeReferences() const;
};
