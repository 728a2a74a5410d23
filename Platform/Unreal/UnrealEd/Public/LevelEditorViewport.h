// FLevelEditorViewportClient: the client of a level viewport, made for the level viewport
// widget it belongs to (which may be attached later).
#pragma once

#include "EditorViewportClient.h"
#include "GameFramework/Actor.h"
#include "SLevelViewport.h"

class UNREALED_API FLevelEditorViewportClient : public FEditorViewportClient
{
public:
	explicit FLevelEditorViewportClient(const TSharedPtr<SLevelViewport>& InLevelViewport) : ParentLevelViewport(InLevelViewport) {}

	// The viewport then looks through that actor; null unlocks it.
	void SetActorLock(AActor* Actor) { ActorLock = Actor; }
	TWeakObjectPtr<AActor> GetActiveActorLock() const { return ActorLock; }

	TWeakPtr<SLevelViewport> ParentLevelViewport;

private:
	TWeakObjectPtr<AActor> ActorLock;
};
