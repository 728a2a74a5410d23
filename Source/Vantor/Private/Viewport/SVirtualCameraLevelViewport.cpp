#include "Viewport/SVirtualCameraLevelViewport.h"

#include "SLevelViewport.h"
#include "Viewport/SVantorOverlayOptions.h"
#include "Widgets/SOverlay.h"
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

	const TSharedRef<SOverlay> Layers = SNew(SOverlay);
	AddCompositionOverlays(*Layers);
	ChildSlot[Layers];
}

void SVirtualCameraLevelViewport::AddCompositionOverlays(SOverlay& Layers)
{
	OverlayOptions = SNew(SVantorOverlayOptions);
	Layers.AddSlot()[OverlayOptions->GetOverlayWidget()];
	Layers.AddSlot().HAlign(HAlign_Left).VAlign(VAlign_Top)[OverlayOptions.ToSharedRef()];
}
