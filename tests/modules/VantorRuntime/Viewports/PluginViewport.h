// A plug-in viewport as the editor module opens one: its viewport client, shown in an engine
// viewport of a given size, which its level viewport widget shares with captures. Register()
// hands the client to the runtime behaviour, which then has a viewport to show its camera actor in.
#pragma once

#include "TestViewport.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"

struct FPluginViewport
{
	explicit FPluginViewport(FIntPoint Size = FIntPoint(1280, 720))
		: Client(MakeShared<FVirtualCameraViewportClient>()), Viewport(Client.Get(), Size)
	{
		Client->Viewport = &Viewport;
	}

	void Register() { FVantorRuntimeBehaviour::GetInstance()->RegisterViewport(Client); }

	TSharedPtr<FVirtualCameraViewportClient> Client;
	FTestViewport Viewport;
	// The widget's share of the viewport it holds: gone before the viewport is.
	TSharedPtr<FSceneViewport> SharedViewport = MakeShareable(static_cast<FSceneViewport*>(&Viewport), [](FSceneViewport*) {});
};
