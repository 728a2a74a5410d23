// The camera records: camera profiles with their output formats and colour space, and the
// camera's focus, exposure and application modes.
#pragma once

#include "CoreMinimal.h"
#include "CineCameraSettings.h"
#include "Records/VantorIdentifierStructs.h"
#include "UObject/NoExportTypes.h"

#include "VantorCameraStructs.generated.h"

/** Enum for the type of Focus method to use. */
UENUM()
enum class EUCameraFocusMethod : uint8
{
	None,
	Manual,
	Tracking,
};

/** Enum that describes the Exposure mode. */
UENUM(BlueprintType)
enum class EUExposureMode : uint8
{
	/** Unreal exposure mode (default). */
	Unreal,
	/** Pyhsical exposure mode. */
	Physical,
};

/** Enum that describes the Application mode. */
UENUM(BlueprintType)
enum class EUApplicationMode : uint8
{
	/** Virtual camera mode (default). */
	VirtualCamera,
	/** Simulcam camera mode (default). */
	Simulcam,
};

/** Enum to describe a type of property to be used on a Camera binding. */
UENUM(BlueprintType)
enum class EUCameraProperty : uint8
{
	ForwardMovement,
	RightMovement,
	UpMovement,
	FocusDistance,
	FocalLength,
	TiltRotation,
	PanRotation,
};

/** Settings to describe a ColorProfile. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FColorProfileSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString ColorSpaceName;
};

/** Output Format settings. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FOutputFormat
{
	GENERATED_BODY()

	// Only the sensor size is the format's own; the filmback's offsets and aspect keep the engine's defaults.
	FOutputFormat()
	{
		OutputDimensions.SensorWidth = 24.0f;
		OutputDimensions.SensorHeight = 13.5f;
	}

	/** Name for the preset. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString Name = TEXT("Unnamed Format");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FCameraFilmbackSettings OutputDimensions;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor", meta = (ClampMin = "0"))
	FVector2D OutputResolution = FVector2D(0.0, 0.0);

	UPROPERTY()
	FVantorIdentifier Identifier;
};

/** Settings to describe a CameraProfile. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FCameraProfileSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "General")
	FString Name = TEXT("Unnamed Camera");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "General")
	FString Manufacturer;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Output", meta = (TitleProperty = "Name"))
	TArray<FOutputFormat> Formats;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Output")
	FColorProfileSettings ColorSpace;

	UPROPERTY(BlueprintReadOnly, Category = "Vantor")
	FString AssetPath;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Device Info")
	FString SerialNumber = TEXT("N/A");

	// The core's camera package and its engine asset: copied with the record, never shown or saved.
	FVantorAssetIdentifier ID;
};
