/*
 * Ticks a world for one frame. Tick groups run in order, and within a group each actor ticks
 * before its components, so later groups see the work of earlier ones. A tick function runs only
 * in its own group.
 */
#include "Components/ActorComponent.h"
#include "Components/SceneCaptureComponent.h"
#include "Engine/World.h"

namespace
{
	bool CanTickIn(const FTickFunction& Function, ETickingGroup Group)
	{
		return Function.TickGroup == Group && Function.IsTickFunctionRegistered() && Function.bCanEverTick && Function.IsTickFunctionEnabled();
	}
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	if (!PersistentLevel) return;
	// Only actors with a registered tick function: the rest cost the tick nothing.
	const TArray<AActor*> Actors = PersistentLevel->ActorsWithTickFunctions;
	for (int32 Group = TG_PrePhysics; Group < TG_MAX; ++Group)
	{
		const ETickingGroup TickGroup = static_cast<ETickingGroup>(Group);
		for (AActor* Actor : Actors)
		{
			// Earlier ticks may have destroyed actors in the copied list.
			if (!IsValid(Actor) || Actor->IsActorBeingDestroyed()) continue;
			if (CanTickIn(Actor->PrimaryActorTick, TickGroup)) Actor->Tick(DeltaSeconds);
			// Gathered after the actor's tick, so components it has just added are included.
			TArray<UActorComponent*> Components;
			Actor->GetComponents(Components);
			for (UActorComponent* Component : Components)
			{
				if (IsValid(Component) && Component->IsRegistered() && CanTickIn(Component->PrimaryComponentTick, TickGroup))
				{
					Component->TickComponent(DeltaSeconds, TickType, &Component->PrimaryComponentTick);
				}
			}
		}
	}
	// Sent before the captures, so that these see this frame's changes.
	SendAllEndOfFrameUpdates();
	// What rendering the frame's views does first: the captures that moves requested.
	USceneCaptureComponent::UpdateDeferredCaptures(Scene);
}
