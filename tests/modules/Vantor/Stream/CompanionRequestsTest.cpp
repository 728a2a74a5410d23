// The editor's frame answers a real companion app, played by tests/interop/node/tablet.js over
// the core's companion-app server: its playback toggle changes the playback of the take under
// review, and its take selection switches review mode and hands the take to the review panel.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CompanionAppSession.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/RevApi.h"

#include <string>

namespace
{
	// The tablet's package types.
	constexpr int32 ShotNamePackage = 15;
	constexpr int32 PlaybackTogglePackage = 21;
	constexpr int32 ReviewedRecordingPackage = 25;

	class FCompanionRequests : public FCompanionAppSession
	{
	protected:
		void SetUp() override
		{
			FCompanionAppSession::SetUp();
			if (HasFatalFailure()) return;
			Tessaly::RecordingSettings Recording;
			Tessaly::API::REC_GetRecordingSettings(&Recording);
			Recording.PreRollSeconds = 0.0f;
			ASSERT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
			StartServer(EUCompanionAppMode::ControlOnly);
			// The review panel's content selects the take it is handed; it ignores 0.
			FVirtualCameraBehaviour::GetInstance()->OperatorWindow.OnRecordingIDSelected.BindLambda([this](int32 Recording) {
				Handed.Add(static_cast<uint32>(Recording));
				if (Recording != 0) UVCamFunctions::SelectRecording({FVantorIdentifier{static_cast<uint32>(Recording)}}, false);
			});
		}

		void TearDown() override
		{
			GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
			FVirtualCameraBehaviour::ResetInstance();
			FCompanionAppSession::TearDown();
		}

		// A take of its own: the frame before it has the core follow the editor's review selection,
		// as a take started over a reviewed one would add to that one.
		uint32 RecordTake()
		{
			Frame->Run(0.125f);
			EXPECT_TRUE(Tessaly::API::REC_StartRecording());
			for (int32 Index = 0; Index < 8; ++Index) Frame->Run(0.125f);
			const uint32 Take = Tessaly::API::REC_StopRecording();
			Frame->Run(0.125f);
			EXPECT_NE(Take, 0u);
			return Take;
		}

		// As the operator does on the review page.
		void Review(uint32 Take)
		{
			UVCamFunctions::SetReviewMode(true);
			UVCamFunctions::SelectRecording({FVantorIdentifier{Take}}, false);
			Frame->Run(0.1f);
			ASSERT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, Take);
		}

		static FVantorPlayback& Playback() { return FVantorRuntimeBehaviour::GetInstance()->Playback; }

		static std::string ReviewedRecording(uint32 Take)
		{
			return "[[" + std::to_string(ReviewedRecordingPackage) + ",\"i32:" + std::to_string(Take) + "\"]]";
		}

		// Frames after an answer, in which a request taken twice would show.
		void RunAFewFrames()
		{
			for (int32 Index = 0; Index < 5; ++Index) Frame->Run(0.1f);
		}

		TArray<uint32> Handed;
	};

	struct FPlaybackToggleCase
	{
		const char* Name;
		EPlaybackState Before;
		EPlaybackState After;
	};

	TEST_F(FCompanionRequests, ThePlaybackToggleOfTheTabletChangesThePlaybackOfTheTakeUnderReview)
	{
		// The core reports the toggled state the editor last told it; playing backwards is not
		// told, so the tablet, told paused, asks to play.
		const FPlaybackToggleCase Cases[] = {
			{"paused", EPlaybackState::Paused, EPlaybackState::Forward},
			{"forward", EPlaybackState::Forward, EPlaybackState::Paused},
			{"backwards", EPlaybackState::Backwards, EPlaybackState::Forward},
		};
		const uint32 Take = RecordTake();
		Review(Take);
		for (const FPlaybackToggleCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			UVCamFunctions::ChangePlaybackState(EPlaybackState::Paused);
			UVCamFunctions::ChangePlaybackState(Case.Before);
			ASSERT_EQ(static_cast<int32>(Playback().GetPlaybackState()), static_cast<int32>(Case.Before));
			Tablet.Reset();
			ASSERT_TRUE(ConnectTablet("[[" + std::to_string(PlaybackTogglePackage) + "]]"));
			EXPECT_TRUE(RunFramesInRealTimeUntil([&] { return Playback().GetPlaybackState() != Case.Before; }));
			RunAFewFrames();
			EXPECT_EQ(static_cast<int32>(Playback().GetPlaybackState()), static_cast<int32>(Case.After));
			EXPECT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, Take);
			// The core holds what the editor plays, to tell the tablet.
			uint8 CoreState = 255;
			EXPECT_FALSE(Tessaly::API::REV_GetPlaybackState(&CoreState));
			EXPECT_EQ(CoreState, static_cast<uint8>(Case.After));
		}
	}

	TEST_F(FCompanionRequests, APlaybackToggleTheEditorRefusesLeavesTheNextToggleToPlay)
	{
		const uint32 Take = RecordTake();
		Review(Take);
		UVCamFunctions::SetReviewMode(false);
		ASSERT_EQ(Playback().GetPlaybackState(), EPlaybackState::Paused);
		Tessaly::RecordingSettings Saved;
		Tessaly::API::REC_GetRecordingSettings(&Saved);
		// Outside review nothing plays: the toggle is refused. The shot name sent after it, which
		// leaves playback alone, marks that the core has taken both.
		ASSERT_TRUE(ConnectTablet("[[" + std::to_string(PlaybackTogglePackage) + "],[" + std::to_string(ShotNamePackage) + ",\"text:Toggled live\"]]"));
		ASSERT_TRUE(RunFramesInRealTimeUntil([] {
			Tessaly::RecordingSettings Settings;
			Tessaly::API::REC_GetRecordingSettings(&Settings);
			return std::string(Settings.RecordingName.c_str()) == "Toggled live";
		}));
		RunAFewFrames();
		Tessaly::API::REC_SetRecordingSettings(&Saved, 0);
		EXPECT_EQ(Playback().GetPlaybackState(), EPlaybackState::Paused);
		uint8 CoreState = 255;
		EXPECT_FALSE(Tessaly::API::REV_GetPlaybackState(&CoreState));
		EXPECT_EQ(CoreState, static_cast<uint8>(EPlaybackState::Paused)) << "the core holds what plays, not the refused toggle";

		// Back on the review page, the next toggle plays the take.
		ASSERT_TRUE(UVCamFunctions::SetReviewMode(true));
		ASSERT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, Take);
		Tablet.Reset();
		ASSERT_TRUE(ConnectTablet("[[" + std::to_string(PlaybackTogglePackage) + "]]"));
		EXPECT_TRUE(RunFramesInRealTimeUntil([&] { return Playback().GetPlaybackState() == EPlaybackState::Forward; }, 20.0));
	}

	struct FSelectionCase
	{
		const char* Name;
		// Indices into the recorded takes; 0 for none.
		int32 ReviewedBefore;
		int32 Selected;
		bool bReviewAfter;
	};

	TEST_F(FCompanionRequests, ATakeSelectedOnTheTabletIsReviewedAndNoneLeavesReview)
	{
		const FSelectionCase Cases[] = {
			{"a take from live", 0, 1, true},
			{"another take during review", 1, 2, true},
			{"none during review", 1, 0, false},
		};
		const uint32 Takes[] = {0, RecordTake(), RecordTake()};
		for (const FSelectionCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			if (Case.ReviewedBefore != 0) Review(Takes[Case.ReviewedBefore]);
			else UVCamFunctions::SetReviewMode(false);
			Handed.Reset();
			Tablet.Reset();
			ASSERT_TRUE(ConnectTablet(ReviewedRecording(Takes[Case.Selected])));
			EXPECT_TRUE(RunFramesInRealTimeUntil([&] { return !Handed.IsEmpty(); }));
			RunAFewFrames();
			EXPECT_EQ(Handed, TArray<uint32>{Takes[Case.Selected]});
			EXPECT_EQ(UVantorFunctions::IsUIInReviewMode(), Case.bReviewAfter);
			EXPECT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, Takes[Case.Selected]);
			EXPECT_EQ(Tessaly::API::REV_GetReviewRecordingID(), Takes[Case.Selected]);
		}
	}
}
