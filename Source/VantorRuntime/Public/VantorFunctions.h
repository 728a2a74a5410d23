// UVantorFunctions: the static function library through which Blueprints and the editor
// windows read and change the core. Each member is a call of the core's C API with the record
// conversions; the core keeps the state.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "VantorRuntimeStructs.h"

#include "VantorFunctions.generated.h"

UCLASS()
class VANTORRUNTIME_API UVantorFunctions : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Recording state and the project timebase.
	static bool IsRecording();
	static bool IsAdditivelyRecording();
	static bool IsAdditiveRecordingMode();
	static EUProjectTimebase GetProjectTimebase();
	// With bApplyForRecording the timebase also drives the engine's time step, the take's
	// frame-rate preset and the video frame rate; that needs video recording on.
	static bool SetProjectTimebase(EUProjectTimebase Timebase, bool bApplyForRecording = false);
	static FFrameRatePreset ProjectTimebaseToFrameRatePreset(EUProjectTimebase InTimebase);
	static bool RestoreSettingsChangedViaProjectTimebase();
	static FVideoRecordingSettings GetVideoRecordingSettings();

	// The equipped camera.
	static FVantorAssetIdentifier GetEquippedLens();
	static FVantorIdentifier GetEquippedFormat();
	static void GetOutputColorSpace(FColorProfileSettings& OutputColorSpace);
	static void SetOutputColorSpace(FColorProfileSettings OutputColorSpace);

	// Tracking and modes.
	static EUPlatformMode GetPlatformMode();
	static FVector GetZeroLocation();
	static EUApplicationMode GetApplicationMode();
};
