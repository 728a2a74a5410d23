// Reflected types of the editor module that other modules and Blueprints may use.
#pragma once

#include "CoreMinimal.h"
#include "LevelSequence.h"
#include "UObject/Object.h"

#include "VantorGlobals.generated.h"

// Holds the shot's master sequence for the operator window's details view, which edits it with
// the engine's level-sequence picker.
UCLASS(BlueprintType)
class VANTOR_API ULevelSequenceWrapper : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vantor Master Sequence")
	TObjectPtr<ULevelSequence> SelectedMasterSequence;
};
