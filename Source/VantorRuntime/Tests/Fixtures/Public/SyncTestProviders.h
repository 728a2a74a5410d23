// A studio's own AJA timecode provider class, derived from the card's.
#pragma once

#include "AjaTimecodeProvider.h"

#include "SyncTestProviders.generated.h"

UCLASS()
class UStudioAjaTimecodeProvider : public UAjaTimecodeProvider
{
	GENERATED_BODY()
};
