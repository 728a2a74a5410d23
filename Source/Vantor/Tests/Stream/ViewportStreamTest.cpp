// The upkeep's stream start against the real core's companion-app server and a companion app
// played by tests/interop/node/tablet.js: the active plug-in viewport is broadcast over NDI only
// to a connected client in ViewportAndControl mode, and only with a size and a render target.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "ChildProcess.h"
#include "EditorModuleSession.h"
#include "HAL/PlatformTime.h"
#include "Upkeep/UpkeepViewport.h"
#include "VantorFunctions.h"

#include "support/PortWait.h"

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
	class FViewportStream : public FEditorModuleSession
	{
	protected:
		void SetUp() override
		{
			FEditorModuleSession::SetUp();
			if (HasFatalFailure()) return;
			Saved = UVantorFunctions::GetCompanionAppSettings();
			ASSERT_TRUE(TessalyTest::WaitForFreePort(TessalyTest::CompanionDiscoveryPort));
			Port = 47000 + getpid() % 1000;
		}

		void TearDown() override
		{
			Tablet.Reset();
			UVantorFunctions::ShutdownCompanionAppServer();
			UVantorFunctions::SetCompanionAppSettings(Saved);
			FEditorModuleSession::TearDown();
		}

		void StartServer(EUCompanionAppMode Mode)
		{
			FCompanionAppSettings Settings = Saved;
			Settings.Port = Port;
			Settings.Mode = Mode;
			Settings.StreamMode = EUStreamMode::NDI;
			ASSERT_TRUE(UVantorFunctions::SetCompanionAppSettings(Settings));
			ASSERT_TRUE(UVantorFunctions::StartCompanionAppServer());
		}

		// A companion app that connects and stays a while; true once the core counts it.
		bool ConnectTablet()
		{
			Tablet = MakeUnique<FChildProcess>(std::vector<std::string>{VANTOR_NODE_PATH, VANTOR_INTEROP_NODE_DIR "/tablet.js", "--result",
				std::string(TCHAR_TO_UTF8(*FPaths::ProjectDir())) + "tablet.json", "--port", std::to_string(Port), "--role", "0", "--linger", "20000"});
			// Node starts in real time: frames until the core counts it, for up to a minute.
			const double Deadline = FPlatformTime::Seconds() + 60.0;
			while (UVantorFunctions::GetCompanionAppConnectionState() != EUCompanionAppConnectionState::Connected)
			{
				if (FPlatformTime::Seconds() > Deadline) return false;
				Frame->Run(0.1f);
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
			}
			return true;
		}

		FCompanionAppSettings Saved;
		int32 Port = 0;
		TUniquePtr<FChildProcess> Tablet;
	};
}

TEST_F(FViewportStream, AConnectedClientInViewportAndControlModeGetsTheActiveViewportOnceItHasASize)
{
	StartServer(EUCompanionAppMode::ViewportAndControl);
	FVirtualCameraBehaviour::GetInstance();
	FUpkeepViewport Viewport(0, 0);
	FVantorRuntimeBehaviour::GetInstance()->RegisterViewport(Viewport.Client);
	ASSERT_TRUE(ConnectTablet());
	Frame->Run(0.1f);
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->GetActiveViewport(), &Viewport.Viewport);
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->NDIService.IsBroadcasting());

	// The stream starts within frames, as the core and its peer take their turns: on a loaded
	// machine a frame or more after the resize.
	Viewport.Viewport.Resize(FIntPoint(1280, 720));
	const double Deadline = FPlatformTime::Seconds() + 30.0;
	do
	{
		Frame->Run(0.1f);
		if (FVantorRuntimeBehaviour::GetInstance()->NDIService.IsBroadcasting()) break;
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	} while (FPlatformTime::Seconds() < Deadline);
	EXPECT_TRUE(FVantorRuntimeBehaviour::GetInstance()->NDIService.IsBroadcasting());
}

TEST_F(FViewportStream, AConnectedClientInControlOnlyModeGetsNoStream)
{
	StartServer(EUCompanionAppMode::ControlOnly);
	FVirtualCameraBehaviour::GetInstance();
	FUpkeepViewport Viewport(1280, 720);
	FVantorRuntimeBehaviour::GetInstance()->RegisterViewport(Viewport.Client);
	ASSERT_TRUE(ConnectTablet());
	Frame->Run(0.1f);
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->GetActiveViewport(), &Viewport.Viewport);
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->NDIService.IsBroadcasting());
}
