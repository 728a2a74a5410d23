#include "Behaviour/EditorSession.h"
#include "Engine/Texture2D.h"
#include "HAL/PlatformProcess.h"
#include "ISettingsModule.h"
#include "Misc/CommandLine.h"
#include "Misc/MessageDialog.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "PluginFolderCopy.h"
#include "UObject/ConstructorHelpers.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorRuntimeModule.h"

#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/String.h"
#include "support/PortWait.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace
{
	// What a start-up asks for, in order: the Windows build's preloads, then the kept libraries
	// with the core last.
	const TCHAR* const ExpectedLoadOrder[] = {TEXT("libGLESV2.dll"), TEXT("libEGL.dll"), TEXT("Qt5Core.dll"), TEXT("Qt5Gui.dll"),
		TEXT("Qt5Widgets.dll"), TEXT("Qt5Network.dll"), TEXT("boost_chrono-vc141-mt-x64-1_75.dll"), TEXT("boost_thread-vc141-mt-x64-1_75.dll"),
		TEXT("NatNetLib.dll"), TEXT("Processing.NDI.Lib.x64.dll"), TEXT("opencv_world460.dll"), TEXT("ViconDataStreamSDK_CPP.dll"),
		TEXT("Tessaly.dll")};

	TArray<FString> DialogTexts()
	{
		TArray<FString> Texts;
		for (const UE::StandIn::FShownDialog& Dialog : UE::StandIn::TakeShownDialogs()) Texts.Add(Dialog.Message);
		return Texts;
	}
}

// Each test starts the module itself, as the engine does at editor start, on its own copy of
// the plug-in folder and its own project folder.
class FRuntimeModuleStartup : public testing::Test
{
protected:
	void SetUp() override
	{
		UE::StandIn::TakeShownDialogs();
		UE::StandIn::TakeDllLoadRequests();
		UE::StandIn::TakeDllFreeCount();
		std::string Pattern = (std::filesystem::temp_directory_path() / "VantorProject-XXXXXX").string();
		ProjectFolder = mkdtemp(Pattern.data());
		PreviousProject = FPaths::ProjectDir();
		setenv("UE_PROJECT_DIR", (ProjectFolder.string() + "/").c_str(), 1);
		Frame.emplace();
	}

	void TearDown() override
	{
		if (bStarted) Module.ShutdownModule();
		Frame.reset();
		FCommandLine::Set(TEXT(""));
		setenv("UE_PROJECT_DIR", TCHAR_TO_UTF8(*PreviousProject), 1);
		std::error_code Ignored;
		std::filesystem::remove_all(ProjectFolder, Ignored);
	}

	void Start()
	{
		Module.StartupModule();
		bStarted = true;
	}

	void Stop()
	{
		Module.ShutdownModule();
		bStarted = false;
	}

	ISettingsSectionPtr VantorSettingsPage() const
	{
		return FModuleManager::GetModulePtr<ISettingsModule>(TEXT("Settings"))->FindSection(TEXT("Project"), TEXT("Plugins"), TEXT("Vantor"));
	}

	FLogCapture Log;
	FPluginFolderCopy Plugin;
	std::filesystem::path ProjectFolder;
	FString PreviousProject;
	std::optional<FEditorFrame> Frame;
	FVantorRuntimeModule Module;
	bool bStarted = false;
};

TEST_F(FRuntimeModuleStartup, LoadsEveryLibraryInOrderAndInitialisesTheCoreForTheProject)
{
	// A core initialised with other units before, so that the reset below shows the module's.
	ASSERT_TRUE(Tessaly::API::MAIN_Initialize(String("VantorTest"), String(ProjectFolder.c_str()), String(ProjectFolder.c_str()), 1.0f));

	Start();

	const TArray<FString> Requests = UE::StandIn::TakeDllLoadRequests();
	ASSERT_EQ(Requests.Num(), int32(std::size(ExpectedLoadOrder)));
	const FString DeployFolder = FString(UTF8_TO_TCHAR(Plugin.Root.c_str())) / TEXT("Tessaly/x64/Deploy/");
	for (int32 Index = 0; Index < Requests.Num(); ++Index)
	{
		EXPECT_EQ(Requests[Index], DeployFolder + ExpectedLoadOrder[Index]);
	}
	EXPECT_TRUE(DialogTexts().IsEmpty());
	ASSERT_TRUE(Tessaly::API::CFG_ResetAllSettingsToDefault());
	Tessaly::TrackingSettings Tracking;
	Tessaly::API::TRACK_GetTrackingSettings(&Tracking);
	EXPECT_EQ(Tracking.TrackingToWorldUnits, 100.0f);
	Tessaly::API::CFG_ForceSaveAll(true);
	EXPECT_TRUE(std::filesystem::exists(ProjectFolder / "ProjectSettings.cfg"));

	const ISettingsSectionPtr Page = VantorSettingsPage();
	ASSERT_TRUE(Page);
	EXPECT_EQ(Page->GetDisplayName().ToString(), TEXT("Vantor"));
	EXPECT_EQ(Page->GetDescription().ToString(), TEXT("Configure Vantor settings."));
	EXPECT_EQ(Page->GetSettingsObject().Get(), GetMutableDefault<UVantorConfig>());
}

TEST_F(FRuntimeModuleStartup, AMissingPreloadShowsOneDialogAndTheNextIsStillTried)
{
	Plugin.RemoveFromDeployFolder("libQt5Core.so");
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);

	Start();

	const TArray<FString> Texts = DialogTexts();
	ASSERT_EQ(Texts.Num(), 1);
	EXPECT_EQ(Texts[0], TEXT("Failed to load Qt5Core"));
	EXPECT_TRUE(UE::StandIn::TakeDllLoadRequests().ContainsByPredicate([](const FString& Path) { return Path.EndsWith(TEXT("/Qt5Gui.dll")); }));
	Tessaly::API::CFG_ForceSaveAll(true);
	EXPECT_TRUE(std::filesystem::exists(ProjectFolder / "ProjectSettings.cfg"));
}

TEST_F(FRuntimeModuleStartup, WithoutTheCoreNothingIsInitialisedAndTheSettingsPageStillRegisters)
{
	Plugin.RemoveFromDeployFolder("libTessaly.so");
	FCommandLine::Set(TEXT("-AutolaunchCompanionServer"));
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);

	Start();

	const TArray<FString> Texts = DialogTexts();
	ASSERT_EQ(Texts.Num(), 1);
	EXPECT_EQ(Texts[0], TEXT("Error: Failed to load Tessaly.dll"));
	Tessaly::API::CFG_ForceSaveAll(true);
	EXPECT_FALSE(std::filesystem::exists(ProjectFolder / "ProjectSettings.cfg"));
	EXPECT_EQ(UVantorFunctions::GetCompanionAppConnectionState(), EUCompanionAppConnectionState::Stopped);
	EXPECT_TRUE(VantorSettingsPage());
}

TEST_F(FRuntimeModuleStartup, TheAutolaunchSwitchStartsAStoppedCompanionServerAndShutDownStopsIt)
{
	ASSERT_TRUE(TessalyTest::WaitForFreePort(TessalyTest::CompanionDiscoveryPort));
	FCompanionAppSettings Settings = UVantorFunctions::GetCompanionAppSettings();
	const FCompanionAppSettings Saved = Settings;
	// A port of this process's own, so parallel test programs do not meet.
	Settings.Port = 48000 + getpid() % 1000;
	Settings.Mode = EUCompanionAppMode::ControlOnly;
	ASSERT_TRUE(UVantorFunctions::SetCompanionAppSettings(Settings));
	FCommandLine::Set(TEXT("UnrealEditor Project.uproject -AutolaunchCompanionServer -log"));

	Start();
	EXPECT_NE(UVantorFunctions::GetCompanionAppConnectionState(), EUCompanionAppConnectionState::Stopped);
	Stop();

	EXPECT_EQ(UVantorFunctions::GetCompanionAppConnectionState(), EUCompanionAppConnectionState::Stopped);
	UVantorFunctions::SetCompanionAppSettings(Saved);
}

TEST_F(FRuntimeModuleStartup, WithoutTheSwitchTheCompanionServerStaysStopped)
{
	FCommandLine::Set(TEXT("UnrealEditor Project.uproject -Autolaunch"));
	Start();
	EXPECT_EQ(UVantorFunctions::GetCompanionAppConnectionState(), EUCompanionAppConnectionState::Stopped);
}

TEST_F(FRuntimeModuleStartup, NoCoreCallbackReachesTheModuleAfterShutDown)
{
	Start();
	FVantorRuntimeBehaviour::GetInstance();
	Frame->Run(1.0f / 30.0f);
	int32 Changes = 0;
	const FDelegateHandle Handle = FVantorRuntimeDelegates::OnGlobalConfigChanged.AddLambda([&Changes] { ++Changes; });
	Tessaly::HUDSettings Hud;
	Tessaly::API::MAIN_GetHUDSettings(&Hud);
	Hud.UseTimecode = !Hud.UseTimecode;
	Tessaly::API::MAIN_SetHUDSettings(&Hud);
	// The frame hands the change to the core's settings writer; the frame after the write announces it.
	ASSERT_TRUE(TessalyTest::FramesUntil([&] { Frame->Run(1.0f / 30.0f); }, [&] { return Changes == 1; }));

	Stop();
	Hud.UseTimecode = !Hud.UseTimecode;
	Tessaly::API::MAIN_SetHUDSettings(&Hud);
	// Long enough for the write and a frame after it.
	for (int32 Index = 0; Index < 400; ++Index)
	{
		Frame->Run(1.0f / 30.0f);
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}

	EXPECT_EQ(Changes, 1);
	EXPECT_EQ(UE::StandIn::TakeDllFreeCount(), 3);
	FVantorRuntimeDelegates::OnGlobalConfigChanged.Remove(Handle);
}

TEST_F(FRuntimeModuleStartup, ResetToDefaultsRebuildsTheHudsWithoutMakingACamera)
{
	Start();
	int32 Rebuilds = 0;
	const FDelegateHandle Handle = FVantorRuntimeDelegates::OnRecreateViewportsHUD.AddLambda([&Rebuilds] { ++Rebuilds; });
	GetMutableDefault<UVantorConfig>()->OverlapsHUDWithViewport = true;

	EXPECT_TRUE(VantorSettingsPage()->ResetDefaults());

	EXPECT_EQ(Rebuilds, 1);
	EXPECT_FALSE(GetMutableDefault<UVantorConfig>()->OverlapsHUDWithViewport);
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid());
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Vantor viewport doesn't overlap with the HUD by default, resetting it now.")));
	FVantorRuntimeDelegates::OnRecreateViewportsHUD.Remove(Handle);
}

// The home actor's constructor finds its icon in the plug-in's own content.
TEST_F(FRuntimeModuleStartup, TheMountedPluginHoldsTheHomeActorsIcon)
{
	ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
	ConstructorHelpers::FObjectFinderOptional<UTexture2D> Icon(TEXT("/Vantor/Textures/VantorIcon"));
	EXPECT_NE(Icon.Get(), nullptr);
	EXPECT_TRUE(IPluginManager::Get().UnmountExplicitlyLoadedPlugin(TEXT("Vantor"), nullptr));
}

TEST(RuntimeModuleFolders, AreTheProjectFolderFollowedByTheirNames)
{
	// The test program sets the project folder in main, after the module has loaded.
	const FString Project = FString(UTF8_TO_TCHAR(std::getenv("UE_PROJECT_DIR")));
	ASSERT_TRUE(Project.EndsWith(TEXT("/")));
	EXPECT_EQ(RecordingsFolder.Get(), Project + TEXT("Recordings"));
	EXPECT_EQ(RecordingsBackupFolder.Get(), Project + TEXT("RecordingsBackup"));
	EXPECT_EQ(SnapshotsFolder.Get(), Project + TEXT("Snapshots"));
	EXPECT_EQ(SnapshotsBackupFolder.Get(), Project + TEXT("SnapshotsBackup"));
	EXPECT_FALSE(RecordingsFolder.Get().Contains(TEXT("//")));
	// Read once: a later project folder does not move them.
	setenv("UE_PROJECT_DIR", "/elsewhere/", 1);
	EXPECT_EQ(RecordingsFolder.Get(), Project + TEXT("Recordings"));
	EXPECT_EQ(FString(RecordingsFolder + TEXT("/1.rec")), Project + TEXT("Recordings/1.rec"));
	setenv("UE_PROJECT_DIR", TCHAR_TO_UTF8(*Project), 1);
}
