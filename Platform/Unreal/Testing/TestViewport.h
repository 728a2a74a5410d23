// FTestViewport: an on-screen viewport of a given size, as a viewport widget makes one for its
// client; a test resizes it as the user resizes the widget.
#pragma once

#include "UnrealClient.h"

class FTestViewport : public FViewport
{
public:
	FTestViewport(FViewportClient* InViewportClient, FIntPoint Size) : FViewport(InViewportClient) { Resize(Size); }

	void Resize(FIntPoint Size)
	{
		SizeX = static_cast<uint32>(Size.X);
		SizeY = static_cast<uint32>(Size.Y);
	}
};
