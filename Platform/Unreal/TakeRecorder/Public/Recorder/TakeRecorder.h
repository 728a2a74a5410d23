// UTakeRecorder: one take being recorded into its level sequence.
#pragma once

#include "LevelSequence.h"
#include "UObject/Object.h"

#include "TakeRecorder.generated.h"

UCLASS()
class TAKERECORDER_API UTakeRecorder : public UObject
{
	GENERATED_BODY()

public:
	ULevelSequence* GetSequence() const { return Sequence; }

private:
	friend class UTakeRecorderPanel;

	UPROPERTY()
	ULevelSequence* Sequence = nullptr;
};
