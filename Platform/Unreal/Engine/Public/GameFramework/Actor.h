// AActor: an object placed in a level. Its transform is its root component's; its components
// are the objects it owns. Actors live in a level (their outer) and are spawned and destroyed
// through their world.
#pragma once

#include "Components/SceneComponent.h"
#include "Engine/EngineBaseTypes.h"
#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

#include "Actor.generated.h"

class ULevel;
class UWorld;

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor();
	explicit AActor(const FObjectInitializer& ObjectInitializer);

	USceneComponent* GetRootComponent() const { return RootComponent; }
	bool SetRootComponent(USceneComponent* NewRootComponent);
	ULevel* GetLevel() const;
	UWorld* GetWorld() const;
	AActor* GetOwner() const { return Owner; }
	void SetOwner(AActor* NewOwner) { Owner = NewOwner; }

	// The root component's world transform; the origin without a root.
	FTransform GetActorTransform() const;
	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;
	FQuat GetActorQuat() const;
	// Moves the root component; false without one.
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None)
	{
		return SetActorLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
	}
	// Location, rotation and scale of the root component in the world; false without one.
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// Components the actor owns, in the order they were added; a child actor's are its own.
	template <typename T>
	void GetComponents(TArray<T*>& OutComponents, bool /*bIncludeFromChildActors*/ = false) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component && Component->IsA<T>()) OutComponents.Add(static_cast<T*>(Component));
		}
	}
	// The first component it owns of class T, or null.
	template <typename T>
	T* FindComponentByClass() const
	{
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component && Component->IsA<T>()) return static_cast<T*>(Component);
		}
		return nullptr;
	}
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);
	void AddInstanceComponent(UActorComponent* Component);
	const TArray<UActorComponent*>& GetInstanceComponents() const { return InstanceComponents; }

	// In the editor: the name shown in the outliner. Setting it marks the level modified.
	void SetActorLabel(const FString& NewActorLabel, bool bMarkDirty = true);
	// The label, or the object's name while none was given.
	FString GetActorLabel() const;
	bool ActorHasTag(FName Tag) const { return Tags.Contains(Tag); }

	// Whether the Scene Outliner lists it; spawn parameters can hide it.
	bool IsListedInSceneOutliner() const { return bListedInSceneOutliner; }

	void SetIsTemporarilyHiddenInEditor(bool bIsHidden) { bHiddenEdTemporary = bIsHidden; }
	bool IsTemporarilyHiddenInEditor() const { return bHiddenEdTemporary; }

	// Destroys the actor through its world; false when it has none.
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }

	// After a spawn (not after a load), before the actor is handed to the caller.
	virtual void PostActorCreated() {}
	// Once per frame in PrimaryActorTick's group while it can tick and is enabled.
	virtual void Tick(float /*DeltaSeconds*/) {}
	// Only an actor that can ever tick is switched.
	void SetActorTickEnabled(bool bEnabled);
	bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }
#if WITH_EDITOR
	// During and at the end of a move in the editor.
	virtual void PostEditMove(bool /*bFinished*/) {}
#endif
	// Before the actor leaves its world.
	virtual void Destroyed() {}

	UPROPERTY()
	TArray<FName> Tags;

	// The editor layers the actor belongs to, by name.
	UPROPERTY()
	TArray<FName> Layers;

	FActorTickFunction PrimaryActorTick;

protected:
	// In a constructor: a component named Name owned by this actor (and by its class defaults).
	template <typename T>
	T* CreateDefaultSubobject(FName SubobjectName)
	{
		T* Component = NewObject<T>(this, SubobjectName);
		AddOwnedComponent(Component);
		return Component;
	}
	// The same, for what only the editor shows: made with the editor, flagged editor-only.
	template <typename T>
	T* CreateEditorOnlyDefaultSubobject(FName SubobjectName)
	{
		T* Component = CreateDefaultSubobject<T>(SubobjectName);
		Component->bIsEditorOnly = true;
		return Component;
	}

	UPROPERTY()
	USceneComponent* RootComponent = nullptr;

	// Registers PrimaryActorTick with the actor's level when it can ever tick, or unregisters it.
	virtual void RegisterActorTickFunctions(bool bRegister);

private:
	friend class UWorld;

	UPROPERTY()
	TArray<UActorComponent*> OwnedComponents;

	UPROPERTY()
	TArray<UActorComponent*> InstanceComponents;

	UPROPERTY()
	AActor* Owner = nullptr;

	FString ActorLabel;
	bool bHiddenEdTemporary = false;
	bool bActorIsBeingDestroyed = false;
	bool bListedInSceneOutliner = true;
};
