/*
 * Checks which core callbacks reach the runtime's event bus, on which thread, in what order, and
 * which level a stopped take records. Callbacks fired on the game thread are broadcast inside the
 * core call, so those tests read the recorder without running a frame. Callbacks from another
 * thread, and the storing of a take's level, wait in the game thread's queue until Frame->Run.
 * That is why dialog answers are scripted before the frame, and why a thread is joined before its
 * results are looked at.
 */
#include "EditorSession.h"

#include "CoreGlobals.h"
#include "Editor.h"
#include "FileHelpers.h"
#include "Misc/MessageDialog.h"
#include "VantorLog.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/SimulcamApi.h"
#include "Tessaly/API/TrackApi.h"

#include <algorithm>
#include <functional>
#include <thread>

using namespace Tessaly::API;

namespace
{
	using FRuntimeEventBus = FEditorSession;

	using Events = std::vector<std::string>;

	// An empty result stands both for a take without levels and for a failed query. Only the first
	// level's asset path is returned.
	std::string LevelOf(uint32 RecordingId)
	{
		Tessaly::RecordingLevels Levels;
		if (!REC_GetRecordingLevels(static_cast<int32>(RecordingId), &Levels) || Levels.Levels.Count == 0) return {};
		return Levels.Levels.Items[0].Asset.c_str();
	}

	// The take's own events, without the settings saves that frames bring.
	Events TakeEvents(const Events& Seen)
	{
		Events Take;
		for (const std::string& Event : Seen)
		{
			if (Event == "PreRoll" || Event == "Start" || Event == "Stop") Take.push_back(Event);
		}
		return Take;
	}

	// One change to the core, together with the exact events it must raise, in order.
	struct FHookCase
	{
		const char* Name;
		std::function<void()> Change;
		Events Expected;
	};

	TEST_F(FRuntimeEventBus, EveryCoreCallbackOnTheGameThreadReachesTheBusAtOnce)
	{
		const FHookCase Cases[] = {
			{"camera settings", [] {
				 Tessaly::CameraSettings Camera;
				 CAM_GetCameraSettings(&Camera);
				 Tessaly::OutputFormat Format;
				 // Storing a new format and selecting its id makes this a real change of format,
				 // not a repeat of the current settings.
				 Camera.OutputFormat = PKG_SetOutputFormat(0, &Format);
				 CAM_SetCameraSettings(&Camera);
			 }, {"FormatsModified", "FormatChanged", "LensChanged"}},
			{"lenses", [] {
				 const Tessaly::LensProfile Lens;
				 Tessaly::AssetIdentifier Id;
				 PKG_SetLensProfile({}, &Lens, &Id);
			 }, {"LensesModified"}},
			{"platform", [] {
				 Tessaly::PlatformSettings Platform;
				 Platform.PlatformMode = Tessaly::PlatformSettings::FollowLocation;
				 TRACK_SetPlatformTarget(&Platform);
			 }, {"PlatformSettings"}},
			{"focus", [] {
				 Tessaly::FocusSettings Focus;
				 CAM_GetFocusSettings(&Focus);
				 // Flipped, so that the value differs from the current one whatever that is: 1
				 // becomes 0, and anything else becomes 1.
				 Focus.FocusMethod = Focus.FocusMethod == 1 ? 0 : 1;
				 CAM_SetFocusSettings(&Focus);
			 }, {"FocusSettings"}},
			{"additive settings", [] {
				 Tessaly::AdditiveRecordingSettings Additive;
				 MAIN_GetAdditiveRecordingSettings(&Additive);
				 Additive.PreRollSeconds += 1.0f;
				 MAIN_SetAdditiveRecordingSettings(&Additive, 2);
			 }, {"AdditiveSettings"}},
			{"overlays", [] {
				 Tessaly::OverlayData Overlays;
				 GetOverlayData(&Overlays);
				 // The overlays are handed back just as they were read; the event comes all the
				 // same.
				 SetOverlayData(&Overlays, 2);
			 }, {"OverlaysModified"}},
			{"take", [] {
				 REC_StartRecording();
				 REC_StopRecording();
			 }, {"Start", "Stop"}},
		};
		Behaviour();
		for (const FHookCase& Case : Cases)
		{
			// A recorder for each case, so that events of one change cannot be counted for the
			// next.
			FBusRecorder Bus;
			Case.Change();
			EXPECT_EQ(Bus.Take(), Case.Expected) << Case.Name;
		}
	}

	TEST_F(FRuntimeEventBus, ACameraChangeWithNothingBoundDoesNothing)
	{
		// No recorder is made here, so the single-handler events for formats are unbound, and the
		// change must still go through.
		Behaviour();
		Tessaly::CameraSettings Camera;
		CAM_GetCameraSettings(&Camera);
		Tessaly::OutputFormat Format;
		Camera.OutputFormat = PKG_SetOutputFormat(0, &Format);
		EXPECT_TRUE(CAM_SetCameraSettings(&Camera));
	}

	TEST_F(FRuntimeEventBus, ATakeWithPreRollAnnouncesEachStepOnce)
	{
		Tessaly::RecordingSettings Recording;
		REC_GetRecordingSettings(&Recording);
		// Three frames of 0.016 add up to 0.048 seconds and the fourth to 0.064, so the pre-roll
		// ends within the six frames run below.
		Recording.PreRollSeconds = 0.05f;
		ASSERT_TRUE(REC_SetRecordingSettings(&Recording, 0));
		Behaviour();
		FBusRecorder Bus;
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		for (int32 Frames = 0; Frames < 6; ++Frames) Frame->Run(0.016f);
		const uint32 Take = REC_StopRecording();
		// Read before the next frame, so all three steps were announced by the time the stop
		// returned. The frame after it must not repeat any of them.
		EXPECT_EQ(TakeEvents(Bus.Take()), (Events{"PreRoll", "Start", "Stop"}));
		Frame->Run(0.016f);
		const Events AfterStop = Bus.Take();
		EXPECT_NE(std::find(AfterStop.begin(), AfterStop.end(), "RecordingData"), AfterStop.end());
		EXPECT_TRUE(TakeEvents(AfterStop).empty());
		EXPECT_EQ(LevelOf(Take), "");
	}

	TEST_F(FRuntimeEventBus, AnAdditiveTakeLeavesReviewForItsRunAndHandsItsIdBack)
	{
		// A saved level, so that stopping the takes asks nothing and no answers have to be
		// scripted.
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		ASSERT_TRUE(REC_StartRecording());
		for (int32 Frames = 0; Frames < 10; ++Frames) Frame->Run(0.016f);
		const uint32 Base = REC_StopRecording();
		Frame->Run(0.016f);
		// The review selection of the editor module, handed to the core as its tick would.
		MAIN_Update(0.0, 0.0, static_cast<int32>(Base), 0.0, false);

		FBusRecorder Bus;
		ASSERT_TRUE(REC_StartRecording());
		// The take handed to MAIN_Update is what makes this recording additive.
		ASSERT_TRUE(REC_IsAdditivelyRecording());
		EXPECT_EQ(Bus.Take(), (Events{"Start", "ReviewMode(false)", "AdditiveHUD"}));
		const uint32 Additive = REC_StopRecording();
		// The recorder writes the identifier only when exactly one take is passed and 0 otherwise,
		// so this also checks the length of the list.
		EXPECT_EQ(Bus.Take(), (Events{"Stop", "ReviewMode(true)", "StopAdditive(" + std::to_string(Additive) + ", false)"}));

		// The tick hands the core no reviewed take, so the next take is a normal one.
		Frame->Run(0.016f);
		// Throws away what the frame brought, so that only the events of the next take are
		// compared.
		Bus.Take();
		REC_StartRecording();
		REC_StopRecording();
		EXPECT_EQ(Bus.Take(), (Events{"Start", "Stop"}));
	}

	TEST_F(FRuntimeEventBus, CallbacksFiredOnAnotherThreadReachTheBusOnTheGameThreadInFiringOrder)
	{
		Behaviour();
		FBusRecorder Bus;
		std::vector<bool> OnGameThread;
		const FDelegateHandle Handle = FVantorRuntimeDelegates::OnCoreStopRecording.AddLambda([&OnGameThread](uint32) { OnGameThread.push_back(IsInGameThread()); });
		// Scripted twice, because each of the two takes stopped below asks for itself.
		ScriptNeverSavedLevelAnswers();
		ScriptNeverSavedLevelAnswers();
		std::thread Remote([] {
			REC_StartRecording();
			REC_StopRecording();
			REC_StartRecording();
			REC_StopRecording();
		});
		Remote.join();
		// The thread has finished both takes, yet nothing was broadcast from it.
		EXPECT_TRUE(Bus.Take().empty());

		Frame->Run(0.016f);
		EXPECT_EQ(TakeEvents(Bus.Take()), (Events{"Start", "Stop", "Start", "Stop"}));
		EXPECT_EQ(OnGameThread, (std::vector<bool>{true, true}));
		// The handler writes to a local vector and the bus outlives the test, so it must be
		// removed here.
		FVantorRuntimeDelegates::OnCoreStopRecording.Remove(Handle);
	}

	TEST_F(FRuntimeEventBus, CallbacksQueuedForABehaviourThatIsGoneAreDropped)
	{
		Behaviour();
		FBusRecorder Bus;
		std::thread Remote([] {
			REC_StartRecording();
			REC_StopRecording();
		});
		Remote.join();
		// The callbacks are still queued when their behaviour goes. The recorder stays subscribed,
		// so it would hear them if the frame delivered them.
		FVantorRuntimeBehaviour::ResetInstance();
		Frame->Run(0.016f);
		EXPECT_TRUE(TakeEvents(Bus.Take()).empty());
	}

	TEST_F(FRuntimeEventBus, TwoTakesStoppedRemotelyEachRecordTheirOwnLevel)
	{
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		uint32 Takes[2] = {};
		std::thread Remote([&Takes] {
			for (uint32& Take : Takes)
			{
				REC_StartRecording();
				Take = REC_StopRecording();
			}
		});
		// Both stops are queued before a frame runs. If only the latest take were remembered, the
		// first would end up without a level.
		Remote.join();
		Frame->Run(0.016f);
		ASSERT_NE(Takes[0], Takes[1]);
		EXPECT_EQ(LevelOf(Takes[0]), "/Game/Maps/Stage.Stage");
		EXPECT_EQ(LevelOf(Takes[1]), "/Game/Maps/Stage.Stage");
	}

	TEST_F(FRuntimeEventBus, ATakeStoppedInASavedLevelRecordsItWithoutAsking)
	{
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		REC_StartRecording();
		const uint32 Take = REC_StopRecording();
		Frame->Run(0.016f);
		EXPECT_EQ(LevelOf(Take), "/Game/Maps/Stage.Stage");
		EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), 0);
	}

	TEST_F(FRuntimeEventBus, ATakeStoppedInAnUnsavedLevelRecordsTheLevelItIsSavedAs)
	{
		// The dialogs appear only for a level that was never saved, so the test first makes sure
		// that it starts in one.
		ASSERT_EQ(Frame->GetEditorWorld()->GetPathName(), FString(TEXT("/Temp/Untitled_1.Untitled_1")));
		Behaviour();
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
		// This answer becomes the level's new package path, which the world and the take then show
		// as /Game/Maps/Set.Set.
		UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/Maps/Set"));
		REC_StartRecording();
		const uint32 Take = REC_StopRecording();
		// The dialog waits for the game thread's queue, outside the core's call.
		EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), 0);
		Frame->Run(0.016f);

		const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Dialogs.Num(), 1);
		EXPECT_EQ(Dialogs[0].Message, FString(TEXT("You are trying to create a recording in a Temp level. Make sure you save the current level before moving forward.")));
		EXPECT_EQ(Frame->GetEditorWorld()->GetPathName(), FString(TEXT("/Game/Maps/Set.Set")));
		EXPECT_EQ(LevelOf(Take), "/Game/Maps/Set.Set");
	}

	TEST_F(FRuntimeEventBus, ATakeStoppedInAnUnsavedLevelWhoseSaveIsCancelledRecordsNoLevel)
	{
		Behaviour();
		// The count runs on across tests, so only the difference belongs to this one.
		const int32 SaveDialogsBefore = UE::StandIn::GetNumSaveDialogsShown();
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
		UE::StandIn::ScriptSaveAsAnswer(TEXT(""));
		REC_StartRecording();
		const uint32 Take = REC_StopRecording();
		Frame->Run(0.016f);
		EXPECT_EQ(LevelOf(Take), "");
		EXPECT_TRUE(Log.Contains(VantorLog.GetCategoryName(), ELogVerbosity::Warning, TEXT("Recording was created in a Temp level, not saving level into recording!")));
		EXPECT_EQ(UE::StandIn::GetNumSaveDialogsShown() - SaveDialogsBefore, 1);
	}

	TEST_F(FRuntimeEventBus, ACaptureRequestedThroughTheLibraryIsStoppedWithItsTake)
	{
		Behaviour();
		FBusRecorder Bus;
		// No take runs here: the two calls follow each other directly, and each is announced at
		// once, without a frame.
		Behaviour().CreateVideoCapture();
		Behaviour().StopVideoCapture();
		EXPECT_EQ(Bus.Take(), (Events{"CreateVideoCapture", "StopVideoCapture"}));
	}
}
