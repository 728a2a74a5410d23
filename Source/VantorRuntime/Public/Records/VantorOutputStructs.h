// The output records: the companion app and its stream, the HUD, and the synchronisation
// states of genlock and timecode.
#pragma once

#include "CoreMinimal.h"

#include "VantorOutputStructs.generated.h"

/** Enum that describes the current connection state of the Companion app. */
UENUM(BlueprintType)
enum class EUCompanionAppConnectionState : uint8
{
	Stopped,
	/** Waiting for a connection. */
	Running,
	Connected,
};

/** Enum that describes the Companion app control mode. */
UENUM(BlueprintType)
enum class EUCompanionAppMode : uint8
{
	/** Stream the viewport and allow ARKit control. */
	ViewportAndControl,
	/** Only allow ARKit control. */
	ControlOnly,
};

/** Enum that describes the streaming mode for Vantor. */
UENUM(BlueprintType)
enum class EUStreamMode : uint8
{
	/** Send viewport stream via NDI. */
	NDI,
};

/** Enum to describe the current position of a Vantor HUD Widget. */
UENUM(BlueprintType)
enum class EHUDPosition : uint8
{
	TopLeft,
	TopCenter,
	TopRight,
	BottomLeft,
	BottomRight,
};

/** Enum that describes the current status of the SyncManager autodetect. */
UENUM(BlueprintType)
enum class EAutodetectSyncStatus : uint8
{
	Invalid,
	NotScanning,
	Scanning,
	Valid,
};

/** Enum to describe possible states of CustomTimeStep. */
UENUM(BlueprintType)
enum class EVantorCustomTimeStepSynchronizationState : uint8
{
	/** CustomTimeStep has not been initialized or has been shutdown. */
	Closed,
	/** CustomTimeStep error occurred during Synchronization. */
	Error,
	/** CustomTimeStep is currently synchronized with the source. */
	Synchronized,
	/** CustomTimeStep is initialized and being prepared for synchronization. */
	Synchronizing,
};

/** Enum to describe possible states of TimecodeProvider. */
UENUM(BlueprintType)
enum class EVantorTimecodeProviderSynchronizationState : uint8
{
	/** TimecodeProvider has not been initialized or has been shutdown. */
	Closed,
	/** Unrecoverable error occurred during Synchronization. */
	Error,
	/** TimecodeProvider is currently synchronized with the source. */
	Synchronized,
	/** TimecodeProvider is initialized and being prepared for synchronization. */
	Synchronizing,
};

/** Companion app settings. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FCompanionAppSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 Port = 8888;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString ServerName = TEXT("Vantor CompanionApp Server");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUStreamMode StreamMode = EUStreamMode::NDI;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUCompanionAppMode Mode = EUCompanionAppMode::ViewportAndControl;
};

/** Settings for the Vantor HUD. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FVantorHUDSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bUseTimecode = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bOverrideVantorViewport = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bSyncWithTakeRecorder = false;
};

/** Settings to describe a HUD widget within the Vantor viewport. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FVantorHUDWidget
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString Name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float Fill = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EHUDPosition Position = EHUDPosition::TopLeft;
};

/** Settings to describe the HUD configuration within the Vantor viewport. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FVantorHUDConfiguration
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	TArray<FVantorHUDWidget> TopWidgets;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	TArray<FVantorHUDWidget> BottomWidgets;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	TArray<FVantorHUDWidget> MenuWidgets;
};
