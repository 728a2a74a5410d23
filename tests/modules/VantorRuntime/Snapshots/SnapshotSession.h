// An editor session on the level /Game/Maps/Stage whose scene captures draw a flat colour with
// an alpha of 0 and are recorded with their views, for the snapshot tests.
#pragma once

#include "Behaviour/EditorSession.h"

#include "Components/SceneCaptureComponent2D.h"
#include "Editor.h"
#include "EngineUtils.h"
#include "HAL/CriticalSection.h"
#include "Snapshots/SnapshotActor.h"

#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/SnapApi.h"

// What every capture draws: only a conversion that makes it opaque shows it as FColor(200, 100, 50).
inline constexpr FColor SnapshotSceneColor = FColor(200, 100, 50, 0);

class FSnapshotSession : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		// The project stays between the process's cases: the snapshots an earlier case took are not this one's.
		while (Tessaly::API::SNAP_GetNumSnapshots() > 0)
		{
			ASSERT_TRUE(Tessaly::API::SNAP_DeleteSnapshot(Tessaly::API::SNAP_GetSnapShotIDFromIndex(0)));
		}
		Tessaly::API::CFG_ForceSaveAll(false);
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		PreviousRenderer = UE::StandIn::SetSceneCaptureRenderer([this](const UE::StandIn::FSceneCaptureView& View) {
			FScopeLock Scope(&CaptureLock);
			Captures.Add(View);
			TArray<FColor> Pixels;
			Pixels.Init(SnapshotSceneColor, View.Size.X * View.Size.Y);
			return Pixels;
		});
	}

	void TearDown() override
	{
		UE::StandIn::SetSceneCaptureRenderer(MoveTemp(PreviousRenderer));
		FEditorSession::TearDown();
	}

	// The views drawn so far; the render thread has drawn them all once the caller flushed it.
	TArray<UE::StandIn::FSceneCaptureView> DrawnCaptures()
	{
		FScopeLock Scope(&CaptureLock);
		return Captures;
	}
	int32 NumCaptures() { return DrawnCaptures().Num(); }

	// A snapshot of the live camera the core takes in a level, without the snapshot system.
	static FVantorIdentifier TakeCoreSnapshot(const TCHAR* Level = TEXT("/Game/Maps/Stage"))
	{
		Tessaly::SceneObject Scene;
		Scene.Asset = String(TCHAR_TO_UTF8(Level));
		FVantorIdentifier Id;
		Id.Identifier = Tessaly::API::SNAP_TakeSnapshot(&Scene);
		return Id;
	}

	// A snapshot actor of nobody's, its capture hooks bound to do nothing.
	static ASnapshotActor* SpawnHookedActor()
	{
		ASnapshotActor* Actor = FVantorRuntimeBehaviour::GetCurrentWorld()->SpawnActor<ASnapshotActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		Actor->OnPreUpdateSceneCaptureContents.BindLambda([](ASnapshotActor&, FSceneInterface*) {});
		Actor->OnPostUpdateSceneCaptureContents.BindLambda([](ASnapshotActor&, FSceneInterface*) {});
		return Actor;
	}

	static TArray<ASnapshotActor*> ActorsInLevel()
	{
		TArray<ASnapshotActor*> Actors;
		for (TActorIterator<ASnapshotActor> It(FVantorRuntimeBehaviour::GetCurrentWorld()); It; ++It) Actors.Add(*It);
		return Actors;
	}

	FSnapshotSystem& Snapshots() { return Behaviour().SnapshotSystem; }

private:
	FCriticalSection CaptureLock;
	TArray<UE::StandIn::FSceneCaptureView> Captures;
	UE::StandIn::FSceneCaptureRenderer PreviousRenderer;
};
