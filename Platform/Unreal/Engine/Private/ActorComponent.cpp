/*
 * Ties a component to its owning actor, and through that actor to the level where its tick
 * function is registered. Registering sets the flag and the tick function together; destroying
 * undoes both, leaves the actor's lists and then marks the component as garbage.
 */
#include "Components/ActorComponent.h"

#include "Engine/Level.h"
#include "GameFramework/Actor.h"

AActor* UActorComponent::GetOwner() const
{
	// Walks the whole outer chain, so a component nested in another component still finds the
	// nearest actor.
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer->IsA<AActor>()) return static_cast<AActor*>(Outer);
	}
	return nullptr;
}

UWorld* UActorComponent::GetWorld() const
{
	AActor* Owner = GetOwner();
	return Owner ? Owner->GetWorld() : nullptr;
}

void UActorComponent::RegisterComponent()
{
	bRegistered = true;
	RegisterComponentTickFunctions(true);
}

void UActorComponent::UnregisterComponent()
{
	RegisterComponentTickFunctions(false);
	bRegistered = false;
}

void UActorComponent::RegisterComponentTickFunctions(bool bRegister)
{
	AActor* Owner = GetOwner();
	ULevel* Level = Owner ? Owner->GetLevel() : nullptr;
	if (!bRegister || !PrimaryComponentTick.bCanEverTick || !Level)
	{
		PrimaryComponentTick.UnRegisterTickFunction();
		return;
	}
	PrimaryComponentTick.RegisterTickFunction(Level);
	// The level lists the owning actor, not the component, so several ticking components share one
	// entry.
	Level->ActorsWithTickFunctions.AddUnique(Owner);
}

void UActorComponent::DestroyComponent(bool)
{
	UnregisterComponent();
	if (AActor* Owner = GetOwner()) Owner->RemoveOwnedComponent(this);
	MarkAsGarbage();
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	if (PrimaryComponentTick.bCanEverTick) PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
}
