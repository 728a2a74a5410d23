// FVirtualCameraViewportClient: the client of a plug-in viewport, a level viewport that shows
// the level through the virtual camera. The editor module makes one for each plug-in viewport
// and registers it with the runtime behaviour, which keeps the list of live ones.
#pragma once

#include "LevelEditorViewport.h"

class VANTORRUNTIME_API FVirtualCameraViewportClient : public FLevelEditorViewportClient
{
public:
	// The level viewport widget is attached after the client is made.
	FVirtualCameraViewportClient() : FLevelEditorViewportClient(nullptr) {}
};
