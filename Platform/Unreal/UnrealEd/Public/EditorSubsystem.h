// UEditorSubsystem: the base of the editor's subsystems, one of each class per editor engine.
#pragma once

#include "UObject/Object.h"

#include "EditorSubsystem.generated.h"

UCLASS(abstract)
class UNREALED_API UEditorSubsystem : public UObject
{
	GENERATED_BODY()
};
