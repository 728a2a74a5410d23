// ACompositingElement: a layer of a Composure composite, placed in the level as an actor.
#pragma once

#include "GameFramework/Actor.h"

#include "CompositingElement.generated.h"

UCLASS()
class COMPOSURE_API ACompositingElement : public AActor
{
	GENERATED_BODY()
};
