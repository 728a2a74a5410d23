// UVantorFunctions: the static function library through which Blueprints and the editor
// windows read and change the core. Each member is a call of the core's C API with the record
// conversions; the core keeps the state.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "VantorRuntimeStructs.h"

#include "VantorFunctions.generated.h"

// A Blueprint event or function of an object, run by name; it does nothing once the object, or
// its function, is gone.
DECLARE_DYNAMIC_DELEGATE(FVantorDynamicDelegate);

class FVantorRuntimeBehaviour;
class UVirtualCameraPluginSettings;

UCLASS()
class VANTORRUNTIME_API UVantorFunctions : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Recording state and the project timebase.

	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Is Vantor Recording"))
	static bool IsRecording();
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Is Vantor Additively Recording"))
	static bool IsAdditivelyRecording();
	UFUNCTION(BlueprintPure, Category = "Vantor|Review", meta = (DisplayName = "Is Vantor In Additive Recording Mode"))
	static bool IsAdditiveRecordingMode();
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Get Project Timebase"))
	static EUProjectTimebase GetProjectTimebase();
	// With bApplyForRecording the timebase also drives the engine's time step, the take's
	// frame-rate preset and the video frame rate; that needs video recording on.
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Set Project Timebase"))
	static bool SetProjectTimebase(EUProjectTimebase Timebase, bool bApplyForRecording = false);
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Project Timebase To FrameRate Preset"))
	static FFrameRatePreset ProjectTimebaseToFrameRatePreset(EUProjectTimebase InTimebase);
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Restore Settings changed via Project Timebase"))
	static bool RestoreSettingsChangedViaProjectTimebase();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Video Recording", meta = (DisplayName = "Get Video Recording Settings"))
	static FVideoRecordingSettings GetVideoRecordingSettings();

	// The equipped camera.

	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Equipped Vantor Lens"))
	static FVantorAssetIdentifier GetEquippedLens();
	static FVantorAssetIdentifier GetEquippedCamera();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Equipped Vantor Format"))
	static FVantorIdentifier GetEquippedFormat();
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Get Output Color Space"))
	static void GetOutputColorSpace(FColorProfileSettings& OutputColorSpace);
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Set Output Color Space"))
	static void SetOutputColorSpace(FColorProfileSettings OutputColorSpace);

	// The companion-app server and the HUD switches.
	/**
	 * Starts the Companion app server.
	 * @return True if the Companion app server could be started.
	 */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Companion App", meta = (DisplayName = "Start Companion App Server"))
	static bool StartCompanionAppServer();
	/** Stops the Companion app server. */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Companion App", meta = (DisplayName = "Shutdown Companion App Server"))
	static void ShutdownCompanionAppServer();
	/**
	 * Retrieve the current state of the Companion App connection.
	 * @return True if the companion app is running and if there is a valid connection.
	 */
	UFUNCTION(BlueprintPure, Category = "Vantor|Companion App", meta = (DisplayName = "Get Vantor Companion App Server State"))
	static EUCompanionAppConnectionState GetCompanionAppConnectionState();
	/**
	 * Retrieve the current Companion App settings.
	 * @return The current Companion app Settings.
	 */
	UFUNCTION(BlueprintPure, Category = "Vantor|Companion App", meta = (DisplayName = "Get Vantor Companion App Streaming Settings"))
	static FCompanionAppSettings GetCompanionAppSettings();
	/**
	 * Sets the server settings for connecting CompanionApp to Vantor.
	 * @param Settings New settings to use.
	 * @return True if settings could be set.
	 */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Companion App", meta = (DisplayName = "Set Vantor Companion App Streaming Settings"))
	static bool SetCompanionAppSettings(const FCompanionAppSettings& Settings);
	/**
	 * Retrieve the current HUD settings in Vantor.
	 * @return The current HUD settings used within Vantor.
	 */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Settings", meta = (DisplayName = "Get HUD Settings"))
	static FVantorHUDSettings GetHUDSettings();
	/**
	 * Set the HUD settings within Vantor.
	 * @param Settings New HUD settings.
	 */
	UFUNCTION(BlueprintCallable, Category = "Vantor|Settings", meta = (DisplayName = "Set HUD Settings"))
	static void SetHUDSettings(FVantorHUDSettings Settings);

	// The core's settings files.
	/**
	 * Loads and applies a Global configuration file from the specified path.
	 * @param Path Relative path to a GlobalSettings.cfg file.
	 * @return True if the config could be loaded successfully.
	 */
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Load Vantor Global Configuration"))
	static bool LoadGlobalConfigFrom(const FString& Path);
	/**
	 * Saves the Global configuration file with the current configuration to the specified location.
	 * @param Path Relative path to save the GlobalSettings.cfg file.
	 * @return True if the file could be saved successfully.
	 */
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Save a Copy of the Vantor Global Configuration"))
	static bool SaveGlobalConfigTo(const FString& Path);
	/**
	 * Loads and applies a Project configuration file from the specified path.
	 * @param Path Relative path to a ProjectSettings.cfg file.
	 * @return True if the config could be loaded successfully.
	 */
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Load Vantor Project Configuration"))
	static bool LoadProjectSettingsFrom(const FString& Path);
	/**
	 * Resets all configuration options to their default.
	 * @return True if settings could be reset to default.
	 */
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Reset Vantor Configuration"))
	static bool ResetAllSettingsToDefault();

	// The plug-in's internal settings object.
	static UVirtualCameraPluginSettings* Get();
	/**
	 * Check if the Focal Plane is visible.
	 * @return True if the focal plane is visible.
	 */
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Is Vantor Focus Plane Visible"))
	static bool GetShowFocalPlane();
	/**
	 * Retrieve the current state of the Vantor UI.
	 * @return True if the Vantor UI is in review mode.
	 */
	UFUNCTION(BlueprintPure, Category = "Vantor|Review", meta = (DisplayName = "Is Vantor In Review Mode"))
	static bool IsUIInReviewMode();

	// Tracking and modes.

	UFUNCTION(BlueprintPure, Category = "Vantor|Platforming", meta = (DisplayName = "Get Vantor Platforming Mode"))
	static EUPlatformMode GetPlatformMode();
	UFUNCTION(BlueprintPure, Category = "Vantor|Zero", meta = (DisplayName = "Get Vantor Home Location"))
	static FVector GetZeroLocation();
	// Moves the home actor there too; false while platforming, when the core keeps its zero.
	static bool SetZeroLocation(FVector Position);
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Get Application Mode"))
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

	// Ends every subscription the Blueprint bind nodes made: they last as long as the behaviour.
	static void UnbindAllBlueprintEvents(FVantorRuntimeBehaviour& Behaviour);

private:
	// Blueprint events: each bind node subscribes its delegate to one event of the runtime bus,
	// once per call; each unbind node removes every subscription its bind node made.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Bind Event on Recording Started"))
	static void AddEventOnRecordingStarted(const FVantorDynamicDelegate& Delegate);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Bind Event on Recording Stopped"))
	static void AddEventOnRecordingStopped(const FVantorDynamicDelegate& Delegate);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Bind Event on Create Snapshot"))
	static void AddEventOnCreateSnapshot(const FVantorDynamicDelegate& Delegate);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Bind Event on Enter Review Mode"))
	static void AddEventOnEnteredReviewMode(const FVantorDynamicDelegate& Delegate);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Bind Event on Review Clip"))
	static void AddEventOnReviewClip(const FVantorDynamicDelegate& Delegate);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Bind Event on Export Clip"))
	static void AddEventOnExportClip(const FVantorDynamicDelegate& Delegate);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Unbind All Events on Recording Started"))
	static void UnbindAllOnRecordingStarted();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Unbind All Events on Recording Stopped"))
	static void UnbindAllOnRecordingStopped();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Unbind All Events on Create Snapshot"))
	static void UnbindAllOnCreateSnapshot();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Unbind All Events on Enter Review Mode"))
	static void UnbindAllOnEnterReviewMode();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Unbind All Events on Review Clip"))
	static void UnbindAllOnReviewClip();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Delegates", meta = (DisplayName = "Unbind All Events on Export"))
	static void UnbindAllOnExport();
};
