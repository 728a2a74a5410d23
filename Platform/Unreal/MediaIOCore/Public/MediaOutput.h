// UMediaOutput: where a media capture sends its frames.
#pragma once

#include "UObject/Object.h"

#include "MediaOutput.generated.h"

UCLASS(abstract)
class MEDIAIOCORE_API UMediaOutput : public UObject
{
	GENERATED_BODY()
};
