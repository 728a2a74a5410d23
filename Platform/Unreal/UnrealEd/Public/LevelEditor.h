// FLevelEditorModule: the level editor, with its map-changed event.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class UWorld;

enum class EMapChangeType : uint8
{
	LoadMap,
	SaveMap,
	NewMap,
	TearDownWorld,
};

class UNREALED_API FLevelEditorModule : public IModuleInterface
{
public:
	using FLevelEditorMapChangedEvent = TMulticastDelegate<void(UWorld*, EMapChangeType)>;

	FLevelEditorMapChangedEvent& OnMapChanged() { return MapChangedEvent; }

private:
	FLevelEditorMapChangedEvent MapChangedEvent;
};
