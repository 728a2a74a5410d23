/*
 * Drives the playback of a master sequence in an editor session by running frames of a chosen
 * length, then reads back the playhead, the playback state, the Sequencer and the core's settings.
 * Most tests prepare the asset or the settings, call OpenMaster, whose one frame gets the sequence
 * opened, and let further frames move the playhead. Two units of time meet here: the Sequencer
 * counts ticks, 24000 a second, while playback counts display frames, 30 a second unless a test
 * sets another rate. One frame is thus 800 ticks, and tick 24000 is frame 30.
 */
#include "PlaybackSession.h"

#include "TickCountingActor.h"
#include "UObject/Package.h"

using namespace Tessaly::API;

namespace
{
	class FMasterSequencePlayback : public FPlaybackSession
	{
	protected:
		// The master sequence open in its Sequencer, in master mode.
		void OpenMaster()
		{
			// The sequence is opened by an update, not by the fixture's set-up, so a frame has to
			// run before there is a Sequencer. A failed ASSERT below leaves only this helper; the
			// calling test goes on.
			Frame->Run(0.016f);
			ASSERT_EQ(Playback().GetPlaybackMode(), FVantorPlayback::EMode::Master);
			ASSERT_NE(Playback().GetSequencer(), nullptr);
			ASSERT_EQ(Playback().GetSequencer()->GetRootMovieSceneSequence(), Master);
		}

		// Looked up on each call, since closing the sequence or starting a review can change the
		// Sequencer. It dereferences the pointer unchecked, so call it only while a sequence is
		// open.
		ISequencer& Sequencer() { return *Playback().GetSequencer(); }

		// The end time the core's master-sequence settings hold.
		static double CoreMasterEnd()
		{
			Tessaly::MasterSequenceSettings Settings;
			REC_GetMasterSequenceSettings(&Settings);
			return Settings.MasterSequenceEndTime;
		}
	};

	TEST_F(FMasterSequencePlayback, ATakeAtRecordingSpeedTwoRunsTheMasterSequenceAtHalfWallTime)
	{
		// Speed 2 has to play the sequence at 1/2: eight frames of 0.125 s are one second of wall
		// time and 0.5 s of the sequence, give or take one display frame.
		SetRecordingSpeed(2.0f);
		OpenMaster();
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		for (int32 Index = 0; Index < 8; ++Index) Frame->Run(0.125f);
		EXPECT_NEAR(Playback().GetMasterSequenceTimeSeconds(), 0.5, 1.0 / 30.0);
		EXPECT_FLOAT_EQ(Sequencer().GetPlaybackSpeed(), 0.5f);
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Forward);
		// The next update after the take pauses and refreshes the Sequencer's data.
		const uint32 Take = REC_StopRecording();
		Frame->Run(0.125f);
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Paused);
		// Only the last notification is compared, so earlier changes of other types don't matter.
		const TArray<EMovieSceneDataChangeType> Changes = UE::StandIn::GetNotifiedDataChanges(Sequencer());
		ASSERT_FALSE(Changes.IsEmpty());
		EXPECT_EQ(Changes.Last(), EMovieSceneDataChangeType::RefreshAllImmediately);

		// While a take is displayed the Sequencer plays at wall time, either way.
		Review(Take);
		// The recording speed is still 2 here, so a playback speed of 1 shows that it doesn't
		// apply to review.
		Playback().PlayForward();
		EXPECT_FLOAT_EQ(Playback().GetSequencer()->GetPlaybackSpeed(), 1.0f);
		Playback().PlayReverse();
		EXPECT_FLOAT_EQ(Playback().GetSequencer()->GetPlaybackSpeed(), -1.0f);
	}

	TEST_F(FMasterSequencePlayback, PlayingAcrossTheEndWhileRecordingPausesOnItAndStopsTheTake)
	{
		// The second argument is a length in ticks, so the range is one second, [0, 30) in frames.
		Master->GetMovieScene()->SetPlaybackRange(FFrameNumber(0), 24000);
		OpenMaster();
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		// Eight frames of 0.125 s cover the second at normal speed. The limit of twelve leaves
		// some room and ends the loop even if the take never stops.
		for (int32 Index = 0; Index < 12 && REC_IsRecording(); ++Index) Frame->Run(0.125f);
		EXPECT_FALSE(REC_IsRecording());
		// The playhead rests on the exclusive upper bound itself, frame 30, not on the last frame
		// inside the range.
		EXPECT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(30));
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Paused);
		// One more update shows that the pause holds and that the Sequencer's own time, tick
		// 24000, agrees with frame 30.
		Frame->Run(0.125f);
		EXPECT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(30));
		EXPECT_EQ(Sequencer().GetGlobalTime().Time, FFrameTime(24000));
	}

	// A take started on the end is a playback started outside the range: it runs on until the
	// operator stops it.
	TEST_F(FMasterSequencePlayback, ATakeStartedOnTheEndRunsOnUntilStopped)
	{
		Master->GetMovieScene()->SetPlaybackRange(FFrameNumber(0), 24000);
		OpenMaster();
		Playback().JumpToEnd();
		ASSERT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(30));
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		// Two updates of 3.75 frames: the first would already trigger a stop at the bound if one
		// applied.
		Frame->Run(0.125f);
		Frame->Run(0.125f);
		EXPECT_TRUE(REC_IsRecording());
		EXPECT_GT(Playback().GetCurrentFrameTime(), FFrameTime(30));
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Forward);
	}

	// Over [0, 30) frames: a playback started outside the range or on a bound runs on; one
	// started inside stops on the bound it reaches.
	TEST_F(FMasterSequencePlayback, OnlyAPlaybackStartedInsideTheRangeStopsOnItsBound)
	{
		struct FStartCase
		{
			const char* Name;
			int32 StartFrame;
			bool bBackwards;
			// How many updates of 0.125 s to run after starting.
			int32 Frames;
			EPlaybackState State;
			// The inclusive limits, in display frames, between which the playhead has to end. They
			// are equal where it must rest exactly on a bound.
			double LowestEnd;
			double HighestEnd;
		};
		// An eighth of a second is 3.75 frames.
		const FStartCase Cases[] = {
			{"forward from past the end", 32, false, 2, EPlaybackState::Forward, 39.4, 39.6},
			{"forward from the end", 30, false, 2, EPlaybackState::Forward, 37.4, 37.6},
			{"backwards from past the end, into the range", 32, true, 1, EPlaybackState::Backwards, 28.2, 28.3},
			{"backwards from the start", 0, true, 2, EPlaybackState::Backwards, -7.6, -7.4},
			{"backwards from inside", 6, true, 3, EPlaybackState::Paused, 0.0, 0.0},
			{"forward from inside", 24, false, 3, EPlaybackState::Paused, 30.0, 30.0},
		};
		Master->GetMovieScene()->SetPlaybackRange(FFrameNumber(0), 24000);
		OpenMaster();
		for (const FStartCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// The cases share one open sequence, and the case before may have left it playing.
			Playback().Pause();
			Sequencer().SetGlobalTime(FFrameTime(Case.StartFrame * 800));
			// Makes sure that a start outside the range, such as frame 32, is not clamped before
			// playback begins.
			ASSERT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(Case.StartFrame));
			if (Case.bBackwards) Playback().PlayReverse();
			else Playback().PlayForward();
			for (int32 Index = 0; Index < Case.Frames; ++Index) Frame->Run(0.125f);
			EXPECT_EQ(Playback().GetPlaybackState(), Case.State);
			EXPECT_GE(Playback().GetCurrentFrameTime().AsDecimal(), Case.LowestEnd);
			EXPECT_LE(Playback().GetCurrentFrameTime().AsDecimal(), Case.HighestEnd);
		}
	}

	// Over a range ending at frame 900, playback started at frame 960 starts there and runs on
	// past the bound, at whole and fractional display rates alike.
	TEST_F(FMasterSequencePlayback, APlaybackStartedAtFrame960OfARangeEndingAt900StartsThereAndRunsOn)
	{
		const FFrameRate Rates[] = {FFrameRate(30, 1), FFrameRate(24000, 1001), FFrameRate(30000, 1001), FFrameRate(60000, 1001)};
		OpenMaster();
		UMovieScene* MovieScene = Master->GetMovieScene();
		for (const FFrameRate& Rate : Rates)
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(*Rate.ToPrettyText()));
			Playback().Pause();
			MovieScene->SetDisplayRate(Rate);
			const FFrameRate Ticks = MovieScene->GetTickResolution();
			// Frame 900 falls on a whole tick at each of these rates, for example 720000 at 30/1
			// and 900900 at 24000/1001, so taking only the whole frame number loses nothing.
			MovieScene->SetPlaybackRange(FFrameNumber(0), ConvertFrameTime(FFrameTime(900), Rate, Ticks).FrameNumber.Value);
			ASSERT_EQ(Playback().GetCurrentRange(true).GetUpperBoundValue(), FFrameTime(900));
			Sequencer().SetGlobalTime(ConvertFrameTime(FFrameTime(960), Rate, Ticks));
			ASSERT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(960));

			Playback().PlayForward();
			// Starting playback must not move the playhead by itself; only the updates below do.
			EXPECT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(960));
			Frame->Run(0.125f);
			// Display frames in one update: 3.75 at 30/1 and 7.4925 at 60000/1001.
			const double Step = 0.125 * Rate.AsDecimal();
			EXPECT_NEAR(Playback().GetCurrentFrameTime().AsDecimal(), 960.0 + Step, 0.01);
			Frame->Run(0.125f);
			EXPECT_NEAR(Playback().GetCurrentFrameTime().AsDecimal(), 960.0 + 2.0 * Step, 0.01);
			EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Forward);
		}
	}

	TEST_F(FMasterSequencePlayback, PlayingFromBeforeTheStartRunsIntoTheRange)
	{
		// Starts at tick 24000 and lasts 24000 more, so the range is frames 30 to 60.
		Master->GetMovieScene()->SetPlaybackRange(FFrameNumber(24000), 24000);
		OpenMaster();
		Playback().SetCurrentFrameTime(FFrameTime(0));
		Playback().PlayForward();
		// Half a second is 15 frames, so the playhead is still short of the range: being outside
		// it must neither pause playback nor hold the playhead at frame 0.
		Frame->Run(0.5f);
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Forward);
		EXPECT_GT(Playback().GetCurrentFrameTime(), FFrameTime(0));
	}

	TEST_F(FMasterSequencePlayback, AJumpIsIgnoredWhileTheCoreRecords)
	{
		OpenMaster();
		// This jump comes before the take and is allowed; the one to 5 s during the take must
		// leave both the time and the forward playback as they were.
		Playback().JumpToTime(1.0);
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		Frame->Run(0.125f);
		const FFrameTime During = Playback().GetCurrentFrameTime();
		Playback().JumpToTime(5.0);
		EXPECT_EQ(Playback().GetCurrentFrameTime(), During);
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Forward);
	}

	TEST_F(FMasterSequencePlayback, TheOperatorsTimeChangesSendTheMasterSequenceToTheCore)
	{
		OpenMaster();
		// An end of 123 s doesn't match the 30 s asset, so reading 30 afterwards proves that the
		// time change below wrote the settings anew.
		SetCoreMaster("/Game/Sequences/PlaybackMaster.PlaybackMaster", 123.0);
		Sequencer().SetGlobalTime(FFrameTime(48000));
		EXPECT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(60));
		EXPECT_DOUBLE_EQ(CoreMasterEnd(), 30.0);
	}

	TEST_F(FMasterSequencePlayback, ATransientReviewSequenceInAnyLetterCaseSendsNoSettings)
	{
		// The name is all lower case on purpose: recognising a review sequence must not depend on
		// letter case.
		ULevelSequence* Transient = NewObject<ULevelSequence>(GetTransientPackage(), TEXT("_vantorreviewsequence_3"), RF_Transient);
		Transient->Initialize();
		Transient->GetMovieScene()->SetPlaybackRange(FFrameNumber(0), 24000);
		ASSERT_EQ(Transient->GetPathName(), FString(TEXT("/Engine/Transient._vantorreviewsequence_3")));
		SetCoreMaster("/Engine/Transient._vantorreviewsequence_3", 123.0);
		Frame->Run(0.016f);
		ASSERT_NE(Playback().GetSequencer(), nullptr);
		ASSERT_EQ(Playback().GetSequencer()->GetRootMovieSceneSequence(), Transient);
		Playback().GetSequencer()->SetGlobalTime(FFrameTime(12000));
		// The sequence lasts one second, so an unchanged 123 shows that nothing was sent for it.
		EXPECT_DOUBLE_EQ(CoreMasterEnd(), 123.0);
		// The fixture cleans up only its own master sequence, so this one is closed and discarded
		// here.
		Editors()->CloseAllEditorsForAsset(Transient);
		Transient->MarkAsGarbage();
	}

	// Reviewing plays the take's sequence; the project's master sequence stays what it was.
	TEST_F(FMasterSequencePlayback, ReviewingATakeLeavesTheProjectsMasterSequence)
	{
		const uint32 Take = RecordTake(1.0);
		ULevelSequence* Other = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/Sequences/OtherMaster")), TEXT("OtherMaster"), RF_Public | RF_Standalone);
		Other->Initialize();
		// From here the core names a different sequence from the one the take was recorded along,
		// so the two can be told apart during the review.
		SetCoreMaster("/Game/Sequences/OtherMaster.OtherMaster", 123.0);
		Review(Take);
		ASSERT_EQ(Playback().GetPlaybackMode(), FVantorPlayback::EMode::Review);
		ASSERT_EQ(Playback().GetSequencer()->GetRootMovieSceneSequence(), Master);
		// Outside a review, a time change like this sends the open sequence to the core; here that
		// would replace OtherMaster and its end of 123 s.
		Playback().GetSequencer()->SetGlobalTime(FFrameTime(12000));
		Tessaly::MasterSequenceSettings Settings;
		REC_GetMasterSequenceSettings(&Settings);
		EXPECT_EQ(std::string(Settings.MasterSequence.Asset.c_str()), "/Game/Sequences/OtherMaster.OtherMaster");
		EXPECT_DOUBLE_EQ(Settings.MasterSequenceEndTime, 123.0);
		// Without the standalone flag the asset no longer stays alive on its own account once the
		// test is over.
		Other->ClearFlags(RF_Standalone);
		Other->MarkAsGarbage();
	}

	// Scrubbing hands the Sequencer's own time back to it, whatever the two rates.
	TEST_F(FMasterSequencePlayback, ScrubbingLeavesTheSequencerWhereTheOperatorPutIt)
	{
		OpenMaster();
		Playback().JumpToTime(1.0);
		ASSERT_EQ(Sequencer().GetGlobalTime().Time, FFrameTime(24000));
		UE::StandIn::BeginScrubbing(Sequencer());
		// Starting to scrub must not shift the time through a conversion between ticks and frames;
		// after the move, tick 36000 has to read as frame 45.
		EXPECT_EQ(Sequencer().GetGlobalTime().Time, FFrameTime(24000));
		Sequencer().SetGlobalTime(FFrameTime(36000));
		UE::StandIn::EndScrubbing(Sequencer());
		EXPECT_EQ(Sequencer().GetGlobalTime().Time, FFrameTime(36000));
		EXPECT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(45));
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Paused);
	}

	TEST_F(FMasterSequencePlayback, AnOpenPlaybackBoundLimitsNothing)
	{
		// The lower bound is closed at 0 and the upper one left open, so the range has no end to
		// clamp to or stop on.
		Master->GetMovieScene()->SetPlaybackRange(TRange<FFrameNumber>(TRangeBound<FFrameNumber>::Inclusive(FFrameNumber(0)), TRangeBound<FFrameNumber>::Open()));
		OpenMaster();
		const TRange<FFrameTime> Range = Playback().GetCurrentRange(true);
		EXPECT_TRUE(Range.HasLowerBound());
		EXPECT_FALSE(Range.HasUpperBound());
		Playback().JumpToTime(100.0);
		// 100 s at 30 frames a second, far beyond the fixture's usual 30 s, and still counted as
		// in range.
		EXPECT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(3000));
		EXPECT_EQ(Playback().GetPlayheadPosition(), EPlayheadPosition::InRange);
		// With no end to jump to, the playhead stays where it is.
		Playback().JumpToEnd();
		EXPECT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(3000));
		Playback().PlayForward();
		Frame->Run(0.5f);
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Forward);
	}

	TEST_F(FMasterSequencePlayback, ClosingTheMasterSequenceRewindsAndClosesItsEditorAndTab)
	{
		OpenMaster();
		// Moves off the start, so that frame 0 after closing can only come from a rewind.
		Playback().JumpToTime(2.0);
		FLevelEditorModule& LevelEditor = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
		// The tab has to exist beforehand, or finding none after closing would prove nothing.
		ASSERT_TRUE(LevelEditor.GetLevelEditorTabManager()->FindExistingLiveTab(FTabId(TEXT("Sequencer"))).IsValid());
		Playback().CloseSequenceAssetOpenedInEditor(Master, false);
		EXPECT_EQ(Playback().GetSequencer(), nullptr);
		EXPECT_EQ(Editors()->FindEditorForAsset(Master, false), nullptr);
		EXPECT_FALSE(LevelEditor.GetLevelEditorTabManager()->FindExistingLiveTab(FTabId(TEXT("Sequencer"))).IsValid());
		EXPECT_EQ(Playback().GetCurrentFrameTime(), FFrameTime(0));
		// The next update opens it again, at the start.
		Frame->Run(0.016f);
		ASSERT_NE(Playback().GetSequencer(), nullptr);
		EXPECT_EQ(Sequencer().GetGlobalTime().Time, FFrameTime(0));
	}

	// Export and snapshots pose the level at a time: the sequence's own actors are brought up to
	// date with the behaviour's last delta.
	TEST_F(FMasterSequencePlayback, PosingTheLevelTicksTheActorsTheSequencePossesses)
	{
		ATickCountingActor* Bound = Frame->GetEditorWorld()->SpawnActor<ATickCountingActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		ATickCountingActor* Unbound = Frame->GetEditorWorld()->SpawnActor<ATickCountingActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		// Only Bound is tied to the sequence; Unbound is the control that must not be ticked.
		const FGuid Guid = Master->GetMovieScene()->AddPossessable(TEXT("Prop"), ATickCountingActor::StaticClass());
		Master->BindPossessableObject(Guid, *Bound, Frame->GetEditorWorld());
		OpenMaster();
		// Counted after OpenMaster, so that ticks from its frame don't enter the comparison.
		const int32 BoundTicks = Bound->Ticks;
		const int32 UnboundTicks = Unbound->Ticks;
		Playback().ForceUpdateToLevelTo(Master, 1.5);
		EXPECT_EQ(Sequencer().GetGlobalTime().Time, FFrameTime(36000));
		EXPECT_EQ(Bound->Ticks, BoundTicks + 1);
		// 0.016 s is the length of the frame OpenMaster ran, the last one before the level is
		// posed.
		EXPECT_FLOAT_EQ(Bound->LastDelta, 0.016f);
		EXPECT_EQ(Unbound->Ticks, UnboundTicks);
	}
}
