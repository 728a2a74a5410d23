// MovieSceneHelpers: what tracks share about their sections' order and time.
#pragma once

#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Misc/FrameNumber.h"

class UMovieSceneSection;

namespace MovieSceneHelpers
{
	// The section whose range holds the time (the first one found), else the nearest one before
	// it, else the nearest one after; null only without sections. A row index of INDEX_NONE
	// takes every row.
	MOVIESCENE_API UMovieSceneSection* FindNearestSectionAtTime(TArrayView<UMovieSceneSection* const> Sections, FFrameNumber Time, int32 RowIndex = INDEX_NONE);
	// Sorts by start (an open start first), keeping the order of equal starts.
	MOVIESCENE_API void SortConsecutiveSections(TArray<UMovieSceneSection*>& Sections);
}
