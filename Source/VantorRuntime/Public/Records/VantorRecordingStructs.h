// The recording records: take, video and review-export settings, frame-rate presets,
// snapshots, shot tracking and the module's timecode.
#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "LevelSequence.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorIdentifierStructs.h"
#include "Records/VantorTrackingStructs.h"
#include "UObject/NoExportTypes.h"
#include "UObject/WeakObjectPtr.h"

#include "VantorRecordingStructs.generated.h"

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

/** Settings to describe a Frame rate. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FFrameRatePreset
{
	GENERATED_BODY()

	// The rate of a new preset, which a take whose rate cannot be read falls back to.
	static constexpr int32 DefaultNumerator = 30000;
	static constexpr int32 DefaultDenominator = 1000;
	static FFrameRate DefaultRate() { return FFrameRate(DefaultNumerator, DefaultDenominator); }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	FString Name = TEXT("30");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 Numerator = DefaultNumerator;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor")
	int32 Denominator = DefaultDenominator;

	// One float step above 30.0 until something recomputes it.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Vantor")
	float Value = 30.000002f;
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
