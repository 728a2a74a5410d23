/*
 * Implements an actor on top of its root component, its level and its tick function. Transform
 * getters and setters forward to RootComponent; without one, the getters return identity or zero
 * values and the setters return false. The level is the actor's outer and the world is reached
 * through it, so ticking and destruction need the actor to sit in a level.
 */
#include "GameFramework/Actor.h"

#include "Engine/Level.h"
#include "Engine/World.h"

AActor::AActor() = default;

AActor::AActor(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
}

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	// A component owned by another actor is refused and the old root kept; null is accepted and
	// clears the root.
	if (NewRootComponent && NewRootComponent->GetOwner() != this) return false;
	RootComponent = NewRootComponent;
	return true;
}

ULevel* AActor::GetLevel() const
{
	UObject* Outer = GetOuter();
	// Only the direct outer counts, and the type check is what makes the static_cast valid.
	return Outer && Outer->IsA<ULevel>() ? static_cast<ULevel*>(Outer) : nullptr;
}

UWorld* AActor::GetWorld() const
{
	ULevel* Level = GetLevel();
	return Level ? Level->GetWorld() : nullptr;
}

FTransform AActor::GetActorTransform() const
{
	return RootComponent ? RootComponent->GetComponentTransform() : FTransform();
}

FVector AActor::GetActorLocation() const
{
	return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
	return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent) return false;
	RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
	// Says only that there was a root to move; the outcome of a sweep has to be read from
	// OutSweepHitResult.
	return true;
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	return SetActorRotation(NewRotation.Quaternion(), Teleport);
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
	if (!RootComponent) return false;
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent) return false;
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent) return false;
	RootComponent->SetWorldLocationAndRotation(NewTransform.GetLocation(), NewTransform.GetRotation(), bSweep, OutSweepHitResult, Teleport);
	// Set after the move, so a sweep still runs at the old scale. This scale is relative, while
	// the location and rotation above are in world space.
	RootComponent->SetRelativeScale3D(NewTransform.GetScale3D());
	return true;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (Component && !OwnedComponents.Contains(Component)) OwnedComponents.Add(Component);
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	InstanceComponents.Remove(Component);
}

void AActor::AddInstanceComponent(UActorComponent* Component)
{
	if (!Component) return;
	// Applied even if the component is already listed. OwnedComponents is not touched here; that
	// takes a call to AddOwnedComponent.
	Component->CreationMethod = EComponentCreationMethod::Instance;
	if (!InstanceComponents.Contains(Component)) InstanceComponents.Add(Component);
}

void AActor::SetActorLabel(const FString& NewActorLabel, bool bMarkDirty)
{
	ActorLabel = NewActorLabel;
	if (bMarkDirty) MarkPackageDirty();
}

FString AActor::GetActorLabel() const
{
	return ActorLabel.IsEmpty() ? GetName() : ActorLabel;
}

void AActor::RegisterActorTickFunctions(bool bRegister)
{
	ULevel* Level = GetLevel();
	// Switching off, an actor that can never tick and an actor outside a level all end in
	// unregistering, so no earlier registration is left behind.
	if (!bRegister || !PrimaryActorTick.bCanEverTick || !Level)
	{
		PrimaryActorTick.UnRegisterTickFunction();
		return;
	}
	PrimaryActorTick.RegisterTickFunction(Level);
	// Unregistering does not remove this entry; AddUnique keeps it single however often the actor
	// or its components register.
	Level->ActorsWithTickFunctions.AddUnique(this);
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
	if (PrimaryActorTick.bCanEverTick) PrimaryActorTick.SetTickFunctionEnable(bEnabled);
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	UWorld* World = GetWorld();
	return World && World->DestroyActor(this, bNetForce, bShouldModifyLevel);
}
