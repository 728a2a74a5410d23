#include "Snapshots/SnapShotSceneCaptureComponent2D.h"

#include "CoreGlobals.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "Snapshots/SnapshotActor.h"
#include "VantorRuntimeBehaviour.h"

void USnapShotSceneCaptureComponent2D::CaptureSnapshotScene()
{
	UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	if (World && World->Scene && IsVisible()) UpdateSceneCaptureContents(World->Scene);
}

void USnapShotSceneCaptureComponent2D::UpdateSceneCaptureContents(FSceneInterface* Scene)
{
	ASnapshotActor* Owner = Cast<ASnapshotActor>(GetOwner());
	if (!Owner || !Owner->OnPreUpdateSceneCaptureContents.IsBound() || !Owner->OnPostUpdateSceneCaptureContents.IsBound()) return;
	UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	if (!World) return;
	// The marker lets its surface go between captures. A capture that finds none (the engine's
	// own, on movement) makes it for itself and lets it go again: whoever reads a capture makes
	// the surface before it.
	const bool bSurfaceForThisCapture = TextureTarget && !TextureTarget->GetResource();
	if (bSurfaceForThisCapture) TextureTarget->UpdateResource();
	Owner->OnPreUpdateSceneCaptureContents.Execute(*Owner, Scene);
	ForceUpdateWorldImmediately(World);
	USceneCaptureComponent2D::UpdateSceneCaptureContents(Scene);
	Owner->OnPostUpdateSceneCaptureContents.Execute(*Owner, Scene);
	ForceUpdateWorldImmediately(World);
	if (bSurfaceForThisCapture) TextureTarget->ReleaseResource();
}

void USnapShotSceneCaptureComponent2D::ForceUpdateWorldImmediately(UWorld* World)
{
	++GFrameCounter;
	World->SendAllEndOfFrameUpdates();
}
