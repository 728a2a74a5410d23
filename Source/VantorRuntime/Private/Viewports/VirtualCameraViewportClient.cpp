#include "Viewports/VirtualCameraViewportClient.h"

void LockViewportClientToActor(FLevelEditorViewportClient* Client, TWeakObjectPtr<AActor> Actor)
{
	if (!Client || Client->GetCinematicActorLock().HasValidLockedActor()) return;
	if (!Actor.IsValid())
	{
		if (!Client->GetActiveActorLock().IsValid()) Client->EnableCameraLock(false);
		return;
	}
	if (Client->GetActorLock().GetLockedActor() == Actor.Get()) return;
	Client->SetActorLock(Actor.Get());
	Client->bLockedCameraView = true;
}
