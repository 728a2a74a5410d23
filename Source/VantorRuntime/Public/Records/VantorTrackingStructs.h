// The tracking records: the trackers' settings, what the camera is mounted on, and the
// axis locks, scaling and smoothing of the tracked pose.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/NoExportTypes.h"
#include "UObject/WeakObjectPtr.h"

#include "VantorTrackingStructs.generated.h"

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
