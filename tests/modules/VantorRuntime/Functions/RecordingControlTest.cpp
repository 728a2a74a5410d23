/*
 * Drives recording through the function library and checks the result in the core, in the files on
 * disk and in the delegates the plug-in sends. The fixture copies the HUD, video, recording and
 * timebase settings before each test and writes them back afterwards. Most tests follow the same
 * path: change a setting, start, run a few frames, stop, then compare the returned identifier with
 * the state on both sides. An identifier of 0 means that no take was stopped.
 */
#include "../Behaviour/EditorSession.h"
#include "Editor.h"
#include "Engine/Engine.h"
#include "GenlockedFixedRateCustomTimeStep.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/VideoApi.h"

#include <filesystem>

using namespace Tessaly::API;

namespace
{
	// Restores the core settings a test changes, since every test of the process shares the core.
	class FRecordingControl : public FEditorSession
	{
	protected:
		// The settings are read after the base set-up and before the test body, so what is saved
		// is the state the test found.
		void SetUp() override
		{
			FEditorSession::SetUp();
			MAIN_GetHUDSettings(&SavedHud);
			VIDEO_GetVideoRecordingSettings(&SavedVideo);
			REC_GetRecordingSettings(&SavedRecording);
			SavedTimebase = MAIN_GetProjectTimebase();
		}

		void TearDown() override
		{
			// A test that ended early at a failed assertion can leave a take running. It is
			// stopped before the settings are put back.
			if (REC_IsRecording()) REC_StopRecording();
			MAIN_SetHUDSettings(&SavedHud);
			VIDEO_SetVideoRecordingSettings(&SavedVideo);
			REC_SetRecordingSettings(&SavedRecording, 0);
			MAIN_SetProjectTimebase(SavedTimebase);
			GEngine->SetCustomTimeStep(nullptr);
			// The bound lambda refers to a local variable of the test, which is gone by now, so
			// the binding must not outlive the test.
			FVantorRuntimeDelegates::OnTriggerTakeRecorder.Unbind();
			FEditorSession::TearDown();
		}

		// Starts from the saved settings, not the current ones: any other HUD change the test made
		// before is undone by this call.
		void SetTakeRecorderSync(bool bOn)
		{
			Tessaly::HUDSettings Hud = SavedHud;
			Hud.SyncWithTakeRecorder = bOn ? 1 : 0;
			MAIN_SetHUDSettings(&Hud);
		}

		// Also built on the saved settings. Type 1 turns the video recording on and 0 turns it
		// off.
		void SetVideoRecording(bool bOn)
		{
			Tessaly::VideoRecordingSettings Video = SavedVideo;
			Video.Type = bOn ? 1 : 0;
			VIDEO_SetVideoRecordingSettings(&Video);
		}

		Tessaly::HUDSettings SavedHud;
		Tessaly::VideoRecordingSettings SavedVideo;
		Tessaly::RecordingSettings SavedRecording;
		uint8 SavedTimebase = 0;
	};

	TEST_F(FRecordingControl, StoresTheTakeWithItsLevelAndMetadata)
	{
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		ASSERT_TRUE(UVantorFunctions::StartRecording());
		EXPECT_TRUE(UVantorFunctions::IsRecording());
		for (int32 Frames = 0; Frames < 5; ++Frames) Frame->Run(0.016f);
		const FVantorIdentifier Take = UVantorFunctions::StopRecording();
		ASSERT_NE(Take.Identifier, 0u);
		// One more frame after the stop, before the last recording's ID and the files are looked
		// at.
		Frame->Run(0.016f);
		EXPECT_EQ(UVantorFunctions::GetLastRecordingID().Identifier, Take.Identifier);
		EXPECT_TRUE(UVantorFunctions::ShouldRecordingBeVisible(Take));

		const std::filesystem::path Recordings = std::filesystem::path(std::getenv("HOME")) / "Project" / "Recordings";
		// The underscore closes the number: for take 1 the prefix is "1_", which does not match a
		// file of take 12.
		const std::string Prefix = std::to_string(Take.Identifier) + "_";
		bool bTake = false;
		bool bMeta = false;
		for (const auto& Entry : std::filesystem::directory_iterator(Recordings))
		{
			const std::string Name = Entry.path().filename().string();
			// rfind with position 0 can only match at the start of the name, so a take 12 is not
			// found in "112_".
			if (Name.rfind(Prefix, 0) != 0) continue;
			// Or-ed over all files of the take, since the directory gives them in no fixed order.
			bTake |= Entry.path().extension() == ".rec";
			bMeta |= Entry.path().extension() == ".meta";
		}
		EXPECT_TRUE(bTake);
		EXPECT_TRUE(bMeta);
		// Nothing to stop: the core's 0.
		EXPECT_EQ(UVantorFunctions::StopRecording().Identifier, 0u);
	}

	// The argument says whether the call comes from Take Recorder. With the sync on, a call with
	// false only fires the trigger and reports failure, while a call with true really starts or
	// stops.
	TEST_F(FRecordingControl, WithTakeRecorderSyncOnlyTakeRecordersCallsStartAndStop)
	{
		Behaviour();
		SetTakeRecorderSync(true);
		int32 Triggers = 0;
		FVantorRuntimeDelegates::OnTriggerTakeRecorder.BindLambda([&Triggers] { ++Triggers; });
		EXPECT_FALSE(UVantorFunctions::StartRecording(false));
		EXPECT_EQ(Triggers, 1);
		EXPECT_FALSE(REC_IsRecording());
		ASSERT_TRUE(UVantorFunctions::StartRecording(true));
		// The stop is handed to Take Recorder: the result is 0, the trigger count goes from 1 to
		// 2, and the take runs on until the call with true.
		EXPECT_EQ(UVantorFunctions::StopRecording(false).Identifier, 0u);
		EXPECT_EQ(Triggers, 2);
		EXPECT_TRUE(REC_IsRecording());
		EXPECT_NE(UVantorFunctions::StopRecording(true).Identifier, 0u);
		// Unbound, the trigger is skipped.
		FVantorRuntimeDelegates::OnTriggerTakeRecorder.Unbind();
		EXPECT_FALSE(UVantorFunctions::StartRecording());
	}

	TEST_F(FRecordingControl, ARefusedStartKeepsTheUsersTimeStepForTheEndOfTheTake)
	{
		Behaviour();
		SetVideoRecording(true);
		MAIN_SetProjectTimebase(static_cast<uint8>(EUProjectTimebase::FPS_30));
		// The user's 25 frames per second differ from the timebase's 30, so the rate read back
		// tells whose time step is in place.
		UGenlockedFixedRateCustomTimeStep* Users = NewObject<UGenlockedFixedRateCustomTimeStep>(GEngine);
		Users->FrameRate = FFrameRate(25, 1);
		GEngine->SetCustomTimeStep(Users);

		ASSERT_TRUE(UVantorFunctions::StartRecording());
		FFrameRatePreset During;
		ASSERT_TRUE(Behaviour().SyncManager.GetTimeStepFrameRate(During));
		EXPECT_EQ(During.Numerator, 30);
		// Refused: a take is running. Its time-step step runs again and must not save the take's.
		EXPECT_FALSE(UVantorFunctions::StartRecording());
		// The stop puts the time step saved by the first start back. Had the refused start saved
		// again, it would have kept the take's 30 and the check below would not read 25.
		EXPECT_NE(UVantorFunctions::StopRecording().Identifier, 0u);

		FFrameRatePreset After;
		ASSERT_TRUE(Behaviour().SyncManager.GetTimeStepFrameRate(After));
		EXPECT_EQ(After.Numerator, 25);
		EXPECT_EQ(After.Denominator, 1);
	}

	TEST_F(FRecordingControl, PreRollIsReportedUntilAborted)
	{
		Behaviour();
		EXPECT_FLOAT_EQ(UVantorFunctions::GetPreRollSeconds(), 0.0f);
		EXPECT_FALSE(UVantorFunctions::IsPreRolling());
		FRecordingSettings Settings = UVantorFunctions::GetRecordingSettings();
		Settings.PreRollSeconds = 2.0f;
		ASSERT_TRUE(UVantorFunctions::SetRecordingSettings(Settings));
		// The start succeeds although only the pre-roll begins: until that is over IsPreRolling is
		// true and IsRecording is false.
		ASSERT_TRUE(UVantorFunctions::StartRecording());
		EXPECT_TRUE(UVantorFunctions::IsPreRolling());
		EXPECT_GT(UVantorFunctions::GetPreRollSeconds(), 0.0f);
		EXPECT_FALSE(UVantorFunctions::IsRecording());
		// Aborting ends the pre-roll and brings the remaining seconds back to 0, the value
		// reported when idle.
		UVantorFunctions::AbortPreRoll();
		EXPECT_FALSE(UVantorFunctions::IsPreRolling());
		EXPECT_FLOAT_EQ(UVantorFunctions::GetPreRollSeconds(), 0.0f);
	}

	TEST_F(FRecordingControl, SettingsWriteTheCoreWithTheVersionAppended)
	{
		Tessaly::RecordingSettings Core = SavedRecording;
		// Set to 0 in the core first, so that the 1 read further down can only come from
		// SetRecordingSettings.
		Core.AppendVersionNumber = 0;
		ASSERT_TRUE(REC_SetRecordingSettings(&Core, 0));
		FRecordingSettings Settings = UVantorFunctions::GetRecordingSettings();
		EXPECT_EQ(Settings.FrameRatePreset.Identifier, SavedRecording.FrameRatePreset);
		Settings.RecordingName = TEXT("Crane");
		ASSERT_TRUE(UVantorFunctions::SetRecordingSettings(Settings));
		REC_GetRecordingSettings(&Core);
		EXPECT_EQ(Core.AppendVersionNumber, 1);
		EXPECT_STREQ(Core.RecordingName.c_str(), "Crane");

		// Shot name and shot version are the recording settings' name and version under other
		// functions, so they are read back from there.
		ASSERT_TRUE(UVantorFunctions::SetShotName(TEXT("Dolly")));
		ASSERT_TRUE(UVantorFunctions::SetShotVersion(7));
		Settings = UVantorFunctions::GetRecordingSettings();
		EXPECT_EQ(Settings.RecordingName, FString(TEXT("Dolly")));
		EXPECT_EQ(Settings.Version, 7);
	}

	TEST_F(FRecordingControl, AdditiveModeNeedsATakeUnderReview)
	{
		Behaviour();
		// Starts as true: the refused call must not have sent false to the HUD, and the later
		// switch-off must.
		bool bHudShown = true;
		const FDelegateHandle Hud = FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.AddLambda([&bHudShown](bool bShown) { bHudShown = bShown; });
		EXPECT_FALSE(UVantorFunctions::SetAdditiveRecordingMode(true));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Trying to enable additive recording mode when no recording is selected.")));
		EXPECT_TRUE(bHudShown);
		// Switching off needs no selected take. It succeeds and still tells the HUD.
		EXPECT_TRUE(UVantorFunctions::SetAdditiveRecordingMode(false));
		EXPECT_FALSE(bHudShown);
		FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.Remove(Hud);
	}

	// The function does not switch the mode itself. It broadcasts to the HUD listeners and then
	// reports whether the mode is the one asked for, so each step here changes who is listening:
	// nobody, a listener that switches, nobody again, and one that ignores the call.
	TEST_F(FRecordingControl, AdditiveModeReportsWhetherItWasReached)
	{
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		ASSERT_TRUE(UVantorFunctions::StartRecording());
		for (int32 Frames = 0; Frames < 3; ++Frames) Frame->Run(0.016f);
		const FVantorIdentifier Take = UVantorFunctions::StopRecording();
		ASSERT_NE(Take.Identifier, 0u);
		Frame->Run(0.016f);
		// The review page is shown, as when the operator picks the take there.
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
		ASSERT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({Take}, false));

		EXPECT_FALSE(UVantorFunctions::SetAdditiveRecordingMode(true)) << "no viewport switches it";
		EXPECT_FALSE(UVantorFunctions::IsAdditiveRecordingMode());
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Additive recording mode was not enabled: no Vantor viewport is open to switch it.")));

		// As the plug-in viewport listens.
		const FDelegateHandle Viewport = FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.AddLambda([this](bool bOn) { Behaviour().SetAdditiveRecordingMode(bOn); });
		EXPECT_TRUE(UVantorFunctions::SetAdditiveRecordingMode(true));
		EXPECT_TRUE(UVantorFunctions::IsAdditiveRecordingMode());
		FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.Remove(Viewport);
		// The mode is still on from the step before, and with the listener removed nothing can
		// turn it off.
		EXPECT_FALSE(UVantorFunctions::SetAdditiveRecordingMode(false)) << "the viewport closed in the meantime";
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Additive recording mode was not disabled: no Vantor viewport is open to switch it.")));

		// A listener that does nothing gets a warning of its own, different from the one for no
		// listener.
		const FDelegateHandle Deaf = FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.AddLambda([](bool) {});
		EXPECT_FALSE(UVantorFunctions::SetAdditiveRecordingMode(false));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Additive recording mode was not disabled: no listener of the additive recording HUD switched it.")));
		FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.Remove(Deaf);
		// Switched off directly on the behaviour. The next call then succeeds without a listener,
		// because the mode is already the one asked for.
		Behaviour().SetAdditiveRecordingMode(false);
		EXPECT_TRUE(UVantorFunctions::SetAdditiveRecordingMode(false));
		// The selection is emptied and the flag on the settings' default object reset, as that
		// object is shared by the whole process.
		Behaviour().ReviewTools.NotifySelectionChange({}, false);
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
	}

	TEST_F(FRecordingControl, AdditiveAndVideoSettingsReachTheCore)
	{
		FAdditiveRecordingSettings Additive = UVantorFunctions::GetAdditiveRecordingSettings();
		// The fixture does not save the additive settings, so the test keeps them and writes them
		// back itself.
		const FAdditiveRecordingSettings Before = Additive;
		Additive.FocalLength = 0;
		Additive.PreRollSeconds = 1.5f;
		UVantorFunctions::SetAdditiveRecordingSettings(Additive);
		const FAdditiveRecordingSettings Read = UVantorFunctions::GetAdditiveRecordingSettings();
		EXPECT_EQ(Read.FocalLength, 0);
		// A field that was not edited has to come through the round trip unchanged.
		EXPECT_EQ(Read.Location, Before.Location);
		EXPECT_FLOAT_EQ(Read.PreRollSeconds, 1.5f);
		UVantorFunctions::SetAdditiveRecordingSettings(Before);

		int32 Closed = 0;
		const FDelegateHandle Window = FVantorRuntimeDelegates::OnExitFrameRatePresetWindow.AddLambda([&Closed] { ++Closed; });
		FVideoRecordingSettings Video = UVantorFunctions::GetVideoRecordingSettings();
		// Storing the animation sequence type leaves the frame rate preset window alone, so the
		// count stays 0. Type 1, the value for video recording, closes it once.
		Video.Type = ERecordingType::ANIMATION_SEQUENCE;
		UVantorFunctions::SetVideoRecordingSettings(Video);
		EXPECT_EQ(Closed, 0);
		Video.Type = static_cast<ERecordingType>(1);
		Video.FrameRate = 48;
		UVantorFunctions::SetVideoRecordingSettings(Video);
		EXPECT_EQ(Closed, 1);
		EXPECT_EQ(UVantorFunctions::GetVideoRecordingSettings().FrameRate, 48);
		FVantorRuntimeDelegates::OnExitFrameRatePresetWindow.Remove(Window);
	}
}
