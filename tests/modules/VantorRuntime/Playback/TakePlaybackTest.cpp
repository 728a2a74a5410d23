/*
 * Checks how a recorded take is reviewed: the range and playhead it gets, the time, timecode and
 * pose shown for a frame, and what playing, pausing and jumping pass on to the core. A typical
 * test sets the rate, records a take, opens it with Review and only then moves the playhead. The
 * session's side is read through Playback(), the core's through the REV_ calls and
 * CorePlaybackState(), and several tests compare the two. The app's timecode is global state, so
 * the tests that set it put it back to the default.
 */
#include "PlaybackSession.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "Misc/App.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/MainApi.h"

using namespace Tessaly::API;

namespace
{
	class FTakePlayback : public FPlaybackSession
	{
	};

	// The range keeps its fraction of a frame: 10 s at 24000/1001 is 10 * 24000 / 1001 = 239.76
	// frames. Cut down to frame 239, the end would lie at about 9.97 s and no longer match the
	// take's duration.
	TEST_F(FTakePlayback, ADisplayedTakesRangeEndsAtItsDurationAndAJumpPastItEndsThere)
	{
		SetTakeRate(24000, 1001);
		const uint32 Take = RecordTake(10.0);
		ASSERT_NE(Take, 0u);
		Review(Take);
		ASSERT_EQ(Playback().GetPlaybackMode(), FVantorPlayback::EMode::Review);
		ASSERT_NE(Playback().GetSequencer(), nullptr);
		const double Duration = REV_GetDuration(static_cast<int32>(Take));
		EXPECT_EQ(Duration, 10.0);

		const TRange<FFrameTime> Range = Playback().GetCurrentRange(true);
		EXPECT_EQ(Range.GetLowerBoundValue(), FFrameTime(0));
		EXPECT_EQ(Range.GetUpperBoundValue().FrameNumber.Value, 239);
		EXPECT_NEAR(Range.GetUpperBoundValue().GetSubFrame(), 0.76, 0.001);
		EXPECT_EQ(Playback().GetPlayheadPosition(), EPlayheadPosition::AtStart);

		// Frame 300 lies past 239.76, so the playhead is held at the exact upper bound, fraction
		// included.
		Playback().JumpToFrameTime(FFrameTime(300));
		Frame->Run(0.016f);
		EXPECT_EQ(Playback().GetCurrentFrameTime(), Range.GetUpperBoundValue());
		EXPECT_EQ(Playback().GetPlayheadPosition(), EPlayheadPosition::AtEnd);
		EXPECT_EQ(Playback().GetCurrentReviewTime(), Duration);

		// Frame 239 is still 0.76 of a frame short of the end, so it counts as InRange; comparing
		// whole frame numbers alone would call it AtEnd.
		Playback().JumpToFrameTime(FFrameTime(239));
		EXPECT_EQ(Playback().GetPlayheadPosition(), EPlayheadPosition::InRange);
		Playback().JumpToStart();
		EXPECT_EQ(Playback().GetPlayheadPosition(), EPlayheadPosition::AtStart);
	}

	// Frame 12.5 after the start would be 0.5 s at 25 fps, but the position is kept as a whole
	// frame: the half goes up to frame 13, and 13 / 25 = 0.52 s.
	TEST_F(FTakePlayback, AStoredPositionIsAWholeFrameAfterTheReviewStart)
	{
		SetTakeRate(25, 1);
		Frame->Run(0.5f);
		const uint32 Take = RecordTake(2.0);
		Review(Take);
		const FFrameTime Start = Playback().GetReviewStartFrameTime();
		// The position is set in the sequence's own frames, so the review start has to be added to
		// the offset within the take.
		Playback().SetCurrentFrameTime(Start + FFrameTime(FFrameNumber(12), 0.5f));
		EXPECT_DOUBLE_EQ(Playback().GetCurrentReviewTime(), 0.52);
	}

	// The take starts at 00:00:59:28 in drop-frame format, yet its review counts on without
	// dropping. Two frames later is therefore 00:01:00:00, where a drop-frame count would skip to
	// frame 02 of that minute.
	TEST_F(FTakePlayback, TheReviewTimecodeCountsWholeFramesFromTheTakesStartWithoutDropFrames)
	{
		SetTakeRate(30000, 1001);
		FApp::SetTimecode(FTimecode(0, 0, 59, 28, true));
		const uint32 Take = RecordTake(1.0);
		Review(Take);
		Tessaly::Timecode Start;
		ASSERT_TRUE(REC_GetStartingTimecode(static_cast<int32>(Take), &Start));
		ASSERT_EQ(Start.Seconds, 59);
		ASSERT_EQ(Start.Frames, 28);
		ASSERT_TRUE(Start.DropFrameFormat);
		// 0.07 s at 30000/1001 is about 2.1 frames, of which the timecode counts the 2 whole ones,
		// while the review time keeps the full 0.07.
		Playback().JumpToTime(0.07);
		ASSERT_DOUBLE_EQ(Playback().GetCurrentReviewTime(), 0.07);
		const FVantorTimecode Timecode = Playback().GetCurrentReviewTimeTimecode();
		EXPECT_EQ(Timecode.Hours, 0);
		EXPECT_EQ(Timecode.Minutes, 1);
		EXPECT_EQ(Timecode.Seconds, 0);
		EXPECT_EQ(Timecode.Frames, 0);
		EXPECT_FALSE(Timecode.bDropFrameFormat);
		FApp::SetTimecode(FTimecode());
	}

	// The rate as a fraction, so that 24000/1001 reaches the tests exactly and not as a rounded
	// decimal.
	struct FTakeRate
	{
		int32 Numerator;
		int32 Denominator;
	};

	// The session is already a gtest fixture, so only WithParamInterface is added; TestWithParam
	// would bring in a second testing::Test base.
	class FTakePlaybackAtRate : public FPlaybackSession, public testing::WithParamInterface<FTakeRate>
	{
	};

	// Every frame of a 10-second take that starts at 01:00:00:00.
	TEST_P(FTakePlaybackAtRate, AJumpToAFrameGivesThatFramesTimeTimecodeAndSeconds)
	{
		const FTakeRate Rate = GetParam();
		SetTakeRate(Rate.Numerator, Rate.Denominator);
		FApp::SetTimecode(FTimecode(1, 0, 0, 0, false));
		const uint32 Take = RecordTake(10.0);
		// Cleared before the review, so the hour seen in the timecodes below comes from the take
		// and not from the app's present timecode.
		FApp::SetTimecode(FTimecode());
		Review(Take);
		const FFrameRate FrameRate(Rate.Numerator, Rate.Denominator);
		// Non-drop timecode counts by the rounded-up rate: one hour is 3600 * 24 = 86400 frames at
		// 24000/1001 and 3600 * 25 = 90000 at 25 fps.
		const int32 StartFrame = FTimecode(1, 0, 0, 0, false).ToFrameNumber(FrameRate).Value;
		const int32 Frames = Playback().GetCurrentRange(true).GetUpperBoundValue().FrameNumber.Value;
		// Keeps the loop from passing on an empty or cut-off range; the slowest rate in the list
		// still gives 239.
		ASSERT_GT(Frames, 200);
		for (int32 K = 0; K < Frames; ++K)
		{
			Playback().JumpToFrameTime(FFrameTime(K));
			ASSERT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(K)) << K;
			const FTimecode Expected = FTimecode::FromFrameNumber(FFrameNumber(StartFrame + K), FrameRate, false);
			const FVantorTimecode Shown = Playback().GetCurrentReviewTimeTimecode();
			ASSERT_EQ(FTimecode(Shown.Hours, Shown.Minutes, Shown.Seconds, Shown.Frames, false), Expected) << K;
			// Seconds follow the true rate, unlike the timecode: frame 24 at 24000/1001 is 24 *
			// 1001 / 24000 = 1.001 s, though its timecode has moved on by exactly one second.
			ASSERT_DOUBLE_EQ(Playback().GetCurrentReviewTime(), double(K) * Rate.Denominator / Rate.Numerator) << K;
		}
	}

	// Every frame of a 10-second take recorded at its rate's step (the editor's float delta), its
	// pose another in each frame: the picture after a jump is that frame's.
	TEST_P(FTakePlaybackAtRate, AJumpToAFrameShowsThatFramesRecordedPose)
	{
		const FTakeRate Rate = GetParam();
		SetTakeRate(Rate.Numerator, Rate.Denominator);
		TArray<FVector> Recorded;
		// The step is narrowed to float on purpose, so the recorded frame times carry float
		// rounding and a jump must still find the right frame.
		const uint32 Take = RecordMovingTake(10.0, static_cast<float>(double(Rate.Denominator) / Rate.Numerator), Recorded);
		Review(Take);
		ASSERT_EQ(REV_GetNumFrames(static_cast<int32>(Take)), Recorded.Num());
		// Neighbouring poses must lie much further apart than the tolerance of 1.0 used below, or
		// the pose of the frame before or after could pass as well.
		ASSERT_GT(FVector::Dist(Recorded[0], Recorded[1]), 100.0) << "the camera moved between frames";
		const AVantorVirtualCameraActor* Camera = Behaviour().GetVantorCameraActor();
		ASSERT_NE(Camera, nullptr);
		for (int32 K = 0; K < Recorded.Num(); ++K)
		{
			Playback().JumpToFrameTime(FFrameTime(K));
			// As the editor's frame does after the jump.
			Behaviour().SetCameraState();
			// Within a thousandth of a frame's move.
			ASSERT_TRUE(Camera->GetActorLocation().Equals(Recorded[K], 1.0)) << K << ": " << TCHAR_TO_UTF8(*Camera->GetActorLocation().ToString()) << " for " << TCHAR_TO_UTF8(*Recorded[K].ToString());
		}
	}

	// Each rate runs both parameterised tests above; the list mixes whole rates with fractional
	// ones over 1001.
	INSTANTIATE_TEST_SUITE_P(CrewRates, FTakePlaybackAtRate,
		testing::Values(FTakeRate{24000, 1001}, FTakeRate{25, 1}, FTakeRate{30000, 1001}, FTakeRate{30, 1}, FTakeRate{60000, 1001}));

	TEST_F(FTakePlayback, TheReviewTimecodeOfATakeOverMidnightGoesOnFromMidnight)
	{
		// Frame 24 of this take is midnight, so frame 48 is one second into the new day and frame
		// 23 is the last frame of the old one.
		Review(RecordTakeOverMidnight());
		Playback().JumpToFrameTime(FFrameTime(48));
		const FVantorTimecode Shown = Playback().GetCurrentReviewTimeTimecode();
		EXPECT_EQ(FTimecode(Shown.Hours, Shown.Minutes, Shown.Seconds, Shown.Frames, false), FTimecode(0, 0, 1, 0, false));
		Playback().JumpToFrameTime(FFrameTime(23));
		const FVantorTimecode BeforeMidnight = Playback().GetCurrentReviewTimeTimecode();
		EXPECT_EQ(FTimecode(BeforeMidnight.Hours, BeforeMidnight.Minutes, BeforeMidnight.Seconds, BeforeMidnight.Frames, false), FTimecode(23, 59, 59, 23, false));
	}

	TEST_F(FTakePlayback, OnlyPlayForwardAndPausesAreReportedToTheCore)
	{
		Frame->Run(0.016f);
		ASSERT_EQ(Playback().GetPlaybackMode(), FVantorPlayback::EMode::Master);
		ASSERT_NE(Playback().GetSequencer(), nullptr);
		REV_SetPlaybackState(1);
		Playback().PlayReverse();
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Backwards);
		EXPECT_EQ(CorePlaybackState(), 1);
		Playback().PlayForward();
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Forward);
		EXPECT_EQ(CorePlaybackState(), 0);
		Playback().Pause();
		EXPECT_EQ(CorePlaybackState(), 2);
		EXPECT_EQ(Playback().GetSequencer()->GetPlaybackStatus(), EMovieScenePlayerStatus::Stopped);
		// Moves the core away from the paused state 2, so the 2 read after the jump must have been
		// reported by the jump itself.
		REV_SetPlaybackState(0);
		Playback().JumpToTime(1.0);
		EXPECT_EQ(CorePlaybackState(), 2);
	}

	// Playing on from the end would have nothing left to play, so PlayForward goes back to 0
	// first, and does so within the call: no frame runs before the time is read.
	TEST_F(FTakePlayback, PlayingATakeAtItsEndRewindsItFirst)
	{
		const uint32 Take = RecordTake(1.0);
		Review(Take);
		Playback().JumpToEnd();
		Frame->Run(0.016f);
		ASSERT_EQ(Playback().GetCurrentReviewTime(), REV_GetDuration(static_cast<int32>(Take)));
		Playback().PlayForward();
		EXPECT_EQ(Playback().GetCurrentReviewTime(), 0.0);
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Forward);
		EXPECT_FLOAT_EQ(Playback().GetSequencer()->GetPlaybackSpeed(), 1.0f);
	}

	TEST_F(FTakePlayback, SwitchingTheDisplayedTakeJumpsToItsStartAndPauses)
	{
		const uint32 First = RecordTake(1.0);
		const uint32 Second = RecordTake(1.0);
		Review(First);
		Playback().PlayForward();
		Frame->Run(0.1f);
		Frame->Run(0.1f);
		ASSERT_GT(Playback().GetCurrentReviewTime(), 0.0);
		// The core's reviewed recording is changed first and the selection change is announced
		// after it; the frame that follows lets the playback settle on the new take.
		Tessaly::API::REV_SetReviewRecordingID(static_cast<int32>(Second));
		ASSERT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({FVantorIdentifier{Second}}, false));
		Frame->Run(0.016f);
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Paused);
		EXPECT_EQ(Playback().GetCurrentReviewTime(), 0.0);
		EXPECT_EQ(CorePlaybackState(), 2);
	}

	// The core is given the played time, the reviewed take and its review time each frame, so its
	// review follows the Sequencer.
	TEST_F(FTakePlayback, TheCoresReviewFollowsATakePlayedInTheSequencer)
	{
		const uint32 Take = RecordTake(2.0);
		Review(Take);
		Playback().PlayForward();
		for (int32 Index = 0; Index < 5; ++Index) Frame->Run(0.1f);
		const double ReviewTime = Playback().GetCurrentReviewTime();
		EXPECT_NEAR(ReviewTime, 0.5, 0.05);
		Tessaly::AnimationState Expected;
		double ExpectedSample = 0.0;
		ASSERT_TRUE(REV_GetAnimationState(static_cast<int32>(Take), &Expected, &ExpectedSample, ReviewTime));
		// The played time handed to the core is the take's sample time in the master sequence.
		const double Played = Playback().Update(0.0);
		// Five steps of 0.1 s put the review near 0.5 s. The played position may differ from the
		// core's sample time by up to a thirtieth of a second, so this comparison is loose.
		EXPECT_NEAR(Played, ExpectedSample, 1.0 / 30.0);
		Tessaly::AnimationState Reviewed;
		double Sample = 0.0;
		ASSERT_TRUE(REV_GetReviewState(&Reviewed, &Sample, ReviewTime));
		EXPECT_DOUBLE_EQ(Sample, ExpectedSample);
	}

	// A take without a sequence plays on the review clock alone and pauses on its end.
	TEST_F(FTakePlayback, ATakeWithoutASequencePlaysOnTheReviewClockAndPausesOnItsEnd)
	{
		// Empty sequence settings have to be in place before recording, because the take is to be
		// made without a sequence.
		Tessaly::MasterSequenceSettings None;
		ASSERT_TRUE(REC_SetMasterSequenceSequenceSettings(&None));
		const uint32 Take = RecordTake(1.0);
		Review(Take);
		ASSERT_EQ(UVantorFunctions::GetReviewMasterSequence(), nullptr);
		Playback().PlayForward();
		Frame->Run(0.25f);
		EXPECT_DOUBLE_EQ(Playback().GetCurrentReviewTime(), 0.25);
		EXPECT_TRUE(Playback().IsPlaying());
		// Four more steps bring the total to 1.25 s, past the 1 s take, so the clock must stop on
		// the duration and not run over it.
		for (int32 Index = 0; Index < 4; ++Index) Frame->Run(0.25f);
		EXPECT_EQ(Playback().GetCurrentReviewTime(), REV_GetDuration(static_cast<int32>(Take)));
		EXPECT_FALSE(Playback().IsPlaying());
		EXPECT_EQ(CorePlaybackState(), 2);
		// Nothing is played, so the core is handed time 0.
		EXPECT_EQ(Playback().Update(0.0), 0.0);
	}

	// No plug-in viewport listens to switch additive mode: the refusal leaves the take's review
	// where it was, still playing, and the core out of its additive preview.
	TEST_F(FTakePlayback, ARefusedAdditiveModeLeavesTheReviewAndTheCoresPreviewAsTheyWere)
	{
		const uint32 Take = RecordTake(2.0);
		Review(Take);
		Playback().JumpToTime(0.5);
		Playback().PlayForward();
		// The refusal depends on nobody being bound to this delegate; with a listener the call
		// below could take another path.
		ASSERT_FALSE(FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.IsBound());
		ASSERT_FALSE(MAIN_GetAdditiveRecordingInPreview());

		EXPECT_FALSE(UVantorFunctions::SetAdditiveRecordingMode(true));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Additive recording mode was not enabled: no Vantor viewport is open to switch it.")));
		EXPECT_FALSE(MAIN_GetAdditiveRecordingInPreview());
		// No frame has run since PlayForward, so the time is still exactly the 0.5 jumped to.
		EXPECT_DOUBLE_EQ(Playback().GetCurrentReviewTime(), 0.5);
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Forward);
		EXPECT_FALSE(UVantorFunctions::IsAdditiveRecordingMode());
	}

	TEST_F(FTakePlayback, TheSequenceTimeGettersRefuseTheWrongModeWithAnError)
	{
		const struct
		{
			bool bReview;
			double (FVantorPlayback::*Getter)() const;
			const TCHAR* Error;
		} Cases[] = {
			{true, &FVantorPlayback::GetMasterSequenceTimeSeconds, TEXT("Querying mastersequence time while not controlling a mastersequence! Returns 0!")},
			{false, &FVantorPlayback::GetReviewMasterSequenceTime, TEXT("Querying review mastersequence time while not reviewing! Returns 0!")},
		};
		const uint32 Take = RecordTake(1.0);
		// The master sequence case has to stay last: the check after the loop reads the position
		// that its mode and jump leave behind.
		for (const auto& Case : Cases)
		{
			// An empty selection ends the review and brings back the master sequence.
			if (Case.bReview) Review(Take);
			else Behaviour().ReviewTools.NotifySelectionChange({}, false);
			Frame->Run(0.016f);
			Playback().JumpToTime(0.5);
			// Made for each case just before the getter runs, so the message is looked for in a
			// capture of that case's own.
			FLogCapture Errors;
			EXPECT_EQ((Playback().*Case.Getter)(), 0.0);
			EXPECT_TRUE(Errors.Contains(TEXT("VantorLog"), ELogVerbosity::Error, Case.Error)) << TCHAR_TO_UTF8(Case.Error);
		}
		// In their own modes they read the played sequence's position.
		EXPECT_NEAR(Playback().GetMasterSequenceTimeSeconds(), 0.5, 1e-9);
		Review(Take);
		Playback().JumpToTime(0.5);
		Frame->Run(0.0f);
		EXPECT_GT(Playback().GetReviewMasterSequenceTime(), 0.0);
	}
}
