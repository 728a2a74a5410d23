// UEditorPerformanceSettings: the editor's performance page, saved per user and project.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "EditorPerformanceSettings.generated.h"

UCLASS(config = EditorPerProjectUserSettings)
class UNREALED_API UEditorPerformanceSettings : public UObject
{
	GENERATED_BODY()

public:
	// "Use Less CPU when in Background".
	UPROPERTY(config, EditAnywhere, Category = "EditorPerformance")
	bool bThrottleCPUWhenNotForeground = true;
};
