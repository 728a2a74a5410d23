// A plug-in viewport as its widget makes one: the client and the viewport it shows in.
#pragma once

#include "TestViewport.h"
#include "Viewports/VirtualCameraViewportClient.h"

struct FUpkeepViewport
{
	FUpkeepViewport(int32 Width, int32 Height) : Client(MakeShared<FVirtualCameraViewportClient>()), Viewport(Client.Get(), FIntPoint(Width, Height))
	{
		Client->Viewport = &Viewport;
	}

	TSharedPtr<FVirtualCameraViewportClient> Client;
	FTestViewport Viewport;
};
