/*
 * Checks the bounds rules of ranges and the state a level sequence has after Initialize: its movie
 * scene, rates, dirtying of the package and visibility to object iteration.
 */
#include "LevelSequence.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

namespace
{
	TEST(Range, BoundsAreInclusiveExclusiveOrOpen)
	{
		const TRange<int32> Range(2, 5);
		EXPECT_FALSE(Range.Contains(1));
		EXPECT_TRUE(Range.Contains(2));
		EXPECT_TRUE(Range.Contains(4));
		EXPECT_FALSE(Range.Contains(5));
		// The two-value constructor above makes [2, 5); explicit bounds can leave one side open
		// and include the other.
		const TRange<int32> Open(TRangeBound<int32>::Open(), TRangeBound<int32>::Inclusive(5));
		EXPECT_TRUE(Open.Contains(-1000));
		EXPECT_TRUE(Open.Contains(5));
		EXPECT_FALSE(Open.HasLowerBound());
		EXPECT_TRUE(TRange<int32>(2, 5) == Range);
	}

	TEST(LevelSequence, ANewSequencesMovieSceneShows30AndTicks24000)
	{
		UPackage* Package = CreatePackage(TEXT("/Game/StandIn/Shot"));
		ULevelSequence* Sequence = NewObject<ULevelSequence>(Package, TEXT("Shot"));
		EXPECT_EQ(Sequence->GetMovieScene(), nullptr);
		Sequence->Initialize();
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		ASSERT_NE(MovieScene, nullptr);
		EXPECT_EQ(MovieScene->GetOuter(), Sequence);
		EXPECT_EQ(MovieScene->GetDisplayRate(), FFrameRate(30, 1));
		EXPECT_EQ(MovieScene->GetTickResolution(), FFrameRate(24000, 1));

		// Cleared first, so the dirty flag seen below can only come from SetPlaybackRange.
		Package->SetDirtyFlag(false);
		// The second argument is a length: 0 plus 800 gives an exclusive end of 800, making 799
		// the last frame inside.
		MovieScene->SetPlaybackRange(FFrameNumber(0), 800);
		EXPECT_TRUE(Package->IsDirty());
		EXPECT_EQ(MovieScene->GetPlaybackRange().GetUpperBoundValue().Value, 800);
		EXPECT_TRUE(MovieScene->GetPlaybackRange().GetUpperBound().IsExclusive());

		bool bIterated = false;
		for (TObjectIterator<ULevelSequence> It; It; ++It) bIterated |= *It == Sequence;
		EXPECT_TRUE(bIterated);
		Sequence->MarkAsGarbage();
		CollectGarbage();
	}
}
