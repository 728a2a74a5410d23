#include "Viewport/SVirtualCameraLevelViewport.h"

#include "SLevelViewport.h"
#include "Viewports/VirtualCameraViewportClient.h"

void SVirtualCameraLevelViewport::Construct(const FArguments& InArgs)
{
	ParentLayout = InArgs._ParentLayout;
	ParentLevelEditor = InArgs._ParentLevelEditor;
	ConfigKey = InArgs._ConfigKey;
	ViewportClient = MakeShared<FVirtualCameraViewportClient>();
	LevelViewport = MakeShared<SLevelViewport>(ViewportClient);
	ViewportClient->ParentLevelViewport = LevelViewport;
	// A take's viewport video is captured from a viewport of its own.
	ViewportClient->RecreateCaptureViewport();
}
