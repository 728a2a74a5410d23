// ULevelEditorViewportSettings: the level editor's viewport preferences, saved per user and
// project; only the setting the plug-in changes.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "LevelEditorViewportSettings.generated.h"

UCLASS(config = EditorPerProjectUserSettings)
class UNREALED_API ULevelEditorViewportSettings : public UObject
{
	GENERATED_BODY()

public:
	// "Preview Selected Cameras": a selected camera's view shows in an inset of the viewport.
	UPROPERTY(config, EditAnywhere, Category = "LookAndFeel")
	bool bPreviewSelectedCameras = true;
};
