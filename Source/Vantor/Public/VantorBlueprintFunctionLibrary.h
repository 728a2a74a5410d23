// UVCamFunctions: the editor module's Blueprint function library, which the HUD and review
// widgets call by name. Every member is static and reads the core, or the runtime module, at
// the moment of the call.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Records/VantorTrackingStructs.h"
#include "Engine/Scene.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorIdentifierStructs.h"
#include "Records/VantorOutputStructs.h"
#include "Records/VantorRecordingStructs.h"

#include "VantorBlueprintFunctionLibrary.generated.h"

class AActor;
class ULevelSequence;
class UVirtualCameraPluginSettings;

UCLASS(Abstract, BlueprintType, meta = (IsBlueprintBase = "true"))
class VANTOR_API UVCamFunctions : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The plug-in's settings object (its class default object), made when it is missing.
	static UVirtualCameraPluginSettings* Get();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current Camera ISO"))
	static int32 GetCurrentCameraISO();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current Focus Distance"))
	static float GetCurrentFDist();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current Focus Distance Label"))
	static FText GetCurrentFDistLabel();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current Focal Length"))
	static FString GetCurrentFL();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current Format"))
	static FString GetCurrentFormat();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current Field Of View"))
	static FText GetCurrentFOV();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current FStop"))
	static float GetCurrentFStop();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current Lens"))
	static FString GetCurrentLens();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current ND Filter"))
	static float GetCurrentNDFilter();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current Scale"))
	static FText GetCurrentScale();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current Recording Name"))
	static FText GetCurrentShotName();

	/** The shutter angle, in degrees. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Current Shutter Speed"))
	static float GetCurrentShutterSpeed();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Timecode Color State"))
	static FLinearColor GetCurrentTimecodeState();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Timestep Rate"))
	static float GetCurrentTimestepRate();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Timestep Color State"))
	static FLinearColor GetCurrentTimestepState();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Vantor Media Profile"))
	static FString GetMediaProfile();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Vantor Output Color Spaces"))
	static TArray<FString> GetOutputColorSpaces();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Timecode Provider"))
	static FText GetTimecodeProvider();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Get Timestep Provider"))
	static FText GetTimestepProvider();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Has Valid Composure"))
	static bool HasValidComposure();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|HUD Functions", meta = (DisplayName = "Display Sequence Slider"))
	static bool ShowPlaybackSlider();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Timecode & Genlock", meta = (DisplayName = "Current Valid Genlock Provider State"))
	static EVantorCustomTimeStepSynchronizationState CurrentGenlockProviderState();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Timecode & Genlock", meta = (DisplayName = "Current Valid Timecode Provider State"))
	static EVantorTimecodeProviderSynchronizationState CurrentTimeCodeProviderState();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Playback", meta = (DisplayName = "Get Current Review Time Seconds"))
	static float GetCurrentReviewTimeSeconds();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Playback", meta = (DisplayName = "Get Master Sequence Time Seconds"))
	static float GetMasterSequenceTimeSeconds();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Playback", meta = (DisplayName = "Get Review Master Sequence Time Seconds"))
	static float GetReviewMasterSequenceTime();

	/** In frames at the display rate of what plays. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Get Vantor Playback Lowerbound"))
	static float GetPlaybackRangeLowerBound(bool PlaybackRange);

	/** In frames at the display rate of what plays. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Get Vantor Playback Upperbound"))
	static float GetPlaybackRangeUpperBound(bool PlaybackRange);

	/** In frames at the display rate of what plays. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Get Vantor Frame Time in seconds"))
	static float GetPlaybackValue();

	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Get Vantor Playhead Status"))
	static EPlayheadPosition GetPlayheadPosition();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Playback", meta = (DisplayName = "Is Vantor Master Sequence Playing"))
	static bool IsPlaying();

	/** True once for each take the companion app asks to review. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Get Selected Recording From CompanionApp"))
	static bool GetSelectedRecordingFromCompanionApp(FVantorIdentifier& ID);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Current Recording Has Valid Timecode"))
	static bool GetCurrentRecordingHasValidTimecode();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Current Recording Timecode String"))
	static FString GetCurrentReviewTimeTimecodeString();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Camera Actor"))
	static AActor* GetVantorCameraActor();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor PostProcess Settings"))
	static void GetVantorPostProcessSettings(FPostProcessSettings& PostProcessSettings);

	/** The target the core focuses on, as an actor of the current level. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Focus Target"))
	static FPlatformTarget GetFocusTarget();

	/** The target the core platforms the camera to, as an actor of the current level. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vantor|Platforming", meta = (DisplayName = "Get Vantor Platforming Target"))
	static FPlatformTarget GetPlatformTarget();

	UFUNCTION(BlueprintCallable, Category = "Vantor|Helpers", meta = (DisplayName = "Make Invalid Time String"))
	static FText MakeInvalidTimeString(const FString& Prefix);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Helpers", meta = (DisplayName = "Make Time String from Seconds"))
	static FText MakeTimeStringFromSeconds(const FString& Prefix, float Time, float FrameRate);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Helpers", meta = (DisplayName = "Make Time String with Invalid Frame"))
	static FText MakeTimeStringWithInvalidFrame(const FString& Prefix, float Time);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Play Vantor Master Sequence"))
	static void Play();

	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Play Vantor Master Sequence in Reverse"))
	static void PlayReverse();

	/** Pauses at the current frame. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Stop Vantor Master Sequence"))
	static void Stop();

	/** Steps FrameNumber whole frames from the current position. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Skip to Frame in Vantor Master Sequence"))
	static void Frameskip(int32 FrameNumber);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Go to Start of Vantor Master Sequence"))
	static void GoToStart();

	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Go to End of Vantor Master Sequence"))
	static void GoToEnd();

	/** Jumps to a frame position at the display rate (as Get Vantor Frame Time in seconds reads it). */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Set Vantor Frame Time in seconds"))
	static void SetPlaybackValue(float value);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Playback", meta = (DisplayName = "Set Vantor IOS Time in seconds"))
	static void SetIOSTime(float value);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Enter Vantor Review Mode"))
	static void EnterReviewMode();

	/** True when the UI switched mode. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Set Vantor Review Mode"))
	static bool SetReviewMode(bool bReviewMode);

	/** Always true: the review state tells whether the selection (one take, nothing recording) was taken. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Select Vantor Recording for review"))
	static bool SelectRecording(TArray<FVantorIdentifier> SelectedRecordings, bool bShowLevelPrompt = true);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Sort Recordings By Property"))
	static bool SortRecordings(TArray<FVantorIdentifier> Recordings, FRecordingProperties Property, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings);

	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Set Current Vantor Master Sequence"))
	static bool SetMasterSequence(ULevelSequence* Sequence);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Vantor Focus Method"))
	static void SetCurrentFocusMethod(EUCameraFocusMethod Method);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Vantor Focus Target"))
	static void SetFocusTarget(const FPlatformTarget& Target);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Show Vantor Focus Plane"))
	static void SetShowFocalPlane(bool bValue);

	UFUNCTION(BlueprintCallable, Category = "Vantor|Platforming", meta = (DisplayName = "Set Vantor Platforming Target"))
	static void SetPlatformTarget(FPlatformTarget Value);

	/** Ports 1 to 65535; a running server keeps its port until it restarts. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|OSC", meta = (DisplayName = "Set OSC Server Port"))
	static void SetOSCServerPort(int32 Port);

	UFUNCTION(BlueprintCallable, Category = "Vantor|OSC", meta = (DisplayName = "Start OSC Server"))
	static bool StartOSCServer();

	UFUNCTION(BlueprintCallable, Category = "Vantor|OSC", meta = (DisplayName = "Stop OSC Server"))
	static bool StopOSCServer();

	UFUNCTION(BlueprintCallable, Category = "Vantor|OSC", meta = (DisplayName = "Is OSC Server Running"))
	static bool IsOSCServerRunning();

	/** Switches the plug-in viewport whose id the HUD was given back to the default viewport type. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Close Viewport"))
	static void CloseViewport(int64 ViewportID);

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD Functions", meta = (DisplayName = "Reload output color space"))
	static void ReloadOutputColorSpace();

	/** The name without the characters a take name cannot hold; true when nothing was removed. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Input", meta = (DisplayName = "SanitizeInput"))
	static bool SanitizeInput(FString Name, FString& SanitizedName);

	// The common body of Play, PlayReverse and Stop.
	static void ChangePlaybackState(EPlaybackState State);
};
