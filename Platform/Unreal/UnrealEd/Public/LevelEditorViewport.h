// FLevelEditorViewportClient: the client of a level viewport, made for the level viewport
// widget it belongs to (which may be attached later). The editor lists every live one.
#pragma once

#include "EditorViewportClient.h"
#include "GameFramework/Actor.h"
#include "SLevelViewport.h"
#include "UObject/WeakObjectPtr.h"

// The actor a level viewport looks through.
struct FLevelViewportActorLock
{
	AActor* GetLockedActor() const { return LockedActor.Get(); }
	bool HasValidLockedActor() const { return LockedActor.IsValid(); }

	TWeakObjectPtr<AActor> LockedActor;
};

class UNREALED_API FLevelEditorViewportClient : public FEditorViewportClient
{
public:
	explicit FLevelEditorViewportClient(const TSharedPtr<SLevelViewport>& InLevelViewport);
	~FLevelEditorViewportClient() override;

	// The operator's (or the system's) lock, and the one Sequencer sets for its camera cuts.
	const FLevelViewportActorLock& GetActorLock() const { return ActorLock; }
	const FLevelViewportActorLock& GetCinematicActorLock() const { return CinematicActorLock; }
	void SetActorLock(AActor* Actor) { ActorLock.LockedActor = Actor; }
	void SetCinematicActorLock(AActor* Actor) { CinematicActorLock.LockedActor = Actor; }
	bool IsAnyActorLocked() const { return ActorLock.HasValidLockedActor() || CinematicActorLock.HasValidLockedActor(); }

	bool AllowsCinematicPreview() const { return bAllowCinematicPreview; }
	void SetAllowCinematicPreview(bool bInAllowCinematicPreview) { bAllowCinematicPreview = bInAllowCinematicPreview; }

	// The actor the viewport looks through: Sequencer's camera cut over the operator's lock.
	TWeakObjectPtr<AActor> GetActiveActorLock() const { return CinematicActorLock.HasValidLockedActor() ? CinematicActorLock.LockedActor : ActorLock.LockedActor; }

	// The view takes the locked actor's location and rotation, and its camera's aspect ratio.
	void UpdateViewForLockedActor();
	// A locked view follows its actor.
	void Tick(float DeltaSeconds) override;

	TWeakPtr<SLevelViewport> ParentLevelViewport;

protected:
	// With the camera lock on, the camera component of the active locked actor.
	bool GetLockedCameraView(FMinimalViewInfo& ViewInfo) const override;

private:
	FLevelViewportActorLock ActorLock;
	FLevelViewportActorLock CinematicActorLock;
	bool bAllowCinematicPreview = true;
};
