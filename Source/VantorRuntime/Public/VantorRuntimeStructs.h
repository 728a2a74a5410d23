// The reflected records and enums through which the engine modules name, edit and pass the
// core's equipment, settings and per-take data.
#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "CineCameraSettings.h"
#include "Curves/CurveFloat.h"
#include "Curves/CurveVector.h"
#include "Engine/Texture2D.h"
#include "GameFramework/Actor.h"
#include "LevelSequence.h"
#include "UObject/NoExportTypes.h"
#include "UObject/WeakObjectPtr.h"

#include "VantorRuntimeStructs.generated.h"

/** Enum that allows swapping from a digit value or curve value type. */
UENUM()
enum class ECurvePairType : uint8
{
	/** Constant value. */
	Default,
	Curve,
};

/** Enum that describes the Focus type. */
UENUM(BlueprintType)
enum class EFocusType : uint8
{
	Prime,
	Zoom,
};

/** Enum that describes the Lens type. */
UENUM(BlueprintType)
enum class ELensType : uint8
{
	Spherical,
	Anamorphic,
};

/** Enum that describes the Distortion mode. */
UENUM(BlueprintType)
enum class EDistortionMode : uint8
{
	None,
	Coefficients,
	STMap,
};

/** Enum that describes the Platforming type. */
UENUM(BlueprintType)
enum class EUPlatformType : uint8
{
	None,
	/** Platform to a specific Component. */
	Component,
	/** Platform to a specific Socket. */
	Socket,
};

/** Enum that describes the Tracking mode. */
UENUM(BlueprintType)
enum class EUTrackingMode : uint8
{
	None,
	ARKit,
	Vive,
	Optitrack,
	LiveLink,
	Vicon,
	/** Control tracking via Blueprint nodes. */
	Custom,
};

/** Enum that describes the current Tracking state. */
UENUM(BlueprintType)
enum class EUTrackerConnectionState : uint8
{
	Stopped,
	/** Waiting for a connection. */
	Running,
	Connected,
};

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

/** Enum that describes the connection type for Optitrack. */
UENUM(BlueprintType)
enum class EUNatNetConnectionType : uint8
{
	Multicast,
	Unicast,
};

/** Enum that describes the Optitrack coordinate system. */
UENUM(BlueprintType)
enum class EUNatNetCoordinateSystem : uint8
{
	Zup,
	Yup,
};

/** Enum that describes the coordinate system for Vicon. */
UENUM(BlueprintType)
enum class EUViconCoordinateSystem : uint8
{
	Zup,
	Yup,
	Xup,
};

/** Enum that describes the segment space for Vicon. */
UENUM(BlueprintType)
enum class EUViconSegmentSpace : uint8
{
	Global,
	Local,
	Static,
};

/** Enum that describes the Scaling space. */
UENUM(BlueprintType)
enum class EUSpace : uint8
{
	/** Camera local space. */
	Local,
	/** Camera local space, but rotated so local up matches world up, aka. yaw aligned. */
	LocalUpAligned UMETA(DisplayName = "Local Up Aligned"),
	/** Global world space. */
	Global,
};

/** Enum that describes the Platforming mode. */
UENUM(BlueprintType)
enum class EUPlatformMode : uint8
{
	None,
	/** Only platform to the Location. */
	Location,
	/** Platform to the Location and Rotation. */
	LocationAndRotation,
};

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

/** Enum that describes a framerate for Project timebase. */
UENUM(BlueprintType)
enum class EUProjectTimebase : uint8
{
	/** Matches the Project setting rate which is always 30 FPS */
	MatchProjectSetting,
	/** Matches the current genlock rate (if there is one) otherwise it will default to the 'MatchProjectSetting' rate */
	MatchGenlock,
	FPS_23_976,
	FPS_24,
	FPS_25,
	FPS_29_97,
	FPS_30,
	FPS_48,
	FPS_50,
	FPS_59_94,
	FPS_60,
};

/** Enum to describe a Additive recording state. */
UENUM(BlueprintType, meta = (Bitflags, UseEnumValuesAsMaskValuesInEditor = "true"))
enum class EUAdditiveRecordingState : uint8
{
	/** Don't apply any new/existing data */
	None,
	/** Should we keep the original data */
	Keep,
	/** Should we add any new data */
	Add,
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

/** Enum to describe a custom FBX property type. */
UENUM(BlueprintType)
enum class EUCustomFbxPropertyType : uint8
{
	IntType,
	FloatType,
	StringType,
};

/** Enum to describe the recording export file action. */
UENUM(BlueprintType)
enum class EUReviewExportFileAction : uint8
{
	Prompt,
	Overwrite,
	Autorename,
};

/** Enum to describe the recording export type. */
UENUM(BlueprintType)
enum class EUReviewExportType : uint8
{
	FBX,
	PNG,
	JPG,
	Native,
};

/** Enum to describe the type of Vantor recording. */
UENUM(BlueprintType)
enum class ERecordingType : uint8
{
	ANIMATION_SEQUENCE,
	ANIMATION_SEQUENCE_VIEWPORT_STREAM,
};

/** Enum to describe the type of video format for use with Viewport recording. */
UENUM(BlueprintType)
enum class EOpenCvVideoFormat : uint8
{
	MP4,
	AVI,
	MOV,
};

/** Enum to describe all available video resolutions. */
UENUM(BlueprintType)
enum class EVideoResolution : uint8
{
	_426x240,
	_640x360,
	_854x480,
	_1280x720,
	_1920x1080,
	_2560x1440,
	_3840x2160,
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

/** Enum that describes the Playback state for Playback. */
UENUM(BlueprintType)
enum class EPlaybackState : uint8
{
	Forward,
	Backwards,
	Paused,
};

/** Enum that describes the Playhead position for Playback. */
UENUM(BlueprintType)
enum class EPlayheadPosition : uint8
{
	AtStart,
	AtEnd,
	InRange,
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

/** Enum to describe a type of property to be used on a recording. */
UENUM(BlueprintType)
enum class FRecordingProperties : uint8
{
	Name,
	Rating,
	Date,
	FrameRate,
	Duration,
};

// Identifiers. Their fields carry no edit or Blueprint flags: Blueprints pass them whole.

USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FVantorIdentifier
{
	GENERATED_BODY()

	UPROPERTY()
	uint32 Identifier = 0;
};

USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FVantorAssetIdentifier
{
	GENERATED_BODY()

	// "ID [n]" for a package the core names by id, "AssetPath [path]" for an asset reference.
	FString ToString() const
	{
		if (AssetPath.IsEmpty() || Identifier.Identifier != 0) return FString::Printf(TEXT("ID [%u]"), Identifier.Identifier);
		return FString::Printf(TEXT("AssetPath [%s]"), *AssetPath.ToString());
	}

	UPROPERTY()
	FVantorIdentifier Identifier;

	UPROPERTY()
	FText AssetPath;
};

// Constant-or-curve values of the lens calibration.

/** Settings for the CurveFloatPair. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FCurveFloatPair
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "General")
	ECurvePairType ChosenType = ECurvePairType::Default;

	UPROPERTY(EditAnywhere, Category = "General")
	float DefaultValue = 0.0f;

	UPROPERTY(EditAnywhere, Category = "General")
	UCurveFloat* CurveValue = nullptr;

	UPROPERTY()
	FString CurvePath;
};

/** Settings for the CurveVector2Pair. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FCurveVector2Pair
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "General")
	ECurvePairType ChosenType = ECurvePairType::Default;

	UPROPERTY(EditAnywhere, Category = "General")
	FVector2D DefaultValue = FVector2D(0.0, 0.0);

	UPROPERTY(EditAnywhere, Category = "General")
	UCurveVector* CurveValue = nullptr;

	UPROPERTY()
	FString CurvePath;
};

/** Settings for the CurveVector3Pair. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FCurveVector3Pair
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "General")
	ECurvePairType ChosenType = ECurvePairType::Default;

	UPROPERTY(EditAnywhere, Category = "General")
	FVector DefaultValue = FVector(0.0, 0.0, 0.0);

	UPROPERTY(EditAnywhere, Category = "General")
	UCurveVector* CurveValue = nullptr;

	UPROPERTY()
	FString CurvePath;
};

/** Settings for the Lens Distortion Model used on Lenses. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FLensProfileDistortionCameraModel
{
	GENERATED_BODY()

	/** This is used to show/hide properties based on whether the user is using simple/advanced properties */
	UPROPERTY()
	bool bUseAdvanced = false;

	/** Radial parameter #1. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "!bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	float K1 = 0.0f;

	/** Radial parameter #2. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "!bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	float K2 = 0.0f;

	/** Radial parameter #3. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "!bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	float K3 = 0.0f;

	/** Tangential parameter #1. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "!bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	float P1 = 0.0f;

	/** Tangential parameter #2. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "!bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	float P2 = 0.0f;

	/** Radial parameter #1. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveFloatPair K1Curve;

	/** Radial parameter #2. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveFloatPair K2Curve;

	/** Radial parameter #3. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveFloatPair K3Curve;

	/** Tangential parameter #1. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveFloatPair P1Curve;

	/** Tangential parameter #2. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveFloatPair P2Curve;
};

/** Settings to describe a LensProfile. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FLensProfileSettings
{
	GENERATED_BODY()

	// The core's lens package and its engine asset: copied with the record, never shown or saved.
	FVantorAssetIdentifier ID;

	/** This is used to show/hide properties based on whether the user is using simple/advanced properties */
	UPROPERTY()
	bool bUseAdvanced = false;

	/** Name for the profile. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "General")
	FString Name = TEXT("Unnamed Lens");

	/** Manufacturer for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "General")
	FString Manufacturer = TEXT("Custom");

	/** Serial number for the lens. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "General")
	FString SerialNumber = TEXT("N/A");

	/** The type of focus to use for the profile (Prime/Zoom) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Type")
	EFocusType FocusType = EFocusType::Prime;

	/** The type of lens to use for the profile (Spherical/Anamorphic) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Type")
	ELensType LensType = ELensType::Spherical;

	/** The amount of squeeze to apply (Anamorphic Lens only) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (ClampMin = "1", ClampMax = "2.0", EditCondition = "LensType == ELensType::Anamorphic", EditConditionHides))
	float SqueezeRatio = 1.0f;

	/** The minimum focal length for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (DisplayName = "Min Focal Length", ClampMin = "1.0", ClampMax = "500.0", Units = "mm", ForceUnits))
	float MinFocalLength = 12.0f;

	/** The maximum focal length for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (DisplayName = "Max Focal Length", ClampMin = "1.0", ClampMax = "500.0", Units = "mm", ForceUnits, EditCondition = "FocusType == EFocusType::Zoom", EditConditionHides))
	float MaxFocalLength = 12.0f;

	/** The minimum f-stop for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (DisplayName = "Min FStop", ClampMin = "1"))
	float MinFStop = 1.0f;

	/** The maximum f-stop for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (DisplayName = "Max FStop", ClampMin = "1"))
	float MaxFStop = 22.0f;

	/** The Near Focus distance for the profile in CM */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (DisplayName = "Near Focus", ClampMin = "1.0", Units = "cm"))
	float MinimumFocusDistance = 1.0f;

	/** Note: This is currently not serialized via CORE, but is used. Instead this is just a hardcoded value. Left here if we want it in the future. */
	UPROPERTY(BlueprintReadOnly, Category = "Lens Setting", meta = (ClampMin = "1.0", Units = "cm"))
	float MaximumFocusDistance = 10000.0f;

	/** The number of diaphragm blades for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (ClampMin = "4", ClampMax = "16"))
	int32 DiaphragmBladeCount = 6;

	/** The curve for the focus distance mapping */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Encoder Communication", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	UCurveFloat* FocusDistanceMappingCurve = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Curves")
	FString FocusDistanceMappingCurvePath;

	/** Principal point/Image Center (Cx/Cy), Default value is (0.5, 0.5) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveVector2Pair CxCy = {ECurvePairType::Default, FVector2D(0.5, 0.5), nullptr, FString()};

	/** Normalized focal length (Fx/Fy), Default value is (1,1) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics", meta = (EditCondition = "bUseLensFocalLength && bUseAdvanced", EditConditionHides))
	FCurveVector2Pair FxFy = {ECurvePairType::Default, FVector2D(1.0, 1.0), nullptr, FString()};

	/** Whether or not to evaluate focal length based of a FxFy value */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	bool bUseLensFocalLength = false;

	/** Whether or not to use the embedded lens filmback to calculate Fx/Fy focal length */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics", meta = (EditCondition = "bUseLensFocalLength == true && bUseAdvanced", EditConditionHides))
	bool bUseLensFilmback = false;

	/** Lens Filmback dimensions of the lens to be used with (Fx/Fy) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics", meta = (EditCondition = "bUseLensFilmback == true && bUseAdvanced", EditConditionHides))
	FVector2D LensFilmbackDimensions = FVector2D(0.0, 0.0);

	/** Positional offset of the nodal point */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics")
	FCurveVector3Pair NodalPositionOffset;

	/** Rotational offset of the nodal point */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics")
	FCurveVector3Pair NodalRotationOffset;

	/** Type of Lens Distortion to use */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Distortion")
	EDistortionMode DistortionMode = EDistortionMode::None;

	/** A list of STMap textures to use drive the lens distortion values (Focus Distance (CM) / Map Texture) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Distortion", meta = (DisplayName = "Multi-STMap", EditCondition = "DistortionMode == EDistortionMode::STMap && bUseAdvanced", EditConditionHides))
	TMap<float, UTexture2D*> STMaps;

	/** A STMap texture to use drive the lens distortion values */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Distortion", meta = (DisplayName = "STMap", EditCondition = "DistortionMode == EDistortionMode::STMap && bUseAdvanced == false", EditConditionHides))
	UTexture2D* STMap = nullptr;

	/** This is the path for the stmap from core used for comparison (read only not exposed to user), Advanced section use */
	UPROPERTY(BlueprintReadOnly, Category = "Vantor")
	TMap<float, FString> STMapPaths;

	/** This is the path for the stmap from core used for comparison (read only not exposed to user), Simple section use */
	UPROPERTY(BlueprintReadOnly, Category = "Vantor")
	FString STMapPath;

	/** The Distortion Model for this lens distortion */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Distortion", meta = (EditCondition = "DistortionMode == EDistortionMode::Coefficients", EditConditionHides))
	FLensProfileDistortionCameraModel DistortionModel;

	/** The amount of overscan to apply for the lens profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Distortion", meta = (ClampMin = "1", ClampMax = "2", EditCondition = "DistortionMode != EDistortionMode::None", EditConditionHides))
	float OverscanFactor = 1.0f;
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

/** Settings to describe a Frame rate. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FFrameRatePreset
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString Name = TEXT("30");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 Numerator = 30000;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 Denominator = 1000;

	// One float step above 30.0 until something recomputes it.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Vantor")
	float Value = 30.000002f;
};

/** Platform target settings. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FPlatformTarget
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUPlatformType Type = EUPlatformType::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	TWeakObjectPtr<AActor> Actor;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FName Component;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FName Socket;
};

/** Settings for Axis Locking. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FAxisLockSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bLocationX = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bLocationY = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bLocationZ = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bRotationYaw = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bRotationPitch = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bRotationRoll = false;
};

/** Data for a Vantor Snapshot. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FSnapshotData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString Name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FAssetData SceneLocation;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	TWeakObjectPtr<ULevelSequence> MasterSequence;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FVantorAssetIdentifier LensProfile;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FVantorIdentifier OutputFormat;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FVantorAssetIdentifier CameraProfile;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUCameraFocusMethod FocusMethod = EUCameraFocusMethod::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float FixedFocusDistance = 10.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float FocusTargetOffset = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FPlatformTarget FocusTarget;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float FocalLength = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float FStop = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float MasterSequenceTime = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUPlatformMode PlatformMode = EUPlatformMode::None;

	UPROPERTY(EditAnywhere, Category = "Vantor")
	FPlatformTarget PlatformTarget;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FVector ZeroPosition = FVector(0.0, 0.0, 0.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FVector CameraPosition = FVector(0.0, 0.0, 0.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FQuat CameraRotation = FQuat::Identity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FQuat ZeroRotation = FQuat::Identity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FQuat TrackingRotation = FQuat::Identity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FQuat JoystickRotation = FQuat::Identity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FAxisLockSettings LockSettings;

	// Whether the snapshots panel shows this snapshot's details; never reaches the core.
	bool bIsExpanded = true;
};

/** Settings for a FBX export. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FReviewFBXExportSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bAscii = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bYUp = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bXForward = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bInverseForward = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bLeftHanded = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float UnitConversion = 1.0f;
};

/** Settings for a Image export. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FReviewImageExportSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 Width = 300;

	/** needs to be > 0 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 JPGQuality = 50;
};

/** Settings for a recording export. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FReviewExportSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUReviewExportFileAction FilePolicy = EUReviewExportFileAction::Prompt;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString FilePath;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString FilePrefix;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bCreateSubFoldersForMultiExport = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bUseMasterSequenceRelativeExportFrameTimes = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool bStartAtEmbeddedTimecode = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 FrameStart = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 FrameEnd = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUReviewExportType Type = EUReviewExportType::FBX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FReviewFBXExportSettings FBXSettings;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FReviewImageExportSettings ImageSettings;
};

/** Settings for Vantor recordings. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FRecordingSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float RecordingSpeed = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FVantorIdentifier FrameRatePreset;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString RecordingName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 Version = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float PreRollSeconds = 0.0f;
};

/** Settings for Viewport recording. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FVideoRecordingSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	ERecordingType Type = ERecordingType::ANIMATION_SEQUENCE;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 FrameRate = 60;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EOpenCvVideoFormat Format = EOpenCvVideoFormat::MP4;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EVideoResolution VideoResolution = EVideoResolution::_1920x1080;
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

/** Optitrack tracking settings. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FOptitrackTrackingSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUNatNetConnectionType ConnectionType = EUNatNetConnectionType::Multicast;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUNatNetCoordinateSystem CoordinateSystem = EUNatNetCoordinateSystem::Yup;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 RigidBodyId = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString ClientIP = TEXT("127.0.0.1");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString ServerIP = TEXT("127.0.0.1");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString MulticastIP = TEXT("127.0.0.1");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 ServerCommandPort = 1510;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 ServerDataPort = 1511;
};

/** Vicon tracking settings. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FViconTrackingSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString MulticastAddress;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString LocalIP;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString SubjectName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUViconCoordinateSystem CoordinateSystem = EUViconCoordinateSystem::Zup;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUViconSegmentSpace SegmentSpace = EUViconSegmentSpace::Global;
};

/** Livelink tracking settings. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FLiveLinkTrackingSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString TrackingSourceName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString TrackingSourceGUID;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString SubjectName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool IsCameraRole = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool OverrideLensInformation = false;
};

/** Settings for a custom FBX property. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FCustomFbxProperty
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString Name = TEXT("New Property");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUCustomFbxPropertyType Type = EUCustomFbxPropertyType::IntType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 IntValue = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float FloatValue = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString StringValue;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	bool IsVisibleInGUI = true;
};

/** Scaling settings. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FScalingSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	EUSpace Space = EUSpace::LocalUpAligned;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FVector Scaling = FVector(1.0, 1.0, 1.0);
};

/** Settings for Axis the input. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FAxisInputSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float JoystickSpeed = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FAxisLockSettings AxisLock;
};

/** Settings for Additive recording. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FAdditiveRecordingSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor", meta = (Bitmask, BitmaskEnum = "/Script/VantorRuntime.EUAdditiveRecordingState"))
	uint8 Location = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor", meta = (Bitmask, BitmaskEnum = "/Script/VantorRuntime.EUAdditiveRecordingState"))
	uint8 Rotation = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor", meta = (Bitmask, BitmaskEnum = "/Script/VantorRuntime.EUAdditiveRecordingState"))
	uint8 FocusDistance = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor", meta = (Bitmask, BitmaskEnum = "/Script/VantorRuntime.EUAdditiveRecordingState"))
	uint8 FocalLength = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor", meta = (Bitmask, BitmaskEnum = "/Script/VantorRuntime.EUAdditiveRecordingState"))
	uint8 FStop = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float PreRollSeconds = 0.0f;
};

/** Settings to describe Smoothing settings. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FSmoothingSettings
{
	GENERATED_BODY()

	/** Standard deviation of bell curve in seconds. >0 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float Position = 0.0f;

	/** Standard deviation of bell curve in seconds. >0 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float Rotation = 0.0f;

	/** Standard deviation of bell curve in seconds. >0 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float FocalLength = 0.0f;

	/** Standard deviation of bell curve in seconds. >0 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float FocusDistance = 0.0f;

	/** Standard deviation of bell curve in seconds. >0 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	float FStop = 0.0f;
};

/** Data to be used as extra information with a Metadata Track. */
USTRUCT()
struct VANTORRUNTIME_API FExtraMetadataInformation
{
	GENERATED_BODY()

	UPROPERTY()
	float FocusDistance = 0.0f;
};

/** Settings to describe a Halvard Shottracked scene. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FSceneInfo
{
	GENERATED_BODY()

	UPROPERTY()
	FString SceneName;

	/** OrvikIdentifier of type - uint64 */
	UPROPERTY()
	uint64 SceneID = 0;
};

/** Data for Halvard Shottracking. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FShotTrackingData
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FSceneInfo> Scenes;

	/** OrvikIdentifier of type - uint64 */
	UPROPERTY()
	uint64 CheckpointID = 0;

	UPROPERTY(VisibleAnywhere, Category = "Halvard/Vantor")
	FString CheckpointName;
};

// The runtime module's own timecode, field for field the core's Timecode.
struct FVantorTimecode
{
	int32 Hours = 0;
	int32 Minutes = 0;
	int32 Seconds = 0;
	int32 Frames = 0;
	int32 SubFrames = 0;
	bool bDropFrameFormat = false;
};
