#include "Viewport/SVirtualCameraLevelViewport.h"

#include "Vantor/LevelEditorModuleName.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "Styling/AppStyle.h"
#include "Viewport/SVantorOverlayOptions.h"
#include "Viewport/SVirtualCameraPreviewViewport.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SOverlay.h"

SVirtualCameraLevelViewport::~SVirtualCameraLevelViewport()
{
	// The level editor may have been unloaded first.
	if (FLevelEditorModule* LevelEditor = FModuleManager::GetModulePtr<FLevelEditorModule>(LevelEditorModuleName))
	{
		LevelEditor->OnMapChanged().Remove(MapChangedHandle);
	}
}

void SVirtualCameraLevelViewport::Construct(const FArguments& InArgs)
{
	ParentLayout = InArgs._ParentLayout;
	ConfigKey = InArgs._ConfigKey;
	ViewportClient = MakeShared<FVirtualCameraViewportClient>();
	FAssetEditorViewportConstructionArgs ViewportArgs;
	ViewportArgs.ParentLayout = ParentLayout.Pin();
	ViewportArgs.ViewportType = LVT_Perspective;
	ViewportArgs.ConfigKey = ConfigKey;
	// The Simulcam composite covers the picture while Simulcam is set up: no need to render it.
	ViewportArgs.bRealtime = !FSimulcamSetup::Get().IsSimulcamSetUp();
	SAssignNew(PreviewViewport, SVirtualCameraPreviewViewport, ViewportArgs)
		.LevelEditorViewportClient(ViewportClient)
		.ParentLevelEditor(InArgs._ParentLevelEditor);
	ViewportClient->EditorViewportWidget = PreviewViewport;
	MapChangedHandle = FModuleManager::LoadModuleChecked<FLevelEditorModule>(LevelEditorModuleName)
		.OnMapChanged().AddRaw(this, &SVirtualCameraLevelViewport::HandleMapChanged);
	ChildSlot
	[
		SNew(SOverlay)
		+ SOverlay::Slot()
		[
			SNew(SBorder)
			.BorderImage(FAppStyle::GetBrush("BlackBrush"))
			.BorderBackgroundColor(FLinearColor(0.3f, 0.3f, 0.3f, 1.0f))
			.Padding(0.0f)
			[
				MakePicture()
			]
		]
	];
}

TSharedRef<SWidget> SVirtualCameraLevelViewport::MakePicture()
{
	const TSharedRef<SOverlay> Layers = SNew(SOverlay)
		+ SOverlay::Slot()[PreviewViewport.ToSharedRef()]
		+ SOverlay::Slot()[ViewportClient->CreateCaptureViewport()];
	AddCompositionOverlays(*Layers);
	return Layers;
}

void SVirtualCameraLevelViewport::AddCompositionOverlays(SOverlay& Layers)
{
	OverlayOptions = SNew(SVantorOverlayOptions);
	Layers.AddSlot()[OverlayOptions->GetOverlayWidget()];
	Layers.AddSlot().HAlign(HAlign_Left).VAlign(VAlign_Top)[OverlayOptions.ToSharedRef()];
}

TSharedPtr<SLevelViewport> SVirtualCameraLevelViewport::GetLevelViewport() const
{
	return PreviewViewport;
}

void SVirtualCameraLevelViewport::HandleMapChanged(UWorld* /*World*/, EMapChangeType /*ChangeType*/)
{
	// The HUD, which follows the level, is not shown yet; nothing else here depends on the map.
}
