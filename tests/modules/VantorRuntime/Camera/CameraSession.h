// An editor session with a registered viewport, so the system's camera and home actors exist,
// and the core's Custom tracker to push poses with.
#pragma once

#include "../Behaviour/EditorSession.h"
#include "Camera/VantorHomeActor.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "Viewports/VirtualCameraViewportClient.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/TrackerSettings.h"

class FCameraSession : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		// Other tests may leave the core in Simulcam mode.
		Tessaly::API::MAIN_SetApplicationMode(0);
		Tessaly::API::MAIN_SetExposureMode(0);
		Behaviour().SetExposureMode(EUExposureMode::Unreal);
		Behaviour().RegisterViewport(Viewport);
	}

	void TearDown() override
	{
		Behaviour().DestroyVantorCameraActor();
		if (Tessaly::API::TRACK_GetConnectionState() != 0) Tessaly::API::TRACK_Shutdown();
		Viewport.Reset();
		FEditorSession::TearDown();
	}

	AVantorVirtualCameraActor* Camera() { return Behaviour().GetVantorCameraActor(); }
	UCineCameraComponent* Cine() { return Camera()->GetCineCameraComponent(); }
	AVantorHomeActor* Home() { return Behaviour().GetHomeActor().Get(); }

	static void StartCustomTracker()
	{
		Tessaly::TrackerSettings Settings;
		Tessaly::API::TRACK_GetTrackerSettings(&Settings);
		Settings.TrackingMode = Tessaly::TrackerType::Custom;
		ASSERT_TRUE(Tessaly::API::TRACK_SetTrackerSettings(&Settings));
		ASSERT_TRUE(Tessaly::API::TRACK_Startup());
	}

	static Tessaly::AnimationState LiveState()
	{
		Tessaly::AnimationState State;
		Tessaly::API::CAM_GetCameraState(&State);
		return State;
	}

	// One editor frame, then the camera state as the editor applies it after the core's update.
	void RunFrame()
	{
		Frame->Run(1.0f / 60.0f);
		Behaviour().SetCameraState();
	}

	TSharedPtr<FVirtualCameraViewportClient> Viewport = MakeShared<FVirtualCameraViewportClient>();
};
