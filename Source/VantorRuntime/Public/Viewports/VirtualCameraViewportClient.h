// FVirtualCameraViewportClient: the client of a plug-in viewport, a level viewport that shows
// the level in game view through the virtual camera actor, to which it is locked. The editor
// module makes one for each plug-in viewport and registers it with the runtime behaviour, which
// keeps the list of live ones. A take's viewport video comes from the client's capture viewport:
// a second client of its own, shown in a collapsed viewport widget through a scene viewport of
// its own size.
#pragma once

#include "LevelEditorViewport.h"
#include "Slate/SceneViewport.h"
#include "UObject/WeakObjectPtr.h"

class SViewport;

class VANTORRUNTIME_API FVirtualCameraViewportClient : public FLevelEditorViewportClient
{
public:
	// The level viewport widget is attached after the client is made.
	FVirtualCameraViewportClient();
	~FVirtualCameraViewportClient() override;

	// Makes what is missing of the capture viewport; the widget, to be placed collapsed in the
	// plug-in viewport's tree.
	TSharedRef<SWidget> CreateCaptureViewport();
	// A new capture client and scene viewport on the same widget: what a capture set on the old
	// ones (actor lock, fixed size) is gone.
	void RecreateCaptureViewport();

	TSharedPtr<FSceneViewport> CaptureSceneViewport;
	TSharedPtr<FLevelEditorViewportClient> CaptureViewportClient;
	TSharedPtr<SViewport> CaptureViewportWidget;
};

// Pilots the actor in the client's viewport; a cinematic lock keeps the client as it is, and
// without a valid actor the camera lock goes off unless another lock holds. A new lock turns the
// level editor's selected-camera preview off in the user's editor settings.
VANTORRUNTIME_API void LockViewportClientToActor(FLevelEditorViewportClient* Client, TWeakObjectPtr<AActor> Actor);
