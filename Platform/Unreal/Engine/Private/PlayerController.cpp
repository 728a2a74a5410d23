/*
 * Keeps the actor being viewed, falling back to the controller itself. A new target applies at
 * once.
 */
#include "GameFramework/PlayerController.h"

void APlayerController::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams /*TransitionParams*/)
{
	ViewTarget = NewViewTarget;
}

AActor* APlayerController::GetViewTarget() const
{
	AActor* Target = ViewTarget.Get();
	return Target ? Target : const_cast<APlayerController*>(this);
}
