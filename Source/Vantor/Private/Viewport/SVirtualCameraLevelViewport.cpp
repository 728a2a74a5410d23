#include "Viewport/SVirtualCameraLevelViewport.h"

#include "Vantor/LevelEditorModuleName.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "Styling/AppStyle.h"
#include "Viewport/SVantorOverlayOptions.h"
#include "Viewport/SVirtualCameraPreviewViewport.h"
#include "Viewport/VirtualCameraHUD.h"
#include "Blueprint/UserWidget.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SNullWidget.h"

SVirtualCameraLevelViewport::~SVirtualCameraLevelViewport()
{
	HUD.Reset();
	FVantorRuntimeDelegates::OnRecreateViewportsHUD.Remove(RecreateHUDHandle);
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
	HUD = MakeShared<FVirtualCameraHUD>(PreviewViewport->GetId());
	RecreateHUDHandle = FVantorRuntimeDelegates::OnRecreateViewportsHUD.AddRaw(this, &SVirtualCameraLevelViewport::HandleRecreateViewportsHUD);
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
	OverlayOptions = SNew(SVantorOverlayOptions);
	Layers->AddSlot()[OverlayOptions->GetOverlayWidget()];
	Layers->AddSlot().Expose(HUDSlot)[GetHUDSlotContent()];
	Layers->AddSlot().HAlign(HAlign_Left).VAlign(VAlign_Top)[OverlayOptions.ToSharedRef()];
	return Layers;
}

TSharedPtr<SLevelViewport> SVirtualCameraLevelViewport::GetLevelViewport() const
{
	return PreviewViewport;
}

TSharedRef<SWidget> SVirtualCameraLevelViewport::GetHUDSlotContent() const
{
	UUserWidget* Widget = HUD ? HUD->GetWidget() : nullptr;
	return Widget ? Widget->TakeWidget() : SNullWidget::NullWidget;
}

void SVirtualCameraLevelViewport::ReleaseHUD()
{
	if (!HUD || !HUD->GetWidget()) return;
	HUD.Reset();
	if (HUDSlot) HUDSlot->DetachWidget();
	bHUDReleased = true;
}

void SVirtualCameraLevelViewport::RecreateHUD()
{
	if (!bHUDReleased) return;
	HUD = MakeShared<FVirtualCameraHUD>(PreviewViewport->GetId());
	if (HUDSlot) HUDSlot->AttachWidget(GetHUDSlotContent());
	bHUDReleased = false;
}

void SVirtualCameraLevelViewport::HandleMapChanged(UWorld* /*World*/, EMapChangeType ChangeType)
{
	// The HUD widget lives in the current world: it goes with the old one and comes with the new.
	switch (ChangeType)
	{
	case EMapChangeType::TearDownWorld: ReleaseHUD(); break;
	case EMapChangeType::LoadMap:
	case EMapChangeType::NewMap: RecreateHUD(); break;
	default: break;
	}
}

void SVirtualCameraLevelViewport::HandleRecreateViewportsHUD()
{
	ReleaseHUD();
	RecreateHUD();
}
