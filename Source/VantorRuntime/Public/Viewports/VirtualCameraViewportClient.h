// FVirtualCameraViewportClient: the client of a plug-in viewport, a level viewport that shows
// the level through the virtual camera. The editor module makes one for each plug-in viewport
// and registers it with the runtime behaviour, which keeps the list of live ones.
#pragma once

#include "LevelEditorViewport.h"
#include "UObject/WeakObjectPtr.h"

class VANTORRUNTIME_API FVirtualCameraViewportClient : public FLevelEditorViewportClient
{
public:
	// The level viewport widget is attached after the client is made.
	FVirtualCameraViewportClient() : FLevelEditorViewportClient(nullptr) {}
};

// Pilots the actor in the client's viewport; a cinematic lock keeps the client as it is, and
// without a valid actor the camera lock goes off unless another lock holds.
VANTORRUNTIME_API void LockViewportClientToActor(FLevelEditorViewportClient* Client, TWeakObjectPtr<AActor> Actor);
