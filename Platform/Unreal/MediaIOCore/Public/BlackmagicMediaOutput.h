// UBlackmagicMediaOutput: one output of a Blackmagic card.
#pragma once

#include "MediaIOCoreDefinitions.h"
#include "MediaOutput.h"

#include "BlackmagicMediaOutput.generated.h"

UCLASS(BlueprintType)
class MEDIAIOCORE_API UBlackmagicMediaOutput : public UMediaOutput
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FMediaIOConfiguration OutputConfiguration;
};
