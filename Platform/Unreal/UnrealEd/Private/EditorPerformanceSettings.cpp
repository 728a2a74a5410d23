#include "Editor/EditorPerformanceSettings.h"

#include "UObject/UnrealType.h"

void UEditorPerformanceSettings::PostEditChange()
{
	FPropertyChangedEvent PropertyChangedEvent(nullptr);
	PostEditChangeProperty(PropertyChangedEvent);
}
