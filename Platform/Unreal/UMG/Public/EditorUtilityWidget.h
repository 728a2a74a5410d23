// UEditorUtilityWidget: a user widget that runs in the editor.
#pragma once

#include "Blueprint/UserWidget.h"

#include "EditorUtilityWidget.generated.h"

UCLASS(Abstract)
class UMG_API UEditorUtilityWidget : public UUserWidget
{
	GENERATED_BODY()
};
