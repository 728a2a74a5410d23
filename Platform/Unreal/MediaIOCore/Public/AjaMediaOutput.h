// UAjaMediaOutput: one output of a Aja card.
#pragma once

#include "MediaIOCoreDefinitions.h"
#include "MediaOutput.h"

#include "AjaMediaOutput.generated.h"

UCLASS(BlueprintType)
class MEDIAIOCORE_API UAjaMediaOutput : public UMediaOutput
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FMediaIOConfiguration OutputConfiguration;
};
