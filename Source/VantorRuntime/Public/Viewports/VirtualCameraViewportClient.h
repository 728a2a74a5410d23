// FVirtualCameraViewportClient: the client of a plug-in viewport, a level viewport that shows
// the level through the virtual camera. The editor module makes one for each plug-in viewport
// and registers it with the runtime behaviour, which keeps the list of live ones. A take's
// viewport video is captured from a scene viewport of its own, shown by a secondary client.
#pragma once

#include "LevelEditorViewport.h"
#include "Slate/SceneViewport.h"
#include "UObject/WeakObjectPtr.h"

class VANTORRUNTIME_API FVirtualCameraViewportClient : public FLevelEditorViewportClient
{
public:
	// The level viewport widget is attached after the client is made.
	FVirtualCameraViewportClient() : FLevelEditorViewportClient(nullptr) {}

	// Absent until the first RecreateCaptureViewport.
	TSharedPtr<FSceneViewport> GetCaptureSceneViewport() const { return CaptureSceneViewport; }
	TSharedPtr<FLevelEditorViewportClient> GetSecondaryViewportClient() const { return SecondaryViewportClient; }

	// Drops the capture scene viewport and its client and builds new ones; a capture must no
	// longer read the old viewport.
	void RecreateCaptureViewport()
	{
		CaptureSceneViewport.Reset();
		SecondaryViewportClient = MakeShared<FLevelEditorViewportClient>(nullptr);
		CaptureSceneViewport = MakeShared<FSceneViewport>(SecondaryViewportClient.Get(), nullptr);
		SecondaryViewportClient->Viewport = CaptureSceneViewport.Get();
	}

private:
	TSharedPtr<FLevelEditorViewportClient> SecondaryViewportClient;
	// Declared after its client, so it goes first.
	TSharedPtr<FSceneViewport> CaptureSceneViewport;
};

// Pilots the actor in the client's viewport; a cinematic lock keeps the client as it is, and
// without a valid actor the camera lock goes off unless another lock holds.
VANTORRUNTIME_API void LockViewportClientToActor(FLevelEditorViewportClient* Client, TWeakObjectPtr<AActor> Actor);
