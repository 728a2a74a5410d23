// The editor behaviour's answers to the runtime's and the core's events: review selections, a
// level sequence opened while a take is reviewed, the companion app's rating and Take Recorder.
#include "Playback/PlaybackSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "ChildProcess.h"
#include "IMultiUserClientModule.h"
#include "Recorder/TakeRecorder.h"
#include "Recorder/TakeRecorderPanel.h"
#include "Lenses/VantorLensProfile.h"
#include "ReviewWidgetFixture.h"
#include "TakeRecorder/TakeRecorderTakes.h"
#include "TakeRecorderBlueprintLibrary.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorEditorConstants.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/Docking/SDockTab.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/CustomFbxProperty.h"

namespace
{
	// Counts the broadcasts that select a clip for review, which is how the tests tell an accepted
	// selection from a refused one. The sequences a test opens are noted in Opened so that it can
	// close their editors at its end.
	class RuntimeEventHandlers : public FPlaybackSession
	{
	protected:
		void SetUp() override
		{
			FPlaybackSession::SetUp();
			Editor = FVirtualCameraBehaviour::GetInstance();
			// The lambda holds a bare pointer to the fixture, so the handle is kept and the
			// binding removed in TearDown before the fixture goes.
			SelectHandle = FVantorRuntimeDelegates::OnSelectClipToReview.AddLambda([this]() { ++SelectBroadcasts; });
		}

		void TearDown() override
		{
			FVantorRuntimeDelegates::OnSelectClipToReview.Remove(SelectHandle);
			UTakeRecorderBlueprintLibrary::StopRecording();
			UE::StandIn::CloseTakeRecorderPanel();
			// The sync switch and the review flag live in settings that outlast the fixture, so
			// they are put back by hand for the next test.
			SetSync(false);
			GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
			FVirtualCameraBehaviour::ResetInstance();
			FPlaybackSession::TearDown();
		}

		static void SetSync(bool bSync) { SetSyncWithTakeRecorder(bSync); }

		// The name is sent exactly as given, case included, which the rating test depends on. The
		// value 4 is the same for each name, so the name alone makes the difference.
		static void TellCustomProperty(uint32 Take, const char* Name)
		{
			Tessaly::CustomFbxProperty Property;
			Property.Name = Name;
			Property.IntValue = 4;
			// As the companion app changes it.
			ASSERT_TRUE(Tessaly::API::REV_UpdateCustomPropertyValue(static_cast<int32>(Take), &Property, 2));
		}

		ULevelSequence* NewSequence(const TCHAR* Name)
		{
			// The package path and the object share the name: "Other" becomes
			// /Game/Sequences/Other.Other. The array below is no reference the garbage collector
			// knows of, so RF_Standalone is what keeps the sequence alive in the editor.
			ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(*(FString(TEXT("/Game/Sequences/")) + Name)), Name, RF_Public | RF_Standalone);
			Sequence->Initialize();
			Opened.Add(Sequence);
			return Sequence;
		}

		// The take shown on the review page, with no dialog shown so far.
		void ReviewInTheUI(uint32 Take)
		{
			GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
			Review(Take);
			UE::StandIn::TakeShownDialogs();
		}

		// Called at the end of each test that opens a sequence, while the behaviour and the
		// session still exist. TearDown does not do it.
		void CloseOpened()
		{
			for (ULevelSequence* Sequence : Opened) Editors()->CloseAllEditorsForAsset(Sequence);
		}

		FVirtualCameraBehaviour* Editor = nullptr;
		int32 SelectBroadcasts = 0;
		FDelegateHandle SelectHandle;
		TArray<ULevelSequence*> Opened;
	};

	TEST_F(RuntimeEventHandlers, ASelectionOfTwoTakesIsRefusedAndTheReviewedTakeIsTakenWithoutAPlaybackReset)
	{
		const uint32 First = RecordTake(1.0);
		const uint32 Second = RecordTake(1.0);
		Review(First);
		UVCamFunctions::SetPlaybackValue(12.75f);
		// The position is read back instead of being taken as 12.75, so the later comparison holds
		// whatever the setter makes of the value. It must be above zero, or a reset could not be
		// told from a position that was kept.
		const float Position = UVCamFunctions::GetPlaybackValue();
		ASSERT_GT(Position, 0.0f);

		// Refused as a whole: neither of the two takes is picked, nothing is broadcast and the
		// first take stays under review.
		FVantorRuntimeDelegates::OnSelectRecordings.Broadcast({FVantorIdentifier{First}, FVantorIdentifier{Second}});
		EXPECT_EQ(SelectBroadcasts, 0);
		EXPECT_EQ(Tessaly::API::REV_GetReviewRecordingID(), First);

		// The take already under review is accepted, so the count goes from 0 to 1, but the
		// position must not move.
		FVantorRuntimeDelegates::OnSelectRecordings.Broadcast({FVantorIdentifier{First}});
		EXPECT_EQ(SelectBroadcasts, 1);
		EXPECT_EQ(UVCamFunctions::GetPlaybackValue(), Position);

		// A different take is a real change: the count reaches 2 and the playback position goes
		// back to zero.
		FVantorRuntimeDelegates::OnSelectRecordings.Broadcast({FVantorIdentifier{Second}});
		EXPECT_EQ(SelectBroadcasts, 2);
		EXPECT_EQ(Tessaly::API::REV_GetReviewRecordingID(), Second);
		EXPECT_EQ(UVCamFunctions::GetPlaybackValue(), 0.0f);
	}

	TEST_F(RuntimeEventHandlers, OpeningALevelSequenceWhileReviewingATakeWithAMasterOffersToLeaveBoth)
	{
		const uint32 Take = RecordTake(1.0);
		// Without a master of the take's own, the later check that the master is cleared would
		// prove nothing.
		ASSERT_NE(UVantorFunctions::GetRecordingMasterSequence(FVantorIdentifier{Take}), nullptr);
		ReviewInTheUI(Take);

		// The answer has to be waiting before the sequence is opened, because the question is
		// asked during the open call.
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
		ASSERT_TRUE(Editors()->OpenEditorForAsset(NewSequence(TEXT("Other"))));
		const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Type, EAppMsgType::YesNo);
		EXPECT_EQ(Shown[0].Message, TEXT("A recording is currently being reviewed, would you like to open this LevelSequence and exit review mode?"));
		EXPECT_FALSE(UVantorFunctions::IsUIInReviewMode());
		EXPECT_EQ(UVantorFunctions::GetMasterSequence(), nullptr);
		// Yes leaves the review and the master but keeps the newly opened sequence in its editor.
		EXPECT_NE(Editors()->FindEditorForAsset(Opened[0], false), nullptr);
		CloseOpened();
	}

	TEST_F(RuntimeEventHandlers, OpeningALevelSequenceWithOnlyAMasterAsksAboutTheMasterAndNoKeepsIt)
	{
		// With the review flag off, the session's own master is the one thing left to ask about,
		// which gives the other wording of the question.
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
		ASSERT_EQ(UVantorFunctions::GetMasterSequence(), Master);
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
		ASSERT_TRUE(Editors()->OpenEditorForAsset(NewSequence(TEXT("Another"))));
		const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Message, TEXT("A master sequence is currently open, would you like to open this LevelSequence and clear the master sequence?"));
		EXPECT_EQ(UVantorFunctions::GetMasterSequence(), Master);
		// No does not close what was opened: the master stays and the new sequence is open beside
		// it.
		EXPECT_NE(Editors()->FindEditorForAsset(Opened[0], false), nullptr);
		CloseOpened();
	}

	TEST_F(RuntimeEventHandlers, NothingIsAskedWhileFollowingTakeRecorder)
	{
		const uint32 Take = RecordTake(1.0);
		ReviewInTheUI(Take);
		// Switched on last, so the state is otherwise the one in which the Yes test gets its
		// dialog, and the silence is down to following Take Recorder.
		SetSync(true);
		ASSERT_TRUE(Editors()->OpenEditorForAsset(NewSequence(TEXT("Followed"))));
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
		EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());
		CloseOpened();
	}

	TEST_F(RuntimeEventHandlers, NothingIsAskedForAnotherKindOfAssetOrInAMultiUserSession)
	{
		const uint32 Take = RecordTake(1.0);
		ReviewInTheUI(Take);

		UVantorLensProfile* Lens = NewObject<UVantorLensProfile>(CreatePackage(TEXT("/Game/Lenses/Opened")), TEXT("Opened"), RF_Public | RF_Standalone);
		// As the engine tells of a lens opened in its details editor.
		Editors()->OnAssetOpenedInEditor().Broadcast(Lens, nullptr);
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
		EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());

		FSessionServerProcess Server;
		ASSERT_TRUE(Server.IsRunning());
		const TSharedRef<IConcertClient> Client = IMultiUserClientModule::Get().GetClient()->GetConcertClient();
		ASSERT_TRUE(Client->JoinSession(UTF8_TO_TCHAR(Server.Address().c_str()), TEXT("Stage")));
		// Confirms that the runtime itself sees the session. Otherwise the open below would be an
		// ordinary one and would bring up the dialog.
		ASSERT_TRUE(FVantorRuntimeBehaviour::GetInstance()->MultiUser.IsRunningMultiUser());
		ASSERT_TRUE(Editors()->OpenEditorForAsset(NewSequence(TEXT("Shared"))));
		// A dialog would have been recorded during the open call, so leaving the session before
		// the checks hides nothing.
		Client->LeaveSession();
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
		EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());
		CloseOpened();
	}

	TEST_F(RuntimeEventHandlers, OnlyTheRatingPropertyReloadsTheRating)
	{
		const uint32 Take = RecordTake(1.0);
		// A property of the take's own beside its rating.
		int32 Index = -1;
		ASSERT_TRUE(Tessaly::API::REV_AddCustomProperty(static_cast<int32>(Take), &Index));
		Tessaly::CustomFbxProperty Added;
		ASSERT_TRUE(Tessaly::API::REV_GetCustomPropertyFromIndex(static_cast<int32>(Take), Index, &Added));
		// The take now has a "rating" of its own beside its "Rating". Both can be updated, and
		// they differ in case alone, so the reload must depend on a case-sensitive comparison.
		ASSERT_TRUE(Tessaly::API::REV_RenameCustomProperty(static_cast<int32>(Take), &Added, String("rating")));
		UReviewWidgetFixture* Widget = NewObject<UReviewWidgetFixture>();
		Editor->OperatorWindow.UserWidget = Widget;
		TellCustomProperty(Take, "rating");
		// The update itself succeeded, as the helper asserts, so a count of 0 means that the name
		// was turned down.
		EXPECT_EQ(Widget->RatingReloads, 0);
		TellCustomProperty(Take, "Rating");
		EXPECT_EQ(Widget->RatingReloads, 1);
	}

	TEST_F(RuntimeEventHandlers, TheCoreCallbacksDoNotReachAnEditorBehaviourThatIsGone)
	{
		const uint32 Take = RecordTake(1.0);
		// The widget is held here as well, so it can still be asked for its count after the
		// behaviour and its window are gone.
		UReviewWidgetFixture* Widget = NewObject<UReviewWidgetFixture>();
		Editor->OperatorWindow.UserWidget = Widget;
		FVirtualCameraBehaviour::ResetInstance();
		// The pointer refers to the instance just reset and must not be used again.
		Editor = nullptr;
		TellCustomProperty(Take, "Rating");
		EXPECT_EQ(Widget->RatingReloads, 0);
		// The update must not bring a new behaviour into being either.
		EXPECT_FALSE(FVirtualCameraBehaviour::HasInstance());
	}

	TEST_F(RuntimeEventHandlers, TakeRecorderLeadsTheCamerasTakeWithItsSequenceAsMaster)
	{
		SetSync(true);
		UE::StandIn::OpenTakeRecorderPanel(FFrameRate(24, 1));
		// An eighth of a second is three whole frames at 24 frames per second, so the steps fall
		// on frame boundaries. The four steps during the take make half a second, or 12 frames.
		Frame->Run(0.125f);
		ScriptNeverSavedLevelAnswers();
		UVantorFunctions::StartRecording(false);
		ASSERT_TRUE(UTakeRecorderBlueprintLibrary::IsRecording());
		EXPECT_TRUE(Tessaly::API::REC_IsRecording());
		// The master must be the very sequence Take Recorder is recording, not the one the session
		// began with.
		EXPECT_EQ(UVantorFunctions::GetMasterSequence(), PlayActiveTakeFromTenSeconds());
		for (int32 Step = 0; Step < 4; ++Step) Frame->Run(0.125f);

		UVantorFunctions::StopRecording(false);
		const Tessaly::MasterSequenceSettings Settings = FinishedTakeMaster();
		EXPECT_EQ(Settings.bHasCustomFrameOffset, 1);
		// Matches the ten seconds at which the active take was set to play: the finished take
		// keeps the place in its master where it began.
		EXPECT_DOUBLE_EQ(Settings.MasterSequenceStartOffset, 10.0);
	}

	TEST_F(RuntimeEventHandlers, TheTickFollowsTakeRecordersFrameRateOnlyWhenAsked)
	{
		UE::StandIn::OpenTakeRecorderPanel(FFrameRate(48000, 1001));
		Frame->Run(0.016f);
		const int32 Presets = UVantorFunctions::GetNumFrameRates();
		// 48000/1001 is 47.952047..., which becomes 47.952049 in single precision. The name is
		// compared in that form, before and after the switch.
		EXPECT_NE(UVantorFunctions::GetFrameRate(UVantorFunctions::GetEquippedFrameRate()).Name, TEXT("47.952049"));
		SetSync(true);
		Frame->Run(0.016f);
		EXPECT_EQ(UVantorFunctions::GetFrameRate(UVantorFunctions::GetEquippedFrameRate()).Name, TEXT("47.952049"));
		// A second frame at an unchanged rate must find the preset added by the first, so the
		// number grows by one and not by one per tick.
		Frame->Run(0.016f);
		EXPECT_EQ(UVantorFunctions::GetNumFrameRates(), Presets + 1);
	}

	TEST_F(RuntimeEventHandlers, LeavingTheFrameRatePresetsClosesTheirTabOnlyWhileItIsOpen)
	{
		int32 Spawns = 0;
		// The spawner counts how often the tab is made, which shows a tab that was opened just to
		// be closed. It refers to a local variable and so is unregistered before the test returns.
		FGlobalTabmanager::Get()->RegisterTabSpawner(VantorFrameRatePresetsTabId, [&Spawns]() {
			++Spawns;
			return SNew(SDockTab);
		});
		// With no tab open, leaving the window must not spawn one.
		FVantorRuntimeDelegates::OnExitFrameRatePresetWindow.Broadcast();
		Frame->Run(0.016f);
		EXPECT_EQ(Spawns, 0);

		ASSERT_TRUE(FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorFrameRatePresetsTabId)).IsValid());
		FVantorRuntimeDelegates::OnExitFrameRatePresetWindow.Broadcast();
		Frame->Run(0.016f);
		// Still 1: the one spawn is the test's own TryInvokeTab, and closing made no other.
		EXPECT_EQ(Spawns, 1);
		EXPECT_FALSE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorFrameRatePresetsTabId)).IsValid());
		FGlobalTabmanager::Get()->UnregisterTabSpawner(VantorFrameRatePresetsTabId);
	}
}
