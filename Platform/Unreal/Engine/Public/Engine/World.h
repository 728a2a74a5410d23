// UWorld: a level and what lives in it. A world is the object of its own package, so its path
// name is "/Package/Path.Name".
#pragma once

#include "Engine/EngineTypes.h"
#include "UObject/Object.h"

#include "World.generated.h"

UCLASS()
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	// A new world named after the last segment of PackageName, in that package (made if needed).
	static UWorld* CreateWorld(EWorldType::Type InWorldType, const FString& PackageName);
	// Marks the world and its package as garbage.
	void DestroyWorld();

	EWorldType::Type WorldType = EWorldType::None;
};
