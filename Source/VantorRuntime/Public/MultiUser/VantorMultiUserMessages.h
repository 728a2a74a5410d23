// The custom events the editors of a multi-user session exchange. The engine sends an event as
// its reflected struct, so these names, their fields' names, order and types are what two
// editors agree on; every editor of a session runs the same build.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"
#include "Records/VantorIdentifierStructs.h"

#include "VantorMultiUserMessages.generated.h"

UENUM()
enum class EVantorMultiUserMessage : uint8
{
	None,
	HasValidMUServer,
	CameraToHome,
	UserConnected,
	StopRecording,
};

UENUM()
enum class EVantorMultiUserSyncType : uint8
{
	None,
	InitialSync,
	ProjectSync,
	GlobalSettingsSync,
	ProjectSettingsSync,
};

UENUM()
enum class EVantorFileType : uint8
{
	Other,
	Recording,
	Snapshot,
};

USTRUCT()
struct FVantorCameraData
{
	GENERATED_BODY()

	UPROPERTY()
	FVector CameraActorLocation = FVector::ZeroVector;
	UPROPERTY()
	FQuat CameraActorRotation = FQuat::Identity;
	UPROPERTY()
	FVector CameraComponentLocation = FVector::ZeroVector;
	UPROPERTY()
	FQuat CameraComponentRotation = FQuat::Identity;
};

USTRUCT()
struct FVantorMessageEvent
{
	GENERATED_BODY()

	UPROPERTY()
	EVantorMultiUserMessage Message = EVantorMultiUserMessage::None;
	// For UserConnected: the sender's own endpoint in the session.
	UPROPERTY()
	FGuid EndpointID;
	// For UserConnected: whether the sender is the camera operator and server.
	UPROPERTY()
	bool bIsAuthority = false;
};

USTRUCT()
struct FVantorProjectEvent
{
	GENERATED_BODY()

	UPROPERTY()
	EVantorMultiUserSyncType SyncType = EVantorMultiUserSyncType::None;
};

USTRUCT()
struct FVantorFileData
{
	GENERATED_BODY()

	// "Recordings/<name>" or "Snapshots/<name>" for project files; the sender's own path for settings.
	UPROPERTY()
	FString FilePath;
	// Empty in a project batch: the file no longer exists.
	UPROPERTY()
	TArray<uint8> FileData;
	UPROPERTY()
	EVantorFileType FileType = EVantorFileType::Other;
	// The recording the file belongs to, 0 when it was not sent as one.
	UPROPERTY()
	FVantorIdentifier ID;
};

USTRUCT()
struct FVantorSyncFileDataEvent
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FVantorFileData> FileDatas;
	UPROPERTY()
	EVantorMultiUserSyncType SyncType = EVantorMultiUserSyncType::None;
};

USTRUCT()
struct FVantorGotoSnapshotEvent
{
	GENERATED_BODY()

	UPROPERTY()
	FVantorIdentifier SnapshotID;
};

USTRUCT()
struct FVantorRecordingEvent
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FVantorIdentifier> SelectedRecordings;
	UPROPERTY()
	bool bIsInReviewMode = false;
	UPROPERTY()
	bool bIsRecording = false;
};

USTRUCT()
struct FVantorViewportEvent
{
	GENERATED_BODY()

	UPROPERTY()
	bool bEnabled = false;
};
