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
	static FVantorAssetIdentifier GetEquippedCamera();
	static FVantorIdentifier GetEquippedFormat();
	static void GetOutputColorSpace(FColorProfileSettings& OutputColorSpace);
	static void SetOutputColorSpace(FColorProfileSettings OutputColorSpace);

	// Tracking and modes.
	static EUPlatformMode GetPlatformMode();
	static FVector GetZeroLocation();
	// Moves the home actor there too; false while platforming, when the core keeps its zero.
	static bool SetZeroLocation(FVector Position);
	static EUApplicationMode GetApplicationMode();

	// The take under review (0 while none).
	static FVantorIdentifier GetCurrentDisplayedRecording();
	static bool IsReviewingSequence();

	// The live camera.
	static FTransform GetVantorTransform();
	static float GetNDFilterStrength();
	// The reviewed take's, else the one a level sequence puts on the camera, else the live one (cm).
	static float GetCurrentFocusDistance();
	// The live camera's only (cm).
	static float GetEvaluatedFocusDistance();
	// The reviewed take's mode during review, else the project's; a mode that differs from the
	// behaviour's is set (on the project too).
	static EUExposureMode GetExposureMode();
	static void SetExposureMode(EUExposureMode Mode);
};
