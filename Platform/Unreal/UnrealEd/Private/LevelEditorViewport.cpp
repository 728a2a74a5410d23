#include "LevelEditorViewport.h"

#include "Camera/CameraComponent.h"
#include "Editor.h"

FLevelEditorViewportClient::FLevelEditorViewportClient(const TSharedPtr<SLevelViewport>& InLevelViewport) : ParentLevelViewport(InLevelViewport)
{
	if (GEditor) GEditor->AddLevelViewportClients(this);
}

FLevelEditorViewportClient::~FLevelEditorViewportClient()
{
	if (GEditor) GEditor->RemoveLevelViewportClients(this);
}

void FLevelEditorViewportClient::UpdateViewForLockedActor()
{
	const AActor* Actor = GetActiveActorLock().Get();
	if (!Actor) return;
	SetViewLocation(Actor->GetActorLocation());
	SetViewRotation(Actor->GetActorRotation());
	FMinimalViewInfo ViewInfo;
	if (GetLockedCameraView(ViewInfo)) AspectRatio = ViewInfo.AspectRatio;
}

void FLevelEditorViewportClient::Tick(float)
{
	if (bLockedCameraView) UpdateViewForLockedActor();
}

bool FLevelEditorViewportClient::GetLockedCameraView(FMinimalViewInfo& ViewInfo) const
{
	const AActor* Actor = bLockedCameraView ? GetActiveActorLock().Get() : nullptr;
	TArray<UCameraComponent*> Cameras;
	if (Actor) Actor->GetComponents(Cameras);
	if (Cameras.IsEmpty()) return false;
	Cameras[0]->GetCameraView(0.0f, ViewInfo);
	return true;
}
