// UActorComponent: a part of an actor, owned by it (its outer).
#pragma once

#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"

#include "ActorComponent.generated.h"

class AActor;
class UWorld;

UCLASS(abstract)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	// The actor the component belongs to: its outer.
	AActor* GetOwner() const;
	UWorld* GetWorld() const;

	// Registration also registers PrimaryComponentTick with the owner's level when it can ever tick.
	void RegisterComponent();
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }
	// Unregisters, leaves its owner and is garbage from now on.
	virtual void DestroyComponent(bool bPromoteChildren = false);

	bool IsEditorOnly() const { return bIsEditorOnly; }

	// Once per frame in PrimaryComponentTick's group, after its owner's tick in that group, while
	// the component is registered, can tick and is enabled.
	virtual void TickComponent(float /*DeltaTime*/, ELevelTick /*TickType*/, FActorComponentTickFunction* /*ThisTickFunction*/) {}
	// Only a component that can ever tick is switched.
	void SetComponentTickEnabled(bool bEnabled);
	bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }

	FActorComponentTickFunction PrimaryComponentTick;

	EComponentCreationMethod CreationMethod = EComponentCreationMethod::Native;
	bool bIsEditorOnly = false;

protected:
	virtual void RegisterComponentTickFunctions(bool bRegister);

private:
	bool bRegistered = false;
};
