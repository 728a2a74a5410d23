// UEditorUtilityWidgetBlueprint: the asset of an editor utility widget.
#pragma once

#include "WidgetBlueprint.h"

#include "EditorUtilityWidgetBlueprint.generated.h"

UCLASS()
class UMG_API UEditorUtilityWidgetBlueprint : public UWidgetBlueprint
{
	GENERATED_BODY()
};
