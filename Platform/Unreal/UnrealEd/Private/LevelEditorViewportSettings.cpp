#include "Settings/LevelEditorViewportSettings.h"

#include "UObject/UnrealType.h"

void ULevelEditorViewportSettings::PostEditChange()
{
	FPropertyChangedEvent PropertyChangedEvent(nullptr);
	PostEditChangeProperty(PropertyChangedEvent);
}
