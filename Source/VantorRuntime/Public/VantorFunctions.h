// UVantorFunctions: the static function library through which Blueprints and the editor
// windows read and change the core. Each member is a call of the core's C API with the record
// conversions; the core keeps the state.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "VantorRuntimeStructs.h"

#include "VantorFunctions.generated.h"

class UVirtualCameraPluginSettings;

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

	// The companion-app server and the HUD switches.
	/**
	 * Starts the Companion app server.
	 * @return True if the Companion app server could be started.
	 */
	static bool StartCompanionAppServer();
	/** Stops the Companion app server. */
	static void ShutdownCompanionAppServer();
	/**
	 * Retrieve the current state of the Companion App connection.
	 * @return True if the companion app is running and if there is a valid connection.
	 */
	static EUCompanionAppConnectionState GetCompanionAppConnectionState();
	/**
	 * Retrieve the current Companion App settings.
	 * @return The current Companion app Settings.
	 */
	static FCompanionAppSettings GetCompanionAppSettings();
	/**
	 * Sets the server settings for connecting CompanionApp to Vantor.
	 * @param Settings New settings to use.
	 * @return True if settings could be set.
	 */
	static bool SetCompanionAppSettings(const FCompanionAppSettings& Settings);
	/**
	 * Retrieve the current HUD settings in Vantor.
	 * @return The current HUD settings used within Vantor.
	 */
	static FVantorHUDSettings GetHUDSettings();
	/**
	 * Set the HUD settings within Vantor.
	 * @param Settings New HUD settings.
	 */
	static void SetHUDSettings(FVantorHUDSettings Settings);

	// The core's settings files.
	/**
	 * Loads and applies a Global configuration file from the specified path.
	 * @param Path Relative path to a GlobalSettings.cfg file.
	 * @return True if the config could be loaded successfully.
	 */
	static bool LoadGlobalConfigFrom(const FString& Path);
	/**
	 * Saves the Global configuration file with the current configuration to the specified location.
	 * @param Path Relative path to save the GlobalSettings.cfg file.
	 * @return True if the file could be saved successfully.
	 */
	static bool SaveGlobalConfigTo(const FString& Path);
	/**
	 * Loads and applies a Project configuration file from the specified path.
	 * @param Path Relative path to a ProjectSettings.cfg file.
	 * @return True if the config could be loaded successfully.
	 */
	static bool LoadProjectSettingsFrom(const FString& Path);
	/**
	 * Resets all configuration options to their default.
	 * @return True if settings could be reset to default.
	 */
	static bool ResetAllSettingsToDefault();

	// The plug-in's internal settings object.
	static UVirtualCameraPluginSettings* Get();
	/**
	 * Check if the Focal Plane is visible.
	 * @return True if the focal plane is visible.
	 */
	static bool GetShowFocalPlane();
	/**
	 * Retrieve the current state of the Vantor UI.
	 * @return True if the Vantor UI is in review mode.
	 */
	static bool IsUIInReviewMode();

	// Tracking and modes.
	static EUPlatformMode GetPlatformMode();
	static FVector GetZeroLocation();
	static EUApplicationMode GetApplicationMode();

	// The tracking system: which one, its settings, starting and stopping it.
	static EUTrackingMode GetTrackingMode();
	static bool SetTrackingMode(EUTrackingMode Mode);
	static bool ConnectTracking();
	static void ShutdownTracking();
	static EUTrackerConnectionState GetTrackerConnectionState();
	static int32 GetActiveViveTrackerIndex();
	static bool SetActiveViveTrackerIndex(int32 Index);
	static FOptitrackTrackingSettings GetOptitrackSettings();
	static bool SetOptitrackSettings(FOptitrackTrackingSettings Settings);
	static FViconTrackingSettings GetViconTrackingSettings();
	static bool SetViconTrackingSettings(FViconTrackingSettings Settings);
	static FLiveLinkTrackingSettings GetLiveLinkTrackingSettings();
	static bool SetLiveLinkTrackingSettings(FLiveLinkTrackingSettings Settings);
	static bool UpdateCustomTracker(FVector Location, FRotator Rotation, FTimecode InputTimecodeOverride, FFrameRate InputFrameRateOverride);
	static bool GetTrackingTransform(FVector& Location, FRotator& Rotation);

	// How tracked and joystick movement becomes camera movement.
	static FScalingSettings GetScalingSettings();
	static void SetScalingSettings(FScalingSettings Settings);
	static FAxisInputSettings GetAxisInputSettings();
	static void SetAxisInputSettings(FAxisInputSettings Settings);
	static float GetJoystickInputSpeed();
	static void SetJoystickInputSpeed(float Value);
	static void AddInputOffset(FVector DeltaLocation, EUSpace Space = EUSpace::LocalUpAligned, bool bApplyTrackingScaling = true);
	static FRotator GetRotationOffset(EUSpace Space = EUSpace::LocalUpAligned);
	static void SetRotationOffset(FRotator Value, EUSpace Space = EUSpace::LocalUpAligned);
	static void ResetCameraRotation(bool bPreserveTrackingWorldOffset);
	static float GetComfortTilt();
	static void SetComfortTilt(float Value);
	static float GetUpOrientation();
	static void SetUpOrientation(float Value);
	static float GetTrackingToWorldUnits();
	static void SetTrackingToWorldUnits(float Value);
	static void ResetCameraRotationToZero();
	static void ResetCameraToZero();
	static void SetPlatformMode(EUPlatformMode Mode);

	// What the camera shows right now: the reviewed take's value during review, else Live Link's
	// lens value when it supplies one, else the core's live value. The setters write the live values.
	static float GetFocalLength();
	static float GetFStop();
	static float GetFOV();
	static EUCameraFocusMethod GetCurrentFocusMethod();
	static float GetFixedFocusDistance();
	static float GetFocusTargetOffset();
	static int32 GetISO();
	static float GetShutterAngle();
	static void SetFocalLength(float Value);
	static void SetFStop(float Value);
	static void SetISO(int32 Value);
	static void SetShutterAngle(float Value);
	static void SetNDFilterStrength(float Value);
	static void SetFixedFocusDistance(float Value);
	static void SetFocusTargetOffset(float Value);
	static float GetReviewFocalLength();
	static void SetReviewFocalLength(float FL);
};
