// UVantorFunctions: the static function library through which Blueprints and the editor
// windows read and change the core. Each member is a call of the core's C API with the record
// conversions; the core keeps the state.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "LevelSequence.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorIdentifierStructs.h"
#include "Records/VantorLensStructs.h"
#include "Records/VantorOutputStructs.h"
#include "Records/VantorRecordingStructs.h"
#include "Records/VantorTrackingStructs.h"

#include "VantorFunctions.generated.h"

// A Blueprint event or function of an object, run by name; it does nothing once the object, or
// its function, is gone.
DECLARE_DYNAMIC_DELEGATE(FVantorDynamicDelegate);

class FVantorRuntimeBehaviour;
class ISequencer;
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
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Equipped Vantor Format"))
	static FVantorIdentifier GetEquippedFormat();
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Get Output Color Space"))
	static void GetOutputColorSpace(FColorProfileSettings& OutputColorSpace);
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Set Output Color Space"))
	static void SetOutputColorSpace(FColorProfileSettings OutputColorSpace);

	// The equipment packages: lenses and cameras (mirrored by assets), formats and frame rates.
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Lens Count"))
	static int32 GetNumLenses();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Cameras Count"))
	static int32 GetNumCameras();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Format Count"))
	static int32 GetNumFormats();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Frame Rate Count"))
	static int32 GetNumFrameRates();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Lens ID from Index"))
	static FVantorAssetIdentifier GetLensIDByIndex(int32 Index);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Camera ID from Index"))
	static FVantorAssetIdentifier GetCameraIDByIndex(int32 Index);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Format ID from Index"))
	static FVantorIdentifier GetFormatIDByIndex(int32 Index);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Frame Rate ID from Index"))
	static FVantorIdentifier GetFrameRateIDByIndex(int32 Index);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Lens"))
	static FLensProfileSettings GetLens(FVantorAssetIdentifier Identifer);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Camera"))
	static FCameraProfileSettings GetCamera(FVantorAssetIdentifier Identifer);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Format"))
	static FOutputFormat GetFormat(FVantorIdentifier Identifer);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Frame Rate"))
	static FFrameRatePreset GetFrameRate(FVantorIdentifier Identifier);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Format Count of Camera"))
	static int32 GetNumFormatsOfCamera(FVantorAssetIdentifier CameraID);
	// 0xFFFFFFFF for an index the camera has no format at.
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Format ID from Index of Camera"))
	static FVantorIdentifier GetFormatIDByIndexOfCamera(FVantorAssetIdentifier CameraID, int32 Index);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Lens from Snapshot"))
	static FLensProfileSettings GetSnapshotLens(FVantorIdentifier SnapshotID);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Camera from Snapshot"))
	static FCameraProfileSettings GetSnapshotCamera(FVantorIdentifier SnapshotID);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Format from Snapshot"))
	static FOutputFormat GetSnapshotFormat(FVantorIdentifier SnapshotID);
	// Both outputs are always written; true when the take has both.
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording")
	static bool GetRecordingCameraSettings(FVantorIdentifier ID, FOutputFormat& Format, FLensProfileSettings& Lens);
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Equipped Vantor Camera"))
	static FVantorAssetIdentifier GetEquippedCamera();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Equipped Vantor Frame Rate"))
	static FVantorIdentifier GetEquippedFrameRate();
	// Made through the editor's asset factory; the empty identifier when no editor makes it.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Create Vantor Lens"))
	static FVantorAssetIdentifier CreateLens(FLensProfileSettings Lens);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Create Vantor Camera"))
	static FVantorAssetIdentifier CreateCamera(FCameraProfileSettings Camera);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Create Vantor Format"))
	static FVantorIdentifier CreateFormat(FVantorAssetIdentifier CameraID, FOutputFormat Format);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Create Vantor Frame Rate"))
	static FVantorIdentifier CreateFrameRate(FFrameRatePreset FrameRate);
	// The core stores the package and gives back its identifier; a mirrored asset takes the stored copy.
	// Stores the lens under that identifier (a new package for id 0) and gives the identifier the
	// core keeps it under; the lens asset of an asset identifier takes on the core's copy.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Update/Create Vantor Lens"))
	static FVantorAssetIdentifier SetLens(FVantorAssetIdentifier Identifier, FLensProfileSettings Lens);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Update/Create Vantor Camera"))
	static FVantorAssetIdentifier SetCamera(FVantorAssetIdentifier Identifier, FCameraProfileSettings Camera);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Update/Create Vantor Format"))
	static FVantorIdentifier SetFormat(FVantorIdentifier Identifier, FOutputFormat Format);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Update/Create Vantor Frame Rate"))
	static FVantorIdentifier SetFrameRate(FVantorIdentifier Identifier, FFrameRatePreset FrameRate);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Delete Vantor Lens"))
	static bool DeleteLens(FVantorAssetIdentifier Identifier);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Delete Vantor Camera"))
	static bool DeleteCamera(FVantorAssetIdentifier Identifier);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Delete Vantor Format"))
	static bool DeleteFormat(FVantorIdentifier Identifier);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Delete Vantor Frame Rate"))
	static bool DeleteFrameRate(FVantorIdentifier Identifier);
	// The camera in the level takes on the newly equipped lens or camera.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Equipped Vantor Lens"))
	static bool SetEquippedLens(FVantorAssetIdentifier ID);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Equipped Vantor Camera"))
	static bool SetEquippedCamera(FVantorAssetIdentifier ID);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Equipped Vantor Format"))
	static bool SetEquippedFormat(FVantorIdentifier ID);
	// Refused while the HUD follows Take Recorder, unless Take Recorder asks.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Equipped Vantor Frame Rate"))
	static bool SetEquippedFrameRate(FVantorIdentifier ID, bool bCalledFromTakeRecorder = false);

	// Identifiers.
	UFUNCTION(BlueprintPure, Category = "Vantor", meta = (DisplayName = "Equal (VantorAssetIdentifier)", CompactNodeTitle = "==", ScriptOperator = "==", BlueprintThreadSafe))
	static bool EqualEqual_VantorAssetIdentifierType(FVantorAssetIdentifier A, FVantorAssetIdentifier B);
	UFUNCTION(BlueprintPure, Category = "Vantor", meta = (DisplayName = "Equal (VantorAssetIdentifier = VantorIdentifier)", CompactNodeTitle = "==", ScriptOperator = "==", BlueprintThreadSafe))
	static bool EqualEqual_VantorAssetIdentifierVantorIdentifierType(FVantorAssetIdentifier A, FVantorIdentifier B);
	UFUNCTION(BlueprintPure, Category = "Vantor", meta = (DisplayName = "Equal (VantorIdentifier = VantorAssetIdentifier)", CompactNodeTitle = "==", ScriptOperator = "==", BlueprintThreadSafe))
	static bool EqualEqual_VantorIdentifierVantorAssetIdentifierType(FVantorIdentifier A, FVantorAssetIdentifier B);
	UFUNCTION(BlueprintPure, Category = "Vantor", meta = (DisplayName = "Equal (VantorIdentifier)", CompactNodeTitle = "==", ScriptOperator = "==", BlueprintThreadSafe))
	static bool EqualEqual_VantorIdentifierType(FVantorIdentifier A, FVantorIdentifier B);
	UFUNCTION(BlueprintPure, Category = "Vantor|Misc", meta = (DisplayName = "Is Vantor Asset Identifier Valid"))
	static bool IsAssetIdentifierValid(FVantorAssetIdentifier ID);
	UFUNCTION(BlueprintPure, Category = "Vantor|Misc", meta = (DisplayName = "Is Vantor Identifier Valid"))
	static bool IsIdentifierValid(FVantorIdentifier ID);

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
	UFUNCTION(BlueprintCallable, Category = "Vantor|Zero", meta = (DisplayName = "Set Vantor Home Location"))
	static bool SetZeroLocation(FVector Position);
	// The home actor to the world origin, then the core's platforming off and its zero and
	// tracking offsets reset.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Zero", meta = (DisplayName = "Reset Vantor Camera Home Location and Clear Platforming"))
	static void SetZeroToZero();
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Get Application Mode"))
	static EUApplicationMode GetApplicationMode();

	// The tracking system: which one, its settings, starting and stopping it.
	UFUNCTION(BlueprintPure, Category = "Vantor|Tracking", meta = (DisplayName = "Get Vantor Tracking Mode"))
	static EUTrackingMode GetTrackingMode();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Tracking", meta = (DisplayName = "Set Vantor Tracking Mode"))
	static bool SetTrackingMode(EUTrackingMode Mode);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Tracking", meta = (DisplayName = "Connect Vantor Tracking Source"))
	static bool ConnectTracking();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Tracking", meta = (DisplayName = "Disconnect Vantor Tracking Source"))
	static void ShutdownTracking();
	UFUNCTION(BlueprintPure, Category = "Vantor|Tracking", meta = (DisplayName = "Get Vantor Tracker Connection State"))
	static EUTrackerConnectionState GetTrackerConnectionState();
	UFUNCTION(BlueprintPure, Category = "Vantor|Tracking", meta = (DisplayName = "Get Vantor Active Vive Tracker ID by Index"))
	static int32 GetActiveViveTrackerIndex();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Tracking", meta = (DisplayName = "Set Vantor Active Vive Tracker ID by Index"))
	static bool SetActiveViveTrackerIndex(int32 Index);
	UFUNCTION(BlueprintPure, Category = "Vantor|Tracking", meta = (DisplayName = "Get Vantor Optitrack Settings"))
	static FOptitrackTrackingSettings GetOptitrackSettings();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Tracking", meta = (DisplayName = "Set Vantor Optitrack Settings"))
	static bool SetOptitrackSettings(FOptitrackTrackingSettings Settings);
	UFUNCTION(BlueprintPure, Category = "Vantor|Tracking", meta = (DisplayName = "Get Vantor Vicon Settings"))
	static FViconTrackingSettings GetViconTrackingSettings();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Tracking", meta = (DisplayName = "Set Vicon Settings"))
	static bool SetViconTrackingSettings(FViconTrackingSettings Settings);
	UFUNCTION(BlueprintPure, Category = "Vantor|LiveLink", meta = (DisplayName = "Get Live Link Settings"))
	static FLiveLinkTrackingSettings GetLiveLinkTrackingSettings();
	UFUNCTION(BlueprintCallable, Category = "Vantor|LiveLink", meta = (DisplayName = "Set Live Link Settings"))
	static bool SetLiveLinkTrackingSettings(FLiveLinkTrackingSettings Settings);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Tracking", meta = (DisplayName = "Update Custom Tracker"))
	static bool UpdateCustomTracker(FVector Location, FRotator Rotation, FTimecode InputTimecodeOverride, FFrameRate InputFrameRateOverride);
	UFUNCTION(BlueprintPure, Category = "Vantor|Tracking", meta = (DisplayName = "Get Tracking Transform"))
	static bool GetTrackingTransform(FVector& Location, FRotator& Rotation);

	// How tracked and joystick movement becomes camera movement.
	UFUNCTION(BlueprintPure, Category = "Vantor|Scale", meta = (DisplayName = "Get Vantor Camera Scaling Settings"))
	static FScalingSettings GetScalingSettings();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Scale", meta = (DisplayName = "Set Vantor Camera Scaling Settings"))
	static void SetScalingSettings(FScalingSettings Settings);
	UFUNCTION(BlueprintPure, Category = "Vantor|Axis", meta = (DisplayName = "Get Vantor Axis Input Settings"))
	static FAxisInputSettings GetAxisInputSettings();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Axis", meta = (DisplayName = "Set Vantor Axis Input Settings"))
	static void SetAxisInputSettings(FAxisInputSettings Settings);
	UFUNCTION(BlueprintPure, Category = "Vantor|Scale", meta = (DisplayName = "Get Vantor Joystick Input Speed"))
	static float GetJoystickInputSpeed();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Scale", meta = (DisplayName = "Set Vantor Joystick Input Speed"))
	static void SetJoystickInputSpeed(float Value);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Tracking", meta = (DisplayName = "Add Vantor Camera Offset"))
	static void AddInputOffset(FVector DeltaLocation, EUSpace Space = EUSpace::LocalUpAligned, bool bApplyTrackingScaling = true);
	UFUNCTION(BlueprintPure, Category = "Vantor|Rotation", meta = (DisplayName = "Get Vantor Rotation Offset"))
	static FRotator GetRotationOffset(EUSpace Space = EUSpace::LocalUpAligned);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Rotation", meta = (DisplayName = "Set Vantor Rotation Offset"))
	static void SetRotationOffset(FRotator Value, EUSpace Space = EUSpace::LocalUpAligned);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Rotation", meta = (DisplayName = "Reset Vantor Camera Rotation"))
	static void ResetCameraRotation(bool bPreserveTrackingWorldOffset);
	UFUNCTION(BlueprintPure, Category = "Vantor|Rotation", meta = (DisplayName = "Get Vantor Comfort Tilt"))
	static float GetComfortTilt();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Rotation", meta = (DisplayName = "Set Vantor Comfort Tilt"))
	static void SetComfortTilt(float Value);
	UFUNCTION(BlueprintPure, Category = "Vantor|Rotation", meta = (DisplayName = "Get Vantor Up-Orientation"))
	static float GetUpOrientation();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Rotation", meta = (DisplayName = "Set Vantor Up-Orientation"))
	static void SetUpOrientation(float Value);
	UFUNCTION(BlueprintPure, Category = "Vantor", meta = (DisplayName = "Get Vantor Unit Conversion"))
	static float GetTrackingToWorldUnits();
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Set Vantor Unit Conversion"))
	static void SetTrackingToWorldUnits(float Value);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Zero", meta = (DisplayName = "Reset Vantor Camera Platform Rotation"))
	static void ResetCameraRotationToZero();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Zero", meta = (DisplayName = "Reset Vantor Camera Location"))
	static void ResetCameraToZero();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Platforming", meta = (DisplayName = "Set Vantor Platforming Mode"))
	static void SetPlatformMode(EUPlatformMode Mode);

	// What the camera shows right now: the reviewed take's value during review, else Live Link's
	// lens value when it supplies one, else the core's live value. The setters write the live values.
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Focal Length"))
	static float GetFocalLength();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor FStop"))
	static float GetFStop();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Field of View"))
	static float GetFOV();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Focus Method"))
	static EUCameraFocusMethod GetCurrentFocusMethod();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Fixed Focus Distance (CM)"))
	static float GetFixedFocusDistance();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Focus Target Offset (CM)"))
	static float GetFocusTargetOffset();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Camera ISO"))
	static int32 GetISO();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Camera Shutter Angle"))
	static float GetShutterAngle();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Vantor Focal Length"))
	static void SetFocalLength(float Value);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Vantor FStop"))
	static void SetFStop(float Value);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Vantor Camera ISO"))
	static void SetISO(int32 Value);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Vantor Camera Shutter Angle"))
	static void SetShutterAngle(float Value);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Vantor Camera ND Filter Strength in FStop"))
	static void SetNDFilterStrength(float Value);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Vantor Fixed Focus Distance (CM)"))
	static void SetFixedFocusDistance(float Value);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Active Camera", meta = (DisplayName = "Set Vantor Focus Target Offset (CM)"))
	static void SetFocusTargetOffset(float Value);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Settings")
	static float GetReviewFocalLength();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Settings", meta = (DisplayName = "Set Review Focal Length"))
	static void SetReviewFocalLength(float FL);


	// The master sequence new takes follow; null without one.
	UFUNCTION(BlueprintPure, Category = "Vantor", meta = (DisplayName = "Get Current Vantor Master Sequence"))
	static ULevelSequence* GetMasterSequence();
	// The master sequence stored with a take; null when the core has none for it. When its asset
	// is missing on a multi-user client, a transient sequence of the take's length stands in.
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Recording's Master Sequence"))
	static ULevelSequence* GetRecordingMasterSequence(FVantorIdentifier ID);
	// The master sequence of the take under review, with the same stand-in.
	UFUNCTION(BlueprintPure, Category = "Vantor|Review", meta = (DisplayName = "Get Master Sequence being Reviewed"))
	static ULevelSequence* GetReviewMasterSequence();
	// The Sequencer of the level sequence editor open for the master sequence; empty when there
	// is no master sequence or it is not open in an editor.
	static TSharedPtr<ISequencer> GetActiveViewportSequencerFromMasterSequence();
	// Sets the metadata tracks of the sequence and of all its shots and sub-sequences active
	// (true) or muted (false, so that they do not drive the camera while the system plays it).
	static void AddRemoveMuteNodeForMetadataTrackInSequence(ULevelSequence* Sequence, bool bActive);

	// Starting and stopping takes. With Take Recorder sync on, a call that does not come from
	// Take Recorder only triggers it: the take then starts and stops through Take Recorder's calls.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Start Vantor Recording"))
	static bool StartRecording(bool bCalledFromTakeRecorder = false);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Stop Vantor Recording \n(WARNING Do NOT use the result directly if SYNC with TAKE RECORDER is enabled, use OnRecordingStopped Callback"))
	static FVantorIdentifier StopRecording(bool bCalledFromTakeRecorder = false);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Abort Pre-roll"))
	static void AbortPreRoll();
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Is Pre-rolling"))
	static bool IsPreRolling();
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor remaining pre-roll seconds"))
	static float GetPreRollSeconds();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Set Vantor Additive Recording Mode"))
	static bool SetAdditiveRecordingMode(bool bEnable);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Settings", meta = (DisplayName = "Get Additive Recording Settings"))
	static FAdditiveRecordingSettings GetAdditiveRecordingSettings();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Settings", meta = (DisplayName = "Set Additive Recording Settings"))
	static void SetAdditiveRecordingSettings(FAdditiveRecordingSettings Settings);
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Recording Settings"))
	static FRecordingSettings GetRecordingSettings();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Set Vantor Recording Settings"))
	static bool SetRecordingSettings(const FRecordingSettings& Settings, bool bForceUpdateVersion = false);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Set Vantor Current Shot Name"))
	static bool SetShotName(FString Shotname);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Set Vantor Current Shot Version"))
	static bool SetShotVersion(int32 Version);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Video Recording", meta = (DisplayName = "Set Video Recording Settings"))
	static void SetVideoRecordingSettings(FVideoRecordingSettings RecordingSettings);

	// The take list and the settings stored with each take; ids pass to the core unchanged.
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Recordings Count"))
	static int32 GetNumRecordings();
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Recording ID from Index"))
	static FVantorIdentifier GetRecordingIDFromIndex(int32 Index);
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Last Vantor Recording ID"))
	static FVantorIdentifier GetLastRecordingID();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Delete Recording from Vantor"))
	static bool DeleteRecording(FVantorIdentifier ID);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Reload Vantor Recordings"))
	static void ReloadRecordings();
	UFUNCTION(BlueprintPure, Category = "Vantor|Review", meta = (DisplayName = "Should Filter Vantor Recordings For Current Level"))
	static bool ShouldFilterRecordings();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Toggle Vantor Recordings Filter For Current Level"))
	static void ToggleRecordingsFilter();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Should Filter Vantor Recordings For Current Level"))
	static bool ShouldRecordingBeVisible(FVantorIdentifier ID);
	UFUNCTION(BlueprintPure, Category = "Vantor|MultiUser", meta = (DisplayName = "Check If Vantor MultiUser Recordings Have Been Selected"))
	static bool CheckForSelectedRecordings(FVantorIdentifier& SelectedRecording);
	UFUNCTION(BlueprintPure, Category = "Vantor|MultiUser", meta = (DisplayName = "Check If Vantor MultiUser Recordings Have Been Modified"))
	static bool RecordingsHaveBeenModifiedMU();
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Recording Configuration"))
	static bool GetRecordingConfiguration(FVantorIdentifier ID, FRecordingSettings& RecSettings);
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Recording's Duration"))
	static float GetRecordingDurationAsFloat(FVantorIdentifier ID);
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Recording's Duration in Frames"))
	static FFrameNumber GetRecordingDurationFrames(FVantorIdentifier ID);
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Recording's Frame Rate Setting"))
	static bool GetRecordingFrameRateSetting(FVantorIdentifier ID, FFrameRatePreset& FrameRate);
	// The platform the take followed: its target actor (found again in the current world) and mode.
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Recording's Platform Settings"))
	static bool GetRecordingPlatformSettings(FVantorIdentifier ID, FPlatformTarget& Target, EUPlatformMode& Mode);
	UFUNCTION(BlueprintPure, Category = "Vantor|Recording", meta = (DisplayName = "Get Vantor Recording's Smoothing Settings"))
	static bool GetRecordingSmoothSetting(FVantorIdentifier ID, FSmoothingSettings& Settings);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Set Vantor Recording's Smoothing Settings"))
	static bool SetRecordingSmoothSetting(FVantorIdentifier ID, const FSmoothingSettings& Settings);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Set Vantor Recording's Name"))
	static bool SetRecordingName(FVantorIdentifier ID, FString Name, int32 Version);

	// The take under review and samples of takes.
	UFUNCTION(BlueprintPure, Category = "Vantor", meta = (DisplayName = "Get Current Displayed Recording from Vantor"))
	static FVantorIdentifier GetCurrentDisplayedRecording();
	UFUNCTION(BlueprintPure, Category = "Vantor|Review", meta = (DisplayName = "Is Vantor Reviewing Recording"))
	static bool IsReviewingSequence();
	// The take under review at the playback's review time; false, nothing written, without one.
	static bool GetCurrentDisplayedRecordingState(double& SampleTime, FVector& Location, FQuat& Rotation, float& FocalLength, float& FStop,
		float& FocusDistance, float& FieldOfView, float& ShutterAngle, int32& ISO, float& NDFilterStrength);
	static bool SampleRecording(FVantorIdentifier Recording, double Time, double& SampleTime, FVector& Location, FQuat& Rotation,
		float& FocalLength, float& FStop, float& FocusDistance);

	// A take's custom export properties, by index in the core's order.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Add new Vantor Custom Export Property"))
	static bool AddCustomProperty(FVantorIdentifier RecordingID, int32& OutIndex);
	UFUNCTION(BlueprintPure, Category = "Vantor|Review", meta = (DisplayName = "Get Vantor Custom Export Properties Count"))
	static bool GetNumCustomProperties(FVantorIdentifier RecordingID, int32& Num);
	UFUNCTION(BlueprintPure, Category = "Vantor|Review", meta = (DisplayName = "Get Vantor Custom Export Properties Visible In GUI Count"))
	static bool GetNumVisibleCustomProperties(FVantorIdentifier RecordingID, int32& Num);
	UFUNCTION(BlueprintPure, Category = "Vantor|Review", meta = (DisplayName = "Get Vantor Custom Export Property from Index"))
	static bool GetCustomPropertyFromIndex(FVantorIdentifier RecordingID, int32 PropertyIndex, FCustomFbxProperty& Property);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Update Vantor Custom Export Property Value"))
	static bool UpdateCustomPropertyValue(FVantorIdentifier RecordingID, const FCustomFbxProperty& Property);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Rename Vantor Custom Export Property"))
	static bool RenameCustomProperty(FVantorIdentifier RecordingID, FString OldName, FString NewName);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Delete Vantor Custom Export Property"))
	static bool DeleteCustomProperty(FVantorIdentifier RecordingID, const FCustomFbxProperty& Property);

	// A take's metadata: named texts and named lists of at most sixteen texts.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Add Metadata to Recording"))
	static void AddMetadataToRecording(const FVantorIdentifier& RecordingID, FString Name, FString Property);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Get Metadata from Recording"))
	static bool GetMetadataFromRecording(const FVantorIdentifier& RecordingID, FString Name, FString& Property);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Add Metadata Array to Recording"))
	static void AddMetadataVectorToRecording(const FVantorIdentifier& RecordingID, FString Name, TArray<FString> Properties);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Recording", meta = (DisplayName = "Get Metadata Array from Recording"))
	static bool GetMetadataVectorToRecording(const FVantorIdentifier& RecordingID, FString Name, TArray<FString>& Properties);

	UFUNCTION(BlueprintPure, Category = "Vantor|Review", meta = (DisplayName = "Get Vantor Export Settings"))
	static FReviewExportSettings GetReviewExportSettings();
	// The core's export thread count and memory budget are kept.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Set Vantor Export Settings"))
	static void SetReviewExportSettings(const FReviewExportSettings& Settings);

	// Snapshots of the camera set-up, by id in the core's order.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Snapshots", meta = (DisplayName = "Take Vantor Snapshot"))
	static FVantorIdentifier TakeSnapshot();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Snapshots", meta = (DisplayName = "Move Vantor Camera to Vantor Snapshot"))
	static bool GotoSnapshot(FVantorIdentifier ID);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Snapshots", meta = (DisplayName = "Restore Vantor Snapshot"))
	static bool RestoreSnapshot(FVantorIdentifier ID);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Snapshots", meta = (DisplayName = "Update Vantor Snapshot"))
	static bool UpdateSnapshot(FVantorIdentifier ID);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Snapshots", meta = (DisplayName = "Delete Vantor Snapshot"))
	static bool DeleteSnapshot(FVantorIdentifier ID);
	// False, Data untouched, for a snapshot the core does not have.
	UFUNCTION(BlueprintPure, Category = "Vantor|Snapshots", meta = (DisplayName = "Get Vantor Snapshot Data"))
	static bool GetSnapshotData(FVantorIdentifier ID, FSnapshotData& Data);
	// A lens, format or camera package the core no longer has keeps the snapshot's embedded copy.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Snapshots", meta = (DisplayName = "Set Vantor Snapshot Data"))
	static bool SetSnapshotData(FVantorIdentifier ID, const FSnapshotData& Data);
	// Only the stored snapshot's name changes: the rest of the core's record is written back as it is.
	// False, nothing written, for a snapshot the core does not have.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Snapshots", meta = (DisplayName = "Rename Vantor Snapshot"))
	static bool SetSnapshotName(FVantorIdentifier ID, const FString& Name);
	UFUNCTION(BlueprintPure, Category = "Vantor|Snapshots", meta = (DisplayName = "Get the Number of Snapshots in Vantor"))
	static int32 GetNumSnapshots();
	UFUNCTION(BlueprintPure, Category = "Vantor|Snapshots", meta = (DisplayName = "Get Snapshot ID from Index in Vantor"))
	static FVantorIdentifier GetSnapshotIDFromIndex(int32 SnapshotIndex);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Snapshots", meta = (DisplayName = "Reload Vantor Snapshots"))
	static void ReloadSnapshots();
	UFUNCTION(BlueprintPure, Category = "Vantor|Snapshots", meta = (DisplayName = "Should Filter Vantor Snapshots For Current Level"))
	static bool ShouldFilterSnapshots();
	UFUNCTION(BlueprintCallable, Category = "Vantor|Snapshots", meta = (DisplayName = "Toggle Filter Vantor Snapshots For Current Level"))
	static void ToggleSnapshotsFilter();
	// SavePath: an absolute image file path; its extension gives the format.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Snapshots", meta = (DisplayName = "Export Vantor Snapshot Thumbnail"))
	static bool ExportSnapshotThumbnail(FVantorIdentifier ID, FString SavePath);

	// Exports of takes, queued in the core and run one step per editor frame.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Export", meta = (DisplayName = "Export Vantor Recording"))
	static void ExportRecording(FVantorIdentifier ID);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Export", meta = (DisplayName = "Export Vantor Recordings"))
	static void ExportRecordings(TArray<FVantorIdentifier> IDs);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Export", meta = (DisplayName = "Abort Vantor Export"))
	static void AbortAllExports();

	// The live camera; without reflection markup while FTransform is no reflected struct here.
	static FTransform GetVantorTransform();
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Vantor Camera ND Filter Strength in FStop"))
	static float GetNDFilterStrength();
	// The reviewed take's, else the one a level sequence puts on the camera, else the live one (cm).
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Current Focus Distance"))
	static float GetCurrentFocusDistance();
	// The live camera's only (cm).
	UFUNCTION(BlueprintPure, Category = "Vantor|Active Camera", meta = (DisplayName = "Get Computed Vantor Focal Distance"))
	static float GetEvaluatedFocusDistance();
	// The reviewed take's mode during review, which leaves the project's as it is; else the
	// project's, which the behaviour and the camera take on when theirs differs.
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Get Exposure Mode"))
	static EUExposureMode GetExposureMode();
	UFUNCTION(BlueprintCallable, Category = "Vantor", meta = (DisplayName = "Set Exposure Mode"))
	static void SetExposureMode(EUExposureMode Mode);

	// Ends every subscription the Blueprint bind nodes made: they last as long as the behaviour.
	static void UnbindAllBlueprintEvents(FVantorRuntimeBehaviour& Behaviour);

private:
	// A take's date (year/month/day) and rating (0) as custom properties; a property of that name
	// the take already has is left as it is.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Add Date as Custom Property"))
	static void AddDateAsCustomProperty(FVantorIdentifier& ID);
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review", meta = (DisplayName = "Add Rating as Custom Property"))
	static void AddRatingAsCustomProperty(FVantorIdentifier& ID);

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
