/*
 * Keeps a section's frame range and its keys in step. Ranges may be open or closed at either end,
 * and a closed end may include or exclude its frame, so the code here treats each case apart. The
 * float section's constructors register FloatCurve with the channel proxy, and MoveSection later
 * reaches the keys through that proxy.
 */
#include "MovieSceneSection.h"
#include "Sections/MovieSceneFloatSection.h"

void UMovieSceneSection::ExpandToFrame(FFrameNumber Frame)
{
	const TRange<FFrameNumber> Range = GetRange();
	const TRangeBound<FFrameNumber>& Lower = Range.GetLowerBound();
	const TRangeBound<FFrameNumber>& Upper = Range.GetUpperBound();
	// Two closed ends hold no frame when they cross or meet with one exclusive: [10, 10) is empty,
	// [10, 10] holds frame 10.
	const bool bEmpty = Lower.IsClosed() && Upper.IsClosed() &&
		(Upper.GetValue() < Lower.GetValue() || (Upper.GetValue() == Lower.GetValue() && (Lower.IsExclusive() || Upper.IsExclusive())));
	if (bEmpty)
	{
		// The old ends are dropped, since stretching an empty [10, 10) to frame 20 would give [10,
		// 20] instead of [20, 20].
		SetRange(TRange<FFrameNumber>(TRangeBound<FFrameNumber>::Inclusive(Frame), TRangeBound<FFrameNumber>::Inclusive(Frame)));
		return;
	}
	TRangeBound<FFrameNumber> NewLower = Lower;
	TRangeBound<FFrameNumber> NewUpper = Upper;
	// An exclusive end on the frame itself must turn inclusive: (10, 20) expanded to 10 becomes
	// [10, 20).
	if (Lower.IsClosed() && (Frame < Lower.GetValue() || (Frame == Lower.GetValue() && Lower.IsExclusive()))) NewLower = TRangeBound<FFrameNumber>::Inclusive(Frame);
	// The hull with [Frame, Frame]: the frame itself becomes the closed upper end.
	if (Upper.IsClosed() && (Upper.GetValue() < Frame || (Frame == Upper.GetValue() && Upper.IsExclusive()))) NewUpper = TRangeBound<FFrameNumber>::Inclusive(Frame);
	SetRange(TRange<FFrameNumber>(NewLower, NewUpper));
}

FFrameNumber UMovieSceneSection::GetInclusiveStartFrame() const
{
	const TRangeBound<FFrameNumber> Lower = GetRange().GetLowerBound();
	// Needs a closed lower end. An exclusive start at 10 gives 11.
	return Lower.IsInclusive() ? Lower.GetValue() : FFrameNumber(Lower.GetValue().Value + 1);
}

FFrameNumber UMovieSceneSection::GetExclusiveEndFrame() const
{
	const TRangeBound<FFrameNumber> Upper = GetRange().GetUpperBound();
	// Needs a closed upper end. An inclusive end at 20 gives 21, so end minus start counts the
	// frames.
	return Upper.IsExclusive() ? Upper.GetValue() : FFrameNumber(Upper.GetValue().Value + 1);
}

UMovieSceneFloatSection::UMovieSceneFloatSection()
{
	FMovieSceneChannelProxyData Channels;
	Channels.Add(FloatCurve);
	ChannelProxy = MakeShared<FMovieSceneChannelProxy>(MoveTemp(Channels));
}

UMovieSceneFloatSection::UMovieSceneFloatSection(const FObjectInitializer& ObjectInitializer) : UMovieSceneSection(ObjectInitializer)
{
	FMovieSceneChannelProxyData Channels;
	Channels.Add(FloatCurve);
	ChannelProxy = MakeShared<FMovieSceneChannelProxy>(MoveTemp(Channels));
}

namespace
{
	TRangeBound<FFrameNumber> ShiftedBound(const TRangeBound<FFrameNumber>& Bound, FFrameNumber DeltaTime)
	{
		if (Bound.IsOpen()) return Bound;
		const FFrameNumber Moved = Bound.GetValue() + DeltaTime;
		return Bound.IsInclusive() ? TRangeBound<FFrameNumber>::Inclusive(Moved) : TRangeBound<FFrameNumber>::Exclusive(Moved);
	}
}

void UMovieSceneSection::MoveSection(FFrameNumber DeltaTime)
{
	// A locked section keeps both its range and its keys.
	if (!TryModify()) return;
	const TRange<FFrameNumber> Range = GetRange();
	SetRange(TRange<FFrameNumber>(ShiftedBound(Range.GetLowerBound(), DeltaTime), ShiftedBound(Range.GetUpperBound(), DeltaTime)));
	GetChannelProxy().OffsetAllChannels(DeltaTime);
}
