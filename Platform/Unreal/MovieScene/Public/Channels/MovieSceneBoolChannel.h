// FMovieSceneBoolChannel: a bool channel. Only its default is kept: nothing here keys one, so
// the default stands for the whole section.
#pragma once

#include "Misc/FrameTime.h"
#include "Misc/Optional.h"
#include "UObject/ObjectMacros.h"

#include "MovieSceneBoolChannel.generated.h"

USTRUCT()
struct MOVIESCENE_API FMovieSceneBoolChannel
{
	GENERATED_BODY()

	int32 GetNumKeys() const { return 0; }
	void SetDefault(bool bValue)
	{
		DefaultValue = bValue;
		bHasDefaultValue = true;
	}
	TOptional<bool> GetDefault() const { return bHasDefaultValue ? TOptional<bool>(DefaultValue) : TOptional<bool>(); }
	void RemoveDefault() { bHasDefaultValue = false; }
	// The default at every time; false without one.
	bool Evaluate(FFrameTime, bool& bOutValue) const
	{
		if (!bHasDefaultValue) return false;
		bOutValue = DefaultValue;
		return true;
	}

	UPROPERTY()
	bool DefaultValue = false;
	UPROPERTY()
	bool bHasDefaultValue = false;
};
