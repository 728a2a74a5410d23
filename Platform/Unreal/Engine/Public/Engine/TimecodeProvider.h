// UTimecodeProvider: the base of the engine's timecode sources.
#pragma once

#include "Misc/Timecode.h"
#include "UObject/Object.h"

#include "TimecodeProvider.generated.h"

UCLASS(abstract)
class ENGINE_API UTimecodeProvider : public UObject
{
	GENERATED_BODY()

public:
	virtual FTimecode GetTimecode() const { return FTimecode(); }
};
