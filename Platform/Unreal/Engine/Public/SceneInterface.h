// FSceneInterface: the renderer's side of a world, what scene captures draw.
#pragma once

#include "CoreMinimal.h"

class UWorld;

class ENGINE_API FSceneInterface
{
public:
	explicit FSceneInterface(UWorld* InWorld) : World(InWorld) {}
	virtual ~FSceneInterface() = default;

	UWorld* GetWorld() const { return World; }

private:
	UWorld* World;
};
