#include "Components/ActorComponent.h"

#include "GameFramework/Actor.h"

AActor* UActorComponent::GetOwner() const
{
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
