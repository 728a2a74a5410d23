// FMovieSceneFrameRange: a range of frames as a section or movie scene saves it, each bound
// with its kind (0 open, 1 inclusive, 2 exclusive) and value.
#pragma once

#include "Math/Range.h"
#include "Misc/FrameNumber.h"
#include "UObject/ObjectMacros.h"

#include "MovieSceneFrameMigration.generated.h"

// Flattens a range into plain properties and rebuilds it on request: Set splits both bounds
// through FromBound, and Get joins them through ToBound. The two helpers must agree on the kind
// numbers, or saved ranges change meaning.
USTRUCT()
struct MOVIESCENE_API FMovieSceneFrameRange
{
	GENERATED_BODY()

	FMovieSceneFrameRange() = default;
	explicit FMovieSceneFrameRange(const TRange<FFrameNumber>& Range) { Set(Range); }

	TRange<FFrameNumber> Get() const { return TRange<FFrameNumber>(ToBound(LowerBoundType, LowerBoundValue), ToBound(UpperBoundType, UpperBoundValue)); }
	void Set(const TRange<FFrameNumber>& Range)
	{
		// For example, [10, 20) is stored as kind 1 with value 10 and kind 2 with value 20.
		FromBound(Range.GetLowerBound(), LowerBoundType, LowerBoundValue);
		FromBound(Range.GetUpperBound(), UpperBoundType, UpperBoundValue);
	}

	UPROPERTY()
	uint8 LowerBoundType = 1;
	UPROPERTY()
	FFrameNumber LowerBoundValue;
	UPROPERTY()
	uint8 UpperBoundType = 2;
	UPROPERTY()
	FFrameNumber UpperBoundValue;

private:
	static TRangeBound<FFrameNumber> ToBound(uint8 Type, FFrameNumber Value)
	{
		if (Type == 1) return TRangeBound<FFrameNumber>::Inclusive(Value);
		if (Type == 2) return TRangeBound<FFrameNumber>::Exclusive(Value);
		// Kind 0 and any unknown kind end here, and the value is ignored.
		return TRangeBound<FFrameNumber>::Open();
	}
	static void FromBound(const TRangeBound<FFrameNumber>& Bound, uint8& OutType, FFrameNumber& OutValue)
	{
		OutType = Bound.IsOpen() ? 0 : Bound.IsInclusive() ? 1 : 2;
		// An open bound has no value to read, so 0 is stored.
		OutValue = Bound.IsOpen() ? FFrameNumber(0) : Bound.GetValue();
	}
};
