/*
 * Exercises the settings and server functions of the library against a live core: companion app
 * settings, starting and stopping the companion server with its NDI service, HUD settings,
 * configuration files and the plug-in's internal flags. The fixture records the companion settings
 * before each test, then shuts the server down and writes them back afterwards. HUD settings and
 * plug-in flags are outside that safety net, so the tests that change them put them back
 * themselves.
 */
#include "Behaviour/EditorSession.h"
#include "VantorFunctions.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/MainApi.h"
#include "support/PortWait.h"

#include <unistd.h>

class FCompanionAppFunctions : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		Saved = UVantorFunctions::GetCompanionAppSettings();
	}

	void TearDown() override
	{
		// The server is stopped before the saved settings return and before the base session ends.
		// This runs after every test, including those that started no server.
		UVantorFunctions::ShutdownCompanionAppServer();
		UVantorFunctions::SetCompanionAppSettings(Saved);
		FEditorSession::TearDown();
	}

	// A port of this process's own, so parallel test programs do not meet.
	static int32 OwnPort() { return 47000 + getpid() % 1000; }

	FCompanionAppSettings Saved;
};

TEST_F(FCompanionAppFunctions, AFreshCoreGivesItsOwnDefaults)
{
	const FCompanionAppSettings Settings = UVantorFunctions::GetCompanionAppSettings();
	EXPECT_EQ(Settings.Port, 8888);
	EXPECT_EQ(Settings.ServerName, TEXT("Vantor Server"));
	EXPECT_EQ(Settings.StreamMode, EUStreamMode::NDI);
	EXPECT_EQ(Settings.Mode, EUCompanionAppMode::ViewportAndControl);
}

TEST_F(FCompanionAppFunctions, PortsOutsideTheRangeAreClampedBeforeTheCore)
{
	const struct
	{
		// The stored port is held between 1 and 65535: 70000 drops to the upper bound, -5 rises to
		// the lower one and 9000 passes unchanged.
		int32 Given;
		int32 Stored;
	} Cases[] = {{70000, 65535}, {-5, 1}, {9000, 9000}};
	for (const auto& Case : Cases)
	{
		FCompanionAppSettings Settings = Saved;
		Settings.Port = Case.Given;
		UVantorFunctions::SetCompanionAppSettings(Settings);
		EXPECT_EQ(UVantorFunctions::GetCompanionAppSettings().Port, Case.Stored) << Case.Given;
	}
}

TEST_F(FCompanionAppFunctions, ControlOnlyStartsTheCompanionServerWithoutTheNdiService)
{
	// Unlike the server port, the discovery port is one fixed number shared by all test programs,
	// so the test waits until another has let go of it.
	ASSERT_TRUE(TessalyTest::WaitForFreePort(TessalyTest::CompanionDiscoveryPort));
	FCompanionAppSettings Settings = Saved;
	// A process id of 12345 gives port 47345; the result stays within 47000 to 47999.
	Settings.Port = OwnPort();
	Settings.Mode = EUCompanionAppMode::ControlOnly;
	ASSERT_TRUE(UVantorFunctions::SetCompanionAppSettings(Settings));

	EXPECT_TRUE(UVantorFunctions::StartCompanionAppServer());

	EXPECT_EQ(UVantorFunctions::GetCompanionAppConnectionState(), EUCompanionAppConnectionState::Running);
	EXPECT_FALSE(Behaviour().NDIService.IsStarted());
}

TEST_F(FCompanionAppFunctions, ShuttingTheCompanionServerDownStopsTheNdiServiceWhateverTheModeIsNow)
{
	ASSERT_TRUE(TessalyTest::WaitForFreePort(TessalyTest::CompanionDiscoveryPort));
	FCompanionAppSettings Settings = Saved;
	Settings.Port = OwnPort();
	// The mode is left as saved, ViewportAndControl on a fresh core, which is why the start below
	// also brings up the NDI service.
	ASSERT_TRUE(UVantorFunctions::SetCompanionAppSettings(Settings));
	ASSERT_TRUE(UVantorFunctions::StartCompanionAppServer());
	ASSERT_TRUE(Behaviour().NDIService.IsStarted());
	// The mode changes while the server runs. A shutdown that looked only at the current mode
	// would leave the NDI service running.
	Settings.Mode = EUCompanionAppMode::ControlOnly;
	UVantorFunctions::SetCompanionAppSettings(Settings);

	UVantorFunctions::ShutdownCompanionAppServer();

	EXPECT_FALSE(Behaviour().NDIService.IsStarted());
	EXPECT_EQ(UVantorFunctions::GetCompanionAppConnectionState(), EUCompanionAppConnectionState::Stopped);
}

TEST_F(FCompanionAppFunctions, HudSettingsReadBackAsWritten)
{
	const FVantorHUDSettings Before = UVantorFunctions::GetHUDSettings();
	FVantorHUDSettings Settings;
	Settings.bUseTimecode = true;
	Settings.bOverrideVantorViewport = false;
	Settings.bSyncWithTakeRecorder = true;

	UVantorFunctions::SetHUDSettings(Settings);

	const FVantorHUDSettings Read = UVantorFunctions::GetHUDSettings();
	EXPECT_TRUE(Read.bUseTimecode);
	EXPECT_FALSE(Read.bOverrideVantorViewport);
	EXPECT_TRUE(Read.bSyncWithTakeRecorder);
	UVantorFunctions::SetHUDSettings(Before);
}

TEST_F(FCompanionAppFunctions, ALoadThatFailsStillTellsTheListeners)
{
	int32 Loads = 0;
	const FDelegateHandle Handle = FVantorRuntimeDelegates::OnLoadConfig.AddLambda([&Loads] { ++Loads; });

	EXPECT_FALSE(UVantorFunctions::LoadGlobalConfigFrom(TEXT("/nonexistent/GlobalSettings.cfg")));
	EXPECT_FALSE(UVantorFunctions::LoadProjectSettingsFrom(TEXT("/nonexistent/ProjectSettings.cfg")));

	// One notification for each of the two failed loads.
	EXPECT_EQ(Loads, 2);
	FVantorRuntimeDelegates::OnLoadConfig.Remove(Handle);
}

TEST_F(FCompanionAppFunctions, ASavedGlobalConfigurationLoadsBack)
{
	const FString Path = FString(UTF8_TO_TCHAR(std::getenv("HOME"))) / TEXT("Copy/GlobalSettings.cfg");
	ASSERT_TRUE(UVantorFunctions::SaveGlobalConfigTo(Path));
	EXPECT_TRUE(UVantorFunctions::LoadGlobalConfigFrom(Path));
}

TEST_F(FCompanionAppFunctions, TheInternalFlagsComeFromThePluginSettings)
{
	UVirtualCameraPluginSettings* Settings = UVantorFunctions::Get();
	// The library hands out the class default object, so the flags set here are seen by the whole
	// process and have to be cleared at the end.
	ASSERT_EQ(Settings, GetMutableDefault<UVirtualCameraPluginSettings>());
	Settings->bUIInReview = true;
	Settings->ShowFocalPlane = true;
	EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());
	EXPECT_TRUE(UVantorFunctions::GetShowFocalPlane());
	Settings->bUIInReview = false;
	Settings->ShowFocalPlane = false;
}
