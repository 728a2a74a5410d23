// The library's playback and review actions in an editor with a plug-in viewport and a project
// master sequence: the review mode switch, selections, jumps and the master sequence.
#include "Playback/PlaybackSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "Framework/Docking/TabManager.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Misc/App.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorEditorConstants.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/Docking/SDockTab.h"

namespace
{
	// Counts two side effects the tests read beside return values: how often the main tab is
	// spawned and how often a clip selection is broadcast. Both hooks are global, so SetUp
	// installs them after the base session is up and TearDown takes them out before it goes down.
	class VCamReviewActions : public FPlaybackSession
	{
	protected:
		void SetUp() override
		{
			FPlaybackSession::SetUp();
			// The spawner captures this, so it must be unregistered in TearDown; left in the
			// global tab manager, it would count into a destroyed fixture.
			FGlobalTabmanager::Get()->RegisterTabSpawner(VantorMainTabId, [this]() {
				++MainTabInvocations;
				return SNew(SDockTab);
			});
			SelectHandle = FVantorRuntimeDelegates::OnSelectClipToReview.AddLambda([this]() { ++SelectBroadcasts; });
		}

		void TearDown() override
		{
			// The select delegate is multicast, so only the fixture's own listener is removed, by
			// its handle.
			FVantorRuntimeDelegates::OnSelectClipToReview.Remove(SelectHandle);
			// Some tests bind this single-cast delegate to a lambda that holds a local counter by
			// reference. That counter is gone once the test body returns, so the delegate is
			// unbound before the rest of the teardown can fire it.
			FVantorRuntimeDelegates::OnMasterSequenceChanged.Unbind();
			FGlobalTabmanager::Get()->UnregisterTabSpawner(VantorMainTabId);
			// A selection makes the editor behaviour; it goes with the session.
			FVirtualCameraBehaviour::ResetInstance();
			FPlaybackSession::TearDown();
		}

		// Starts a take and leaves it running after one frame of 0.125 s. The scripted answers
		// have to be in place before the start is requested. A failed ASSERT returns from this
		// helper only, not from the calling test.
		void StartRecording()
		{
			ScriptNeverSavedLevelAnswers();
			ASSERT_TRUE(Tessaly::API::REC_StartRecording());
			Frame->Run(0.125f);
		}

		// Nobody holds the spawned tab, so each bringing forward spawns it again.
		int32 MainTabInvocations = 0;
		int32 SelectBroadcasts = 0;
		FDelegateHandle SelectHandle;
	};

	TEST_F(VCamReviewActions, ReviewModeSwitchesOnceAndBringsTheMainTabForwardEachTime)
	{
		// The flag lives on the settings' class default object, which outlives a single test, so
		// it is set here to make the first call a real switch.
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
		EXPECT_TRUE(UVCamFunctions::SetReviewMode(true));
		EXPECT_EQ(MainTabInvocations, 1);
		EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());
		// Closed again, so that bringing it forward opens it anew.
		const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorMainTabId));
		ASSERT_TRUE(Tab.IsValid());
		Tab->RequestCloseTab();
		Frame->Run(0.016f);
		// False means the mode did not change, not that nothing happened: the tab is still brought
		// forward and the spawn count goes from 1 to 2.
		EXPECT_FALSE(UVCamFunctions::SetReviewMode(true));
		EXPECT_EQ(MainTabInvocations, 2);
		EXPECT_TRUE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorMainTabId)).IsValid());
	}

	TEST_F(VCamReviewActions, ReviewModeIsRefusedWithAWarningWhileRecording)
	{
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
		StartRecording();
		EXPECT_FALSE(UVCamFunctions::SetReviewMode(true));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Attempting to switch to Review mode while recording.")));
		EXPECT_FALSE(UVantorFunctions::IsUIInReviewMode());
		// The refusal leaves the mode alone but still brings the main tab forward, hence one
		// spawn.
		EXPECT_EQ(MainTabInvocations, 1);
	}

	TEST_F(VCamReviewActions, LeavingReviewModeClearsTheCoresReviewTake)
	{
		const uint32 Take = RecordTake(1.0);
		Review(Take);
		// Makes sure a take really is under review, so the 0 expected after leaving review mode is
		// a change and not the starting value.
		ASSERT_EQ(Tessaly::API::REV_GetReviewRecordingID(), Take);
		EXPECT_TRUE(UVCamFunctions::SetReviewMode(false));
		EXPECT_EQ(Tessaly::API::REV_GetReviewRecordingID(), 0u);
		EXPECT_FALSE(UVantorFunctions::IsUIInReviewMode());
	}

	TEST_F(VCamReviewActions, TheReadOutsNameTheDisplayedTake)
	{
		ASSERT_TRUE(UVantorFunctions::SetShotName(TEXT("Shot")));
		ASSERT_TRUE(UVantorFunctions::SetShotVersion(3));
		FScalingSettings Scaling;
		// X differs while Y and Z agree, so the read-out gives X its own figure and folds the
		// other two into one: "X:0.5 YZ: 1.0". During review the same call answers "N/A".
		Scaling.Scaling = FVector(0.5, 1.0, 1.0);
		UVantorFunctions::SetScalingSettings(Scaling);
		const uint32 Take = RecordTake(1.0);
		EXPECT_EQ(UVCamFunctions::GetCurrentScale().ToString(), FString(TEXT("X:0.5 YZ: 1.0")));

		Review(Take);
		ASSERT_TRUE(UVantorFunctions::IsReviewingSequence());
		EXPECT_EQ(UVCamFunctions::GetCurrentScale().ToString(), FString(TEXT("N/A")));
		// FString's == ignores case, so Equals with CaseSensitive is used to pin the capitals as
		// well.
		EXPECT_TRUE(UVCamFunctions::GetCurrentShotName().ToString().Equals(TEXT("Review: Shot v3"), ESearchCase::CaseSensitive));
		// The take's own format, named.
		Tessaly::OutputFormat Format;
		ASSERT_TRUE(Tessaly::API::REV_GetReviewFormat(&Format));
		// The expected text is built from two sources: the format name stored with the reviewed
		// take, then a semicolon, then the manufacturer of the camera equipped now.
		EXPECT_EQ(UVCamFunctions::GetCurrentFormat(), FString(UTF8_TO_TCHAR(Format.Name.c_str())) + TEXT(";") + UVantorFunctions::GetCamera(UVantorFunctions::GetEquippedCamera()).Manufacturer);
		// Puts default scaling back, so the 0.5 on X does not stay behind as the current setting.
		UVantorFunctions::SetScalingSettings(FScalingSettings());
	}

	TEST_F(VCamReviewActions, APlaybackValueIsAFramePositionShownAtOnce)
	{
		Frame->Run(0.125f);
		ASSERT_TRUE(UVCamFunctions::ShowPlaybackSlider());
		// The accumulated delta has to start at zero; only then does its equality with the current
		// delta at the end show that setting the value ran exactly one tick.
		ASSERT_EQ(Behaviour().GetRuntimeAccumulatedDelta(), 0.0);
		// The whole part becomes the frame and the rest the subframe: 12.75 gives frame 12 and
		// subframe 0.75. Three quarters is exact in binary, so no rounding blurs the split.
		UVCamFunctions::SetPlaybackValue(12.75f);
		const FFrameTime Time = Playback().GetCurrentFrameTime();
		EXPECT_EQ(Time.GetFrame().Value, 12);
		EXPECT_FLOAT_EQ(Time.GetSubFrame(), 0.75f);
		EXPECT_FLOAT_EQ(UVCamFunctions::GetPlaybackValue(), 12.75f);
		// One runtime tick since the frame ended.
		EXPECT_DOUBLE_EQ(Behaviour().GetRuntimeAccumulatedDelta(), Behaviour().GetRuntimeCurrentDelta());
	}

	TEST_F(VCamReviewActions, ASelectionOfTwoTakesIsRefusedAndTheTakeUnderReviewIsTakenAsItIs)
	{
		const uint32 First = RecordTake(1.0);
		const uint32 Second = RecordTake(1.0);
		Review(First);
		// The call returns true even for the refused pair, so the return value cannot tell refusal
		// from success. The missing broadcast and the unchanged review ID are what show it.
		EXPECT_TRUE(UVCamFunctions::SelectRecording({FVantorIdentifier{First}, FVantorIdentifier{Second}}, false));
		EXPECT_EQ(SelectBroadcasts, 0);
		EXPECT_EQ(Tessaly::API::REV_GetReviewRecordingID(), First);

		// Selecting the take already under review still broadcasts, although the review ID stays
		// the same.
		EXPECT_TRUE(UVCamFunctions::SelectRecording({FVantorIdentifier{First}}, false));
		EXPECT_EQ(SelectBroadcasts, 1);
		EXPECT_EQ(Tessaly::API::REV_GetReviewRecordingID(), First);

		EXPECT_TRUE(UVCamFunctions::SelectRecording({FVantorIdentifier{Second}}, false));
		EXPECT_EQ(SelectBroadcasts, 2);
		EXPECT_EQ(Tessaly::API::REV_GetReviewRecordingID(), Second);
	}

	TEST_F(VCamReviewActions, TheCurrentMasterSequenceSetAgainIsClosedAndItsMetadataLeftInactive)
	{
		UMovieScene* MovieScene = Master->GetMovieScene();
		// The possessable is created only to get a binding for the track to hang on. The track
		// then needs a section of its own, because the active flag checked below belongs to the
		// section.
		UVantorMetadataMovieSceneTrack* Track = MovieScene->AddTrack<UVantorMetadataMovieSceneTrack>(MovieScene->AddPossessable(TEXT("Camera"), nullptr));
		Track->AddSection(*Track->CreateNewSection());
		ASSERT_EQ(UVantorFunctions::GetMasterSequence(), Master);
		ASSERT_TRUE(Editors()->OpenEditorForAsset(Master));
		int32 Changes = 0;
		FVantorRuntimeDelegates::OnMasterSequenceChanged.BindLambda([&Changes]() { ++Changes; });

		// Passing the sequence that is already current is not short-cut: the call returns true,
		// fires the change delegate once, closes the open editor and leaves the metadata section
		// inactive.
		EXPECT_TRUE(UVCamFunctions::SetMasterSequence(Master));
		EXPECT_EQ(Changes, 1);
		EXPECT_EQ(Editors()->FindEditorForAsset(Master, false), nullptr);
		EXPECT_FALSE(Track->GetAllSections()[0]->IsActive());
		EXPECT_EQ(UVantorFunctions::GetMasterSequence(), Master);
	}

	TEST_F(VCamReviewActions, TheMasterSequenceStaysWhileRecordingAndTheChangeStillRuns)
	{
		ASSERT_TRUE(Editors()->OpenEditorForAsset(Master));
		int32 Changes = 0;
		FVantorRuntimeDelegates::OnMasterSequenceChanged.BindLambda([&Changes]() { ++Changes; });
		StartRecording();
		// The null request is turned down with false, yet the change delegate still fires once.
		// The open editor and the current sequence are what must survive.
		EXPECT_FALSE(UVCamFunctions::SetMasterSequence(nullptr));
		EXPECT_EQ(Changes, 1);
		EXPECT_NE(Editors()->FindEditorForAsset(Master, false), nullptr);
		EXPECT_EQ(UVantorFunctions::GetMasterSequence(), Master);
	}

	TEST_F(VCamReviewActions, PlaybackPlaysAndPausesAndWaitsWhileRecording)
	{
		UVCamFunctions::Play();
		EXPECT_TRUE(UVCamFunctions::IsPlaying());
		UVCamFunctions::Stop();
		EXPECT_FALSE(UVCamFunctions::IsPlaying());
		UVCamFunctions::PlayReverse();
		EXPECT_TRUE(UVCamFunctions::IsPlaying());
		// IsPlaying is true in either direction, so the playback state is read to tell reverse
		// from forward.
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Backwards);
		// Paused again before recording, so that the playing state asserted next can only come
		// from the take.
		UVCamFunctions::Stop();

		// A take plays the master sequence along; the operator's stop waits for its end.
		StartRecording();
		ASSERT_TRUE(UVCamFunctions::IsPlaying());
		UVCamFunctions::Stop();
		EXPECT_TRUE(UVCamFunctions::IsPlaying());
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Attempting to chage playback state while recording.")));
	}

	TEST_F(VCamReviewActions, EnteringReviewModeBroadcastsWhateverTheSwitchSaid)
	{
		int32 Entered = 0;
		// The lambda refers to a local counter, so its handle is kept and removed before the test
		// ends.
		const FDelegateHandle Handle = FVantorRuntimeDelegates::OnEnterReviewMode.AddLambda([&Entered]() { ++Entered; });
		UVCamFunctions::EnterReviewMode();
		// Whatever mode the editor started in, this second call finds review mode already on, so
		// it covers the case where nothing switches. Two calls must give two broadcasts.
		UVCamFunctions::EnterReviewMode();
		FVantorRuntimeDelegates::OnEnterReviewMode.Remove(Handle);
		EXPECT_EQ(Entered, 2);
		EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());
	}

	TEST_F(VCamReviewActions, AReviewedTakeShowsItsStartingTimecode)
	{
		// The application timecode is set before recording because the take keeps the one it
		// starts with. The second take is recorded under a default timecode, which counts as not
		// valid.
		FApp::SetTimecode(FTimecode(1, 2, 3, 4, false));
		const uint32 Take = RecordTake(1.0);
		FApp::SetTimecode(FTimecode());
		const uint32 Untimed = RecordTake(1.0);
		Review(Take);
		EXPECT_TRUE(UVCamFunctions::GetCurrentRecordingHasValidTimecode());
		// At the start the elapsed time is zero, so the read-out must equal the stored timecode
		// itself, 01:02:03:04.
		UVCamFunctions::GoToStart();
		EXPECT_EQ(UVCamFunctions::GetCurrentReviewTimeTimecodeString(), FString(TEXT("01:02:03:04")));
		Review(Untimed);
		EXPECT_FALSE(UVCamFunctions::GetCurrentRecordingHasValidTimecode());
	}

	TEST_F(VCamReviewActions, AReviewedTakeOverMidnightShowsTheTimecodeOfTheDayAfter)
	{
		Review(RecordTakeOverMidnight());
		// Frame 48 lies past midnight in this take. The hours must wrap to 00 there instead of
		// running on to 24.
		Playback().JumpToFrameTime(FFrameTime(48));
		EXPECT_EQ(UVCamFunctions::GetCurrentReviewTimeTimecodeString(), FString(TEXT("00:00:01:00")));
	}

	TEST_F(VCamReviewActions, ThePostProcessSettingsAreTheCameraViewsOfThePluginViewport)
	{
		AVantorVirtualCameraActor* Camera = Cast<AVantorVirtualCameraActor>(UVCamFunctions::GetVantorCameraActor());
		ASSERT_NE(Camera, nullptr);
		// A fresh material instance serves as a marker: no other settings can hold this pointer,
		// so finding it in the result proves which camera the settings came from.
		UMaterialInstanceDynamic* Blendable = NewObject<UMaterialInstanceDynamic>(Camera);
		Camera->GetCineCameraComponent()->PostProcessSettings.WeightedBlendables.Array.Add(FWeightedBlendable{1.0f, Blendable});
		FPostProcessSettings Settings;
		UVCamFunctions::GetVantorPostProcessSettings(Settings);
		// Comparing the counts first also guards the Last() below, which must not be called on an
		// empty array.
		ASSERT_EQ(Settings.WeightedBlendables.Array.Num(), Camera->GetCineCameraComponent()->PostProcessSettings.WeightedBlendables.Array.Num());
		EXPECT_EQ(Settings.WeightedBlendables.Array.Last().Object, Blendable);
	}
}
