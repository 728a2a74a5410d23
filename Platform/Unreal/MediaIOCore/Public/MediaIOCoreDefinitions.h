// The configuration of a capture card's input or output: the device, its connection and the
// video mode.
#pragma once

#include "CoreMinimal.h"
#include "UObject/NoExportTypes.h"

#include "MediaIOCoreDefinitions.generated.h"

UENUM()
enum class EMediaIOStandardType : uint8
{
	Progressive,
	Interlaced,
	ProgressiveSegmentedFrame,
};

UENUM()
enum class EMediaIOTransportType : uint8
{
	SingleLink,
	DualLink,
	QuadLink,
	HDMI,
};

// The timecode a card reads from the signal; 255 lets the card find it.
UENUM()
enum class EMediaIOAutoDetectableTimecodeFormat : uint8
{
	None = 0,
	LTC = 1,
	VITC = 2,
	Auto = 255,
};

// None, LTC and VITC have the same numbers as in EMediaIOAutoDetectableTimecodeFormat, but 255 has
// no counterpart here, so Auto must be handled before converting by number.
UENUM()
enum class EMediaIOTimecodeFormat : uint8
{
	None = 0,
	LTC = 1,
	VITC = 2,
};

USTRUCT(BlueprintType)
struct MEDIAIOCORE_API FMediaIODevice
{
	GENERATED_BODY()

	UPROPERTY()
	FName DeviceName;
	UPROPERTY()
	int32 DeviceIdentifier = INDEX_NONE;

	// The identifier alone decides: devices with different names and the same number are equal,
	// and so are two devices both left at INDEX_NONE.
	bool operator==(const FMediaIODevice& Other) const { return DeviceIdentifier == Other.DeviceIdentifier; }
};

USTRUCT(BlueprintType)
struct MEDIAIOCORE_API FMediaIOConnection
{
	GENERATED_BODY()

	UPROPERTY()
	FMediaIODevice Device;
	UPROPERTY()
	FName Protocol;
	UPROPERTY()
	EMediaIOTransportType TransportType = EMediaIOTransportType::SingleLink;
	UPROPERTY()
	int32 PortIdentifier = INDEX_NONE;

	// The device counts by its identifier only, so a renamed card still matches, while protocol,
	// transport and port must all agree.
	bool operator==(const FMediaIOConnection& Other) const
	{
		return Device == Other.Device && Protocol == Other.Protocol && TransportType == Other.TransportType && PortIdentifier == Other.PortIdentifier;
	}
};

USTRUCT(BlueprintType)
struct MEDIAIOCORE_API FMediaIOMode
{
	GENERATED_BODY()

	UPROPERTY()
	FFrameRate FrameRate = FFrameRate(30, 1);
	UPROPERTY()
	FIntPoint Resolution = FIntPoint(1920, 1080);
	UPROPERTY()
	EMediaIOStandardType Standard = EMediaIOStandardType::Progressive;
	UPROPERTY()
	int32 DeviceModeIdentifier = INDEX_NONE;

	// The card's own mode number counts too: two 1920x1080 progressive modes at 30 frames a second
	// differ when their DeviceModeIdentifier does.
	bool operator==(const FMediaIOMode& Other) const
	{
		return FrameRate == Other.FrameRate && Resolution == Other.Resolution && Standard == Other.Standard && DeviceModeIdentifier == Other.DeviceModeIdentifier;
	}
};

USTRUCT(BlueprintType)
struct MEDIAIOCORE_API FMediaIOConfiguration
{
	GENERATED_BODY()

	UPROPERTY()
	bool bIsInput = true;
	UPROPERTY()
	FMediaIOConnection MediaConnection;
	UPROPERTY()
	FMediaIOMode MediaMode;

	// Direction is part of the comparison, so an input and an output on the same port in the same
	// mode are different. Two default-built configurations are equal, so a match alone does not
	// show that a device was chosen.
	bool operator==(const FMediaIOConfiguration& Other) const
	{
		return bIsInput == Other.bIsInput && MediaConnection == Other.MediaConnection && MediaMode == Other.MediaMode;
	}
};

// A card's timecode read from one input in one video mode.
USTRUCT(BlueprintType)
struct MEDIAIOCORE_API FMediaIOVideoTimecodeConfiguration
{
	GENERATED_BODY()

	UPROPERTY()
	FMediaIOConfiguration MediaConfiguration;
	UPROPERTY()
	EMediaIOTimecodeFormat TimecodeFormat = EMediaIOTimecodeFormat::None;
};
