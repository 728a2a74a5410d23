// The Setup tab's "OSC" and "Configuration" sections worked through the Slate application over
// the real core: the OSC server started from the tab takes a real OSC client's message, the
// configuration goes to and comes from files the dialogs name, and the reset asks first.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "ChildProcess.h"
#include "DesktopPlatformModule.h"
#include "Misc/MessageDialog.h"
#include "Setup/SetupWindowSession.h"
#include "UnusedUdpPort.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "OperatorWindow/TakeFileDocument.h"
#include "ViconTestServer.h"
#include "VirtualCameraPluginSettings.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace
{
	using namespace SetupTest;

	// The two port boxes are told apart by their tooltips, so these strings must match the
	// window's text exactly.
	const TCHAR* const CompanionPortToolTip = TEXT("Specify a port for your server instance");
	const TCHAR* const OSCPortToolTip = TEXT("Specify a port for the OSC server");

	// Answers the window's file dialogs and message boxes from a script, and looks at the files
	// and the stored settings afterwards. A dialog's answer has to be scripted before the button
	// that opens it is clicked.
	class FSetupConfiguration : public TSetupWindowSession<FEditorModuleSession>
	{
	protected:
		void TearDown() override
		{
			// The server is stopped before its port is put back, so the port is not changed under
			// a running server.
			UVCamFunctions::StopOSCServer();
			UVCamFunctions::SetOSCServerPort(9000);
			UVantorFunctions::SetHUDSettings(FVantorHUDSettings());
			UVantorFunctions::ShutdownTracking();
			// Taking the shown dialogs empties their record, so the next test does not count those
			// of this one.
			UE::StandIn::TakeShownSaveFileDialogs();
			UE::StandIn::TakeShownOpenFileDialogs();
			TSetupWindowSession<FEditorModuleSession>::TearDown();
		}

		// Gives a path whose folder exists and whose file does not, so a file found there later
		// was written by the test. The removal takes a file or an empty folder; a folder with
		// something in it makes it throw.
		static std::filesystem::path TempFile(const char* Name)
		{
			const std::filesystem::path Path = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectSavedDir())) / "ConfigTests" / Name;
			std::filesystem::create_directories(Path.parent_path());
			std::filesystem::remove(Path);
			return Path;
		}

		// The click is followed by a frame, so that the widgets can take up the new state before
		// they are looked at.
		void ClickButton(const FString& Caption)
		{
			ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(Caption)));
			RunFrames();
		}

		// Clicks "Reset Config" and answers the popup.
		void ResetAnswering(const FString& Answer)
		{
			ClickButton(TEXT("Reset Config"));
			Shown(TEXT("Do you really want to reset all Vantor Plugin settings?"));
			// The popup's answers are found by their text, so Answer must be the caption as shown,
			// "Yes" or "No".
			ASSERT_TRUE(SlateTest::Click(Shown(Answer)));
			RunFrames();
			EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Do you really want to reset all Vantor Plugin settings?"))) << "either answer closes it";
		}
	};

	TEST_F(FSetupConfiguration, TheOscServerStartedFromTheTabTakesARemoteStartAndLocksItsPort)
	{
		OpenSetupTab();
		Shown(TEXT("OSC"));
		TypeInto(SpinBoxWithToolTip<int32>(OSCPortToolTip), TEXT("9100"));
		EXPECT_EQ(GetDefault<UVirtualCameraPluginSettings>()->OSCPort, 9100);
		EXPECT_NE(ReadTextFile(FPaths::GeneratedConfigDir() + TEXT("LinuxEditor/vCamConfig.ini")).find("OSCPort=9100"), std::string::npos) << "saved at once";
		// Zero is below the lowest port the box takes, so 1 is stored instead.
		TypeInto(SpinBoxWithToolTip<int32>(OSCPortToolTip), TEXT("0"));
		EXPECT_EQ(GetDefault<UVirtualCameraPluginSettings>()->OSCPort, 1);

		// A port nobody holds is asked for at run time, because a fixed number could be taken on
		// the machine that runs the test.
		const int32 Port = UnusedUdpPort();
		ASSERT_NE(Port, 0);
		TypeInto(SpinBoxWithToolTip<int32>(OSCPortToolTip), FString::FromInt(Port));
		EXPECT_FALSE(ButtonCaptioned(TEXT("Stop OSC Server"))->IsFrameEnabled());
		ClickButton(TEXT("Start OSC Server"));
		RunFrames();
		ASSERT_TRUE(UVCamFunctions::IsOSCServerRunning());
		EXPECT_FALSE(ButtonCaptioned(TEXT("Start OSC Server"))->IsFrameEnabled());
		EXPECT_FALSE(SpinBoxWithToolTip<int32>(OSCPortToolTip)->IsFrameEnabled());
		EXPECT_TRUE(ButtonCaptioned(TEXT("Stop OSC Server"))->IsFrameEnabled());
		EXPECT_TRUE(SpinBoxWithToolTip<int32>(CompanionPortToolTip)->IsFrameEnabled()) << "the companion app's port is another row";

		// Sent by a separate process through a real socket. The arguments are the script, the port
		// and a JSON list holding one message with an address and no values.
		FChildProcess Sender({VANTOR_NODE_PATH, VANTOR_INTEROP_NODE_DIR "/send-osc.js", std::to_string(Port), R"([{"address": "/vantor_startrecording", "args": []}])"});
		// The exit code says that the sender has finished, not that the message has arrived, as
		// UDP gives no confirmation. Hence the wait that follows.
		ASSERT_EQ(Sender.CloseAndWait(), 0);
		// A steady clock is not moved by changes to the system time. The loop ends as soon as the
		// take starts, so the 30 seconds are spent only on failure.
		const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		while (!UVantorFunctions::IsRecording() && std::chrono::steady_clock::now() < GiveUp)
		{
			RunFrames();
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		EXPECT_TRUE(UVantorFunctions::IsRecording()) << "the OSC message started a take";
		// The take is ended before the server is stopped and the session torn down.
		UVantorFunctions::StopRecording(true);

		ClickButton(TEXT("Stop OSC Server"));
		RunFrames();
		EXPECT_FALSE(UVCamFunctions::IsOSCServerRunning());
		EXPECT_TRUE(ButtonCaptioned(TEXT("Start OSC Server"))->IsFrameEnabled());
		EXPECT_TRUE(SpinBoxWithToolTip<int32>(OSCPortToolTip)->IsFrameEnabled());
	}

	TEST_F(FSetupConfiguration, AStartOnAPortAnotherProgramHoldsLeavesTheServerStoppedAndStartUsable)
	{
		const int32 Port = UnusedUdpPort();
		ASSERT_NE(Port, 0);
		const int Holder = ::socket(AF_INET, SOCK_DGRAM, 0);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		// Bound on all local addresses, so the port is taken whichever address the server would
		// listen on. Address and port go in network byte order.
		Address.sin_addr.s_addr = htonl(INADDR_ANY);
		Address.sin_port = htons(static_cast<uint16_t>(Port));
		// Without this bind the port would be free, the server would start and the failure would
		// go untested.
		ASSERT_EQ(::bind(Holder, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);
		UVCamFunctions::SetOSCServerPort(Port);
		OpenSetupTab();
		ClickButton(TEXT("Start OSC Server"));
		RunFrames();
		EXPECT_FALSE(UVCamFunctions::IsOSCServerRunning());
		// The buttons must follow the server's real state and not the click: Start stays usable
		// for another try and Stop stays locked.
		EXPECT_TRUE(ButtonCaptioned(TEXT("Start OSC Server"))->IsFrameEnabled());
		EXPECT_FALSE(ButtonCaptioned(TEXT("Stop OSC Server"))->IsFrameEnabled());
		EXPECT_TRUE(SpinBoxWithToolTip<int32>(OSCPortToolTip)->IsFrameEnabled());
		::close(Holder);
	}

	TEST_F(FSetupConfiguration, SaveAndLoadGoThroughTheDialogsFilesAndACancelWritesNothing)
	{
		OpenSetupTab();
		UE::StandIn::ScriptSaveFileDialogCancel();
		ClickButton(TEXT("Save Config"));
		// Taking the dialogs gives those shown since the last call and empties the record, so a
		// single entry stands for this one click.
		TArray<UE::StandIn::FShownFileDialog> Shown = UE::StandIn::TakeShownSaveFileDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Title, FString(TEXT("Config File to Save")));
		EXPECT_EQ(Shown[0].DefaultPath, FPaths::ProjectConfigDir());
		EXPECT_EQ(Shown[0].DefaultFile, FString());
		EXPECT_EQ(Shown[0].FileTypes, FString(TEXT("Config|*.cfg")));
		EXPECT_EQ(Shown[0].Flags, uint32(EFileDialogFlags::None));

		FCompanionAppSettings Companion = UVantorFunctions::GetCompanionAppSettings();
		// A number that can be found again both in the written file and in the box after the load.
		Companion.Port = 7777;
		UVantorFunctions::SetCompanionAppSettings(Companion);
		const std::filesystem::path Saved = TempFile("Stage A.cfg");
		UE::StandIn::ScriptSaveFileDialogAnswer(UTF8_TO_TCHAR(Saved.c_str()));
		ClickButton(TEXT("Save Config"));
		const std::string Written = ReadTextFile(UTF8_TO_TCHAR(Saved.c_str()));
		EXPECT_TRUE(std::regex_search(Written, std::regex("\"Port\"\\s*:\\s*7777\\b"))) << Written;
		// Looks for a setting the test never touched, which shows that more than the changed port
		// is written.
		EXPECT_TRUE(std::regex_search(Written, std::regex("\"TrackingMode\""))) << "the whole per-user document";
		const std::filesystem::path Cancelled = TempFile("Cancelled.cfg");
		UE::StandIn::ScriptSaveFileDialogCancel();
		ClickButton(TEXT("Save Config"));
		EXPECT_FALSE(std::filesystem::exists(Cancelled));

		// The stored port is moved away from 7777, so that seeing 7777 again can only come from
		// the loaded file.
		Companion.Port = 6000;
		UVantorFunctions::SetCompanionAppSettings(Companion);
		RunFrames();
		EXPECT_EQ(SpinBoxWithToolTip<int32>(CompanionPortToolTip)->GetValue(), 6000);
		UE::StandIn::TakeShownOpenFileDialogs();
		UE::StandIn::ScriptOpenFileDialogAnswer({UTF8_TO_TCHAR(Saved.c_str())});
		ClickButton(TEXT("Load Config"));
		RunFrames();
		Shown = UE::StandIn::TakeShownOpenFileDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Title, FString(TEXT("Config File to Load")));
		EXPECT_EQ(Shown[0].DefaultPath, FPaths::ProjectConfigDir());
		EXPECT_EQ(Shown[0].FileTypes, FString(TEXT("Config|*.cfg")));
		// Both the open tab and the stored settings must show the loaded port. The box has to
		// follow without the tab being opened again.
		EXPECT_EQ(SpinBoxWithToolTip<int32>(CompanionPortToolTip)->GetValue(), 7777);
		EXPECT_EQ(UVantorFunctions::GetCompanionAppSettings().Port, 7777);
	}

	TEST_F(FSetupConfiguration, ASaveOrLoadTheCoreCannotDoIsShownWithTheFilesName)
	{
		// A plain file where the save's folder would be, and a folder where the load's file would be.
		const std::filesystem::path Blocker = TempFile("Blocker");
		std::filesystem::remove_all(Blocker);
		{
			// The stream is a temporary and is closed at the end of the statement, so the file is
			// complete before it is used.
			std::ofstream(Blocker) << "not a folder";
		}
		const std::filesystem::path Folder = TempFile("Folder.cfg");
		std::filesystem::remove_all(Folder);
		std::filesystem::create_directories(Folder);
		// One row per failure: the button to press, the file the dialog answers with, and the
		// first line of the message, where %s stands for that file.
		struct FCase
		{
			const TCHAR* Caption;
			std::filesystem::path File;
			const TCHAR* Failure;
		};
		// Each path fails in its own way: the save has a plain file for a parent, the first load
		// meets a folder, and the second finds nothing.
		const FCase Cases[] = {
			{TEXT("Save Config"), Blocker / "Saved.cfg", TEXT("Could not save the configuration to [%s]!")},
			{TEXT("Load Config"), Folder, TEXT("Could not load a configuration from [%s]!")},
			{TEXT("Load Config"), TempFile("Missing.cfg"), TEXT("Could not load a configuration from [%s]!")},
		};
		OpenSetupTab();
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.File.string());
			const FString File = UTF8_TO_TCHAR(Case.File.c_str());
			// Only the dialog belonging to the pressed button gets an answer, so no unused one is
			// left for the next case.
			if (FString(Case.Caption) == TEXT("Save Config")) UE::StandIn::ScriptSaveFileDialogAnswer(File);
			else UE::StandIn::ScriptOpenFileDialogAnswer({File});
			// The failure comes up in a message box during the click, so its answer has to be
			// ready beforehand.
			UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
			ClickButton(Case.Caption);
			const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
			ASSERT_EQ(Dialogs.Num(), 1);
			TArray<FString> Lines;
			Dialogs[0].Message.ParseIntoArray(Lines, TEXT("\n"));
			// The first line names the file and the second gives the reason. Both are read below,
			// so fewer than two lines ends the test here.
			ASSERT_GE(Lines.Num(), 2) << "the core's reason under the failure";
			EXPECT_EQ(Lines[0], FString::Printf(Case.Failure, *File));
			EXPECT_FALSE(Lines[1].StartsWith(TEXT("["))) << "without its source lead: " << TCHAR_TO_UTF8(*Lines[1]);
		}
		EXPECT_FALSE(std::filesystem::exists(Blocker / "Saved.cfg"));
		std::filesystem::remove(Blocker);
		std::filesystem::remove_all(Folder);
	}

	TEST_F(FSetupConfiguration, ResetAsksFirstAndUnderATakeFollowedByTakeRecorderStopsItBeforeResetting)
	{
		// A local server gives the tracker something to connect to. The tracking mode is part of
		// what No must keep and Yes must reset.
		ViconTestServer Vicon;
		FViconTrackingSettings ViconSettings = UVantorFunctions::GetViconTrackingSettings();
		ViconSettings.LocalIP = UTF8_TO_TCHAR(Vicon.HostName().c_str());
		ASSERT_TRUE(UVantorFunctions::SetViconTrackingSettings(ViconSettings));
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Vicon));
		FCompanionAppSettings Companion = UVantorFunctions::GetCompanionAppSettings();
		Companion.Port = 7777;
		UVantorFunctions::SetCompanionAppSettings(Companion);
		OpenSetupTab();

		ResetAnswering(TEXT("No"));
		EXPECT_EQ(UVantorFunctions::GetCompanionAppSettings().Port, 7777);
		EXPECT_EQ(UVantorFunctions::GetTrackingMode(), EUTrackingMode::Vicon);

		ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(TEXT("Connect"))));
		RunFrames(2);
		// The tracker must have left the stopped state, or finding it stopped after the reset
		// would show nothing.
		ASSERT_NE(UVantorFunctions::GetTrackerConnectionState(), EUTrackerConnectionState::Stopped);
		FVantorHUDSettings HUD;
		HUD.bSyncWithTakeRecorder = true;
		// Switched on before the take starts, so that the take is one followed by Take Recorder
		// when the reset comes.
		UVantorFunctions::SetHUDSettings(HUD);
		ASSERT_TRUE(Tessaly::API::REC_StartRecording());
		ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
		FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
		// Any row will do. The reset has to clear the selection, for which -1 stands.
		Behaviour->BindingsWindow.SelectedRow = 2;

		ResetAnswering(TEXT("Yes"));
		EXPECT_FALSE(Tessaly::API::REC_IsRecording()) << "the take stops before the settings reset";
		EXPECT_EQ(UVantorFunctions::GetTrackerConnectionState(), EUTrackerConnectionState::Stopped);
		// Compared with the changed port and not with a fixed number, so the test does not depend
		// on what the default is.
		EXPECT_NE(UVantorFunctions::GetCompanionAppSettings().Port, 7777) << "reset to the default";
		EXPECT_FALSE(UVantorFunctions::GetHUDSettings().bSyncWithTakeRecorder);
		EXPECT_EQ(Behaviour->BindingsWindow.SelectedRow, -1);
		EXPECT_EQ(UVantorFunctions::GetApplicationMode(), EUApplicationMode::VirtualCamera);
	}

	TEST_F(FSetupConfiguration, ResetUnderATakeKeepsTheTakesFilesAndTheNextTakeGetsTheNextId)
	{
		// The same steps with and without Take Recorder. The setting is written on each pass
		// because the reset at its end clears it.
		for (const bool bFollowTakeRecorder : {false, true})
		{
			SCOPED_TRACE(bFollowTakeRecorder ? "following Take Recorder" : "on its own");
			FVantorHUDSettings HUD;
			HUD.bSyncWithTakeRecorder = bFollowTakeRecorder;
			UVantorFunctions::SetHUDSettings(HUD);
			OpenSetupTab();
			ASSERT_TRUE(Tessaly::API::REC_StartRecording());
			ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
			// A few frames are recorded, so that the take has a duration above zero to be found
			// again after the reset.
			RunFrames(3);

			ResetAnswering(TEXT("Yes"));
			ASSERT_FALSE(Tessaly::API::REC_IsRecording());
			// The reset stopped the take itself, so its identifier is asked of the core
			// afterwards. Zero would mean that there is no take.
			const FVantorIdentifier Stopped{Tessaly::API::REC_GetLastRecordingID()};
			ASSERT_NE(Stopped.Identifier, 0u);
			const std::filesystem::path RecFile = TakeFile::PathOf(Stopped);
			ASSERT_FALSE(RecFile.empty()) << "the take's \".rec\" is on disk";
			// replace_extension changes the path it is called on, so it works on a copy and
			// RecFile stays as it was.
			EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(RecFile).replace_extension(".meta")));
			EXPECT_TRUE(TakeFile::Read(Stopped).is_object()) << "whole";
			EXPECT_TRUE(UVantorFunctions::GetRecordingDurationFrames(Stopped).Value > 0) << "held again after the reload";

			ASSERT_TRUE(Tessaly::API::REC_StartRecording());
			ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
			RunFrames();
			// Numbering goes on across the reset: if the stopped take was 7, this one is 8.
			// Starting over would give a new take the identifier of one whose files are still on
			// disk.
			EXPECT_EQ(Tessaly::API::REC_StopRecording(), Stopped.Identifier + 1);
			RunFrames();
		}
	}
}
