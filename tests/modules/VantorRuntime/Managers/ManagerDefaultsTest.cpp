/*
 * Pins the state that the export, playback, review, snapshot and sync managers have straight after
 * construction. The managers are plain objects made on the stack, so a case needs no fixture and
 * passes nothing on to the next. The first and last cases only read const objects; the middle one
 * flips the two filters and checks that they flip back.
 */
#include "EnginePrinters.h"
#include "Export/ExportSystem.h"
#include "Playback/VantorPlayback.h"
#include "Review/ReviewTools.h"
#include "Snapshots/SnapshotSystem.h"
#include "Sync/VantorSyncManager.h"

#include <gtest/gtest.h>

namespace
{
	TEST(ManagerDefaults, NewManagersStartPausedUnfilteredAndNotExporting)
	{
		const ExportSystem Export;
		EXPECT_FALSE(Export.GetExportingStatus().bIsExporting);
		EXPECT_EQ(Export.GetExportingStatus().RecordingId.Identifier, 0u);

		const FVantorPlayback Playback;
		EXPECT_EQ(Playback.GetPlaybackState(), EPlaybackState::Paused);
		EXPECT_FALSE(Playback.IsOpeningAssetEditor());
		EXPECT_EQ(Playback.GetCurrentReviewTime(), 0.0);

		const FReviewTools Review;
		EXPECT_FALSE(Review.ShouldFilterRecordings());
		EXPECT_FALSE(Review.ShouldChangeMap());
		EXPECT_FALSE(Review.IsFLChanged());

		const FSnapshotSystem Snapshots;
		EXPECT_FALSE(Snapshots.IsFilteringSnapshots());
	}

	TEST(ManagerDefaults, FiltersToggle)
	{
		FReviewTools Review;
		Review.ToggleRecordingsFilter();
		EXPECT_TRUE(Review.ShouldFilterRecordings());
		Review.ToggleRecordingsFilter();
		EXPECT_FALSE(Review.ShouldFilterRecordings());

		FSnapshotSystem Snapshots;
		Snapshots.ToggleFilter();
		EXPECT_TRUE(Snapshots.IsFilteringSnapshots());
		// The copy carries the filter state over, then goes its own way: turning it off there must
		// leave the original on, so the flag is held by value and not shared.
		FSnapshotSystem Copy = Snapshots;
		Copy.ToggleFilter();
		EXPECT_FALSE(Copy.IsFilteringSnapshots());
		EXPECT_TRUE(Snapshots.IsFilteringSnapshots());
	}

	TEST(ManagerDefaults, TheSyncManagerStartsClosedWithoutProvidersAndTheDefaultPreset)
	{
		const FVantorSyncManager Sync;
		EXPECT_EQ(Sync.GetTimecodeState(), ETimecodeProviderSynchronizationState::Closed);
		EXPECT_EQ(Sync.GetTimestepState(), ECustomTimeStepSynchronizationState::Closed);
		EXPECT_EQ(Sync.GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::Invalid);
		EXPECT_EQ(Sync.GetTimestepAutodetectStatus(), EAutodetectSyncStatus::Invalid);
		EXPECT_EQ(Sync.GetCurrentTimestepProvider(), nullptr);
		EXPECT_EQ(Sync.GetTimecodeProviderClass(), nullptr);
		EXPECT_EQ(Sync.GetTimestepProviderClass(), nullptr);
		EXPECT_EQ(Sync.GetTimecodeProviderName().ToString(), FString(TEXT("Undefined <Default Engine Settings>")));
		EXPECT_EQ(Sync.GetTimestepProviderName().ToString(), FString(TEXT("Undefined <Default Engine Settings>")));
		EXPECT_FALSE(Sync.IsUsingVantorMediaProfile());
		EXPECT_EQ(Sync.PreviousTimestepClass, nullptr);
		EXPECT_EQ(Sync.PreviousTimestepFrameRate.Name, FString(TEXT("30")));
		EXPECT_EQ(Sync.PreviousTimestepFrameRate.Numerator, 30000);
		EXPECT_EQ(Sync.PreviousTimestepFrameRate.Denominator, 1000);
		// Value is not the quotient of the pair above: 30000 / 1000 is exactly 30, while
		// 30.000002f is the next float up. The comparison is exact, so recomputing Value from the
		// pair would fail here.
		EXPECT_EQ(Sync.PreviousTimestepFrameRate.Value, 30.000002f);
	}
}
