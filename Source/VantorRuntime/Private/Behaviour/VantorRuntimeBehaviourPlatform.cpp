// A platform or focus target resolved to a world transform at the current frame.
#include "GameFramework/Actor.h"
#include "VantorRuntimeBehaviour.h"

// On any false return both outputs keep their old values, so the caller must test the result
// before using them.
bool FVantorRuntimeBehaviour::EvaluatePlatformTarget(FPlatformTarget& Target, FVector& OutLocation, FQuat& OutRotation, double DeltaSeconds)
{
	if (!Target.Actor.IsValid()) return false;
	// The sequence is updated before any transform is read, so that a pose it sets this frame is
	// the one returned.
	Playback.UpdateSequenceForActors(DeltaSeconds, false, TArray<AActor*>{Target.Actor.Get()});
	// The weak pointer is resolved again, in case the actor went away during the update.
	AActor* Actor = Target.Actor.Get();
	if (!Actor) return false;

	TArray<USceneComponent*> Components;
	Actor->GetComponents<USceneComponent>(Components, false);
	USceneComponent* const* Found = Components.FindByPredicate([&Target](const USceneComponent* Component) { return Component->GetFName() == Target.Component; });
	if (!Found) return false;
	const USceneComponent* Component = *Found;

	// A socket the component does not have falls back to the component's own transform instead of
	// failing.
	if (Target.Type == EUPlatformType::Socket && Component->DoesSocketExist(Target.Socket))
	{
		const FTransform Socket = Component->GetSocketTransform(Target.Socket, RTS_World);
		OutLocation = Socket.GetLocation();
		OutRotation = Socket.GetRotation();
	}
	else
	{
		OutLocation = Component->GetComponentLocation();
		OutRotation = Component->GetComponentQuat();
	}
	return true;
}
