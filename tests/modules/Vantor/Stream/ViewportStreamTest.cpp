// The upkeep's stream start against the real core's companion-app server and a companion app
// played by tests/interop/node/tablet.js: the active plug-in viewport is broadcast over NDI only
// to a connected client in ViewportAndControl mode, and only with a size and a render target.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CompanionAppSession.h"
#include "Upkeep/UpkeepViewport.h"

using FViewportStream = FCompanionAppSession;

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
	EXPECT_TRUE(RunFramesInRealTimeUntil([] { return FVantorRuntimeBehaviour::GetInstance()->NDIService.IsBroadcasting(); }, 30.0));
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
