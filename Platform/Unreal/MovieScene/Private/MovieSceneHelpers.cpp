/*
 * Finds and orders sections on a timeline. The search measures a signed frame distance to each
 * section: a section containing the time wins at once, otherwise the closest one that has ended is
 * preferred to any still to come. The built-in component types are one shared object, made on
 * first use.
 */
#include "MovieSceneHelpers.h"

#include "EntitySystem/BuiltInComponentTypes.h"
#include "MovieSceneSection.h"

namespace
{
	// The frame distance from the section's range to the time: 0 inside, negative before it.
	int64 DistanceToSection(const UMovieSceneSection& Section, FFrameNumber Time)
	{
		// For a section over frames 100 to 199, time 90 gives -10 and time 205 gives 205 - 199 =
		// 6. The subtraction is done in int64 so that far-apart frames do not overflow.
		const TRange<FFrameNumber> Range = Section.GetRange();
		if (Range.Contains(Time)) return 0;
		if (Section.HasStartFrame() && Time < Section.GetInclusiveStartFrame()) return int64(Time.Value) - Section.GetInclusiveStartFrame().Value;
		if (Section.HasEndFrame()) return int64(Time.Value) - (Section.GetExclusiveEndFrame().Value - 1);
		return 0;
	}
}

UMovieSceneSection* MovieSceneHelpers::FindNearestSectionAtTime(TArrayView<UMovieSceneSection* const> Sections, FFrameNumber Time, int32 RowIndex)
{
	UMovieSceneSection* Before = nullptr;
	int64 BeforeDistance = 0;
	UMovieSceneSection* After = nullptr;
	int64 AfterDistance = 0;
	for (UMovieSceneSection* Section : Sections)
	{
		if (!Section || (RowIndex != INDEX_NONE && Section->GetRowIndex() != RowIndex)) continue;
		const int64 Distance = DistanceToSection(*Section, Time);
		if (Distance == 0) return Section;
		if (Distance > 0 && (!Before || Distance < BeforeDistance))
		{
			Before = Section;
			BeforeDistance = Distance;
		}
		if (Distance < 0 && (!After || -Distance < AfterDistance))
		{
			After = Section;
			AfterDistance = -Distance;
		}
	}
	// With sections over frames 0 to 49 and 100 to 149, time 98 returns the first, 49 frames back,
	// although the second is only 2 ahead. Null means that no section passed the row filter.
	return Before ? Before : After;
}

void MovieSceneHelpers::SortConsecutiveSections(TArray<UMovieSceneSection*>& Sections)
{
	Sections.StableSort([](const UMovieSceneSection& A, const UMovieSceneSection& B) {
		// A section with an open start sorts first; two such sections compare equal and keep their
		// order.
		if (!A.HasStartFrame() || !B.HasStartFrame()) return !A.HasStartFrame() && B.HasStartFrame();
		return A.GetInclusiveStartFrame() < B.GetInclusiveStartFrame();
	});
}

UE::MovieScene::FBuiltInComponentTypes* UE::MovieScene::FBuiltInComponentTypes::Get()
{
	static FBuiltInComponentTypes Types;
	return &Types;
}
