// ULevel: the actors of one level of a world. The level is the actors' outer; its outer is the
// world.
#pragma once

#include "GameFramework/Actor.h"
#include "UObject/Object.h"

#include "Level.generated.h"

class UWorld;

UCLASS()
class ENGINE_API ULevel : public UObject
{
	GENERATED_BODY()

public:
	UWorld* GetWorld() const;

	// In spawn order; a destroyed actor leaves the list.
	UPROPERTY()
	TArray<AActor*> Actors;

private:
	friend class AActor;
	friend class UActorComponent;
	friend class UWorld;

	// The actors with a registered tick function, their own or a component's, in the order they
	// gained one; a destroyed actor leaves the list. All a world's tick visits, as the engine's
	// tick of a level runs only registered tick functions.
	TArray<AActor*> ActorsWithTickFunctions;
};
