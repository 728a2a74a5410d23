#include "Viewport/SVirtualCameraLevelViewport.h"

#include "AssetEditor/SCompPreviewImage.h"
#include "Blueprint/UserWidget.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "Camera/AnamorphicViewExtension.h"
#include "Framework/Commands/UICommandList.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "Styling/AppStyle.h"
#include "UnrealClient.h"
#include "Vantor/LevelEditorModuleName.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Viewport/SAdditiveRecordingSettingsGUI.h"
#include "Viewport/SPreArrangedBox.h"
#include "Viewport/SVantorOverlayOptions.h"
#include "Viewport/SVirtualCameraPreviewViewport.h"
#include "Viewport/VirtualCameraHUD.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScaleBox.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SNullWidget.h"

SVirtualCameraLevelViewport::~SVirtualCameraLevelViewport()
{
	// At shut-down the level editor may have gone first: it is never loaded again here.
	if (FLevelEditorModule* LevelEditor = FModuleManager::GetModulePtr<FLevelEditorModule>(LevelEditorModuleName))
	{
		LevelEditor->OnMapChanged().Remove(MapChangedHandle);
	}
	FVantorRuntimeDelegates::OnRecreateViewportsHUD.Remove(RecreateHUDHandle);
	FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.Remove(ToggleAdditiveHandle);
	FViewport::ViewportResizedEvent.Remove(ViewportResizedHandle);
	HUD.Reset();
	ViewportClient.Reset();
	ParentLayout.Reset();
	CommandList.Reset();
	PreviewViewport.Reset();
}

void SVirtualCameraLevelViewport::Construct(const FArguments& InArgs)
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	Runtime->MultiUser.SendVantorViewportEvent(true);
	// The anamorphic extension of metadata playback without a plug-in viewport goes.
	Runtime->AnamorphicViewExtension.Reset();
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
	MapChangedHandle = FModuleManager::LoadModuleChecked<FLevelEditorModule>(LevelEditorModuleName)
		.OnMapChanged().AddRaw(this, &SVirtualCameraLevelViewport::HandleMapChanged);
	const TSharedRef<SVantorOverlayOptions> Overlays = SNew(SVantorOverlayOptions);
	OverlayOptions = Overlays;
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
				SNew(SOverlay)
				+ SOverlay::Slot()
				[
					SNew(SVerticalBox)
					+ SVerticalBox::Slot()
					[
						SNew(SPreArrangedBox)
						.OnPreArrange(this, &SVirtualCameraLevelViewport::UpdateLayout)
						[
							SNew(SVerticalBox)
							+ SVerticalBox::Slot()[SNew(SSpacer)]
							+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)[MakePicture(Overlays)]
							+ SVerticalBox::Slot()[SNew(SSpacer)]
						]
					]
				]
				+ SOverlay::Slot().Expose(HUDSlot)[GetHUDSlotContent()]
				+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center)
				[
					SNew(SCanvas)
					+ SCanvas::Slot().Expose(OverlayButtonSlot)
					[
						SNew(SBox)
						.MaxDesiredWidth(20.0f)
						.MaxDesiredHeight(20.0f)
						[
							SNew(SScaleBox)
							.Stretch(EStretch::ScaleToFit)
							[
								Overlays
							]
						]
					]
				]
			]
		]
		+ SOverlay::Slot()[MakeFrame()]
	];
	CommandList = MakeShared<FUICommandList>();
	ViewportResizedHandle = FViewport::ViewportResizedEvent.AddLambda([](FViewport* Viewport, uint32 Message) {
		FVantorRuntimeBehaviour::GetInstance()->OnViewportResized(Viewport, Message);
	});
	RecreateHUDHandle = FVantorRuntimeDelegates::OnRecreateViewportsHUD.AddRaw(this, &SVirtualCameraLevelViewport::HandleRecreateViewportsHUD);
	ToggleAdditiveHandle = FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.AddRaw(this, &SVirtualCameraLevelViewport::HandleToggleAdditiveRecordingHUD);
}

TSharedRef<SWidget> SVirtualCameraLevelViewport::MakePicture(const TSharedRef<SVantorOverlayOptions>& Overlays)
{
	return SNew(SBox)
		.WidthOverride(this, &SVirtualCameraLevelViewport::GetViewWidth)
		.HeightOverride(this, &SVirtualCameraLevelViewport::GetViewHeight)
		[
			SNew(SOverlay)
			+ SOverlay::Slot()[PreviewViewport.ToSharedRef()]
			+ SOverlay::Slot()[ViewportClient->CreateCaptureViewport()]
			+ SOverlay::Slot()
			[
				// Clicks on the picture go to the level viewport under it.
				SNew(SBox)
				.Visibility(EVisibility::SelfHitTestInvisible)
				[
					SNew(SCompPreviewImage)
					.Image(FVantorRuntimeBehaviour::GetInstance()->SetupViewportRTBrush(false))
					.DrawEffect(ESlateDrawEffect::NoGamma)
					.Visibility_Lambda([] { return FSimulcamSetup::Get().IsSimulcamSetUp() ? EVisibility::HitTestInvisible : EVisibility::Collapsed; })
				]
			]
			+ SOverlay::Slot()[Overlays->GetOverlayWidget()]
			+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center)
			[
				SNew(SBox)
				.MaxDesiredWidth(400.0f)
				.MaxDesiredHeight(400.0f)
				.Visibility(this, &SVirtualCameraLevelViewport::GetAdditivePanelVisibility)
				[
					SNew(SAdditiveRecordingSettings)
				]
			]
		];
}

TSharedRef<SWidget> SVirtualCameraLevelViewport::MakeFrame()
{
	const TSharedRef<SVirtualCameraPreviewViewport> Viewport = PreviewViewport.ToSharedRef();
	return SNew(SBorder)
		.Padding(0.0f)
		.ShowEffectWhenDisabled(false)
		.BorderImage(Viewport, &SVirtualCameraPreviewViewport::GetLevelViewportBorderBrush)
		.BorderBackgroundColor(Viewport, &SVirtualCameraPreviewViewport::GetLevelViewportBorderColorAndOpacity)
		.Visibility_Lambda([WeakViewport = TWeakPtr<SVirtualCameraPreviewViewport>(Viewport)] {
			const TSharedPtr<SVirtualCameraPreviewViewport> Shown = WeakViewport.Pin();
			const EVisibility Visibility = Shown ? Shown->GetLevelViewportContentVisibility() : EVisibility::Collapsed;
			return Visibility == EVisibility::Visible ? EVisibility::HitTestInvisible : Visibility;
		});
}

void SVirtualCameraLevelViewport::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	SCompoundWidget::Tick(AllottedGeometry, InCurrentTime, InDeltaTime);
	if (HUD) UpdateLayout(GetCachedGeometry());
}

FReply SVirtualCameraLevelViewport::OnKeyDown(const FGeometry& /*MyGeometry*/, const FKeyEvent& InKeyEvent)
{
	return CommandList->ProcessCommandBindings(InKeyEvent) ? FReply::Handled() : FReply::Unhandled();
}

void SVirtualCameraLevelViewport::UpdateLayout(const FGeometry& Geometry)
{
	const float Width = static_cast<float>(Geometry.GetLocalSize().X);
	float Height = static_cast<float>(Geometry.GetLocalSize().Y);
	const bool bOverlap = GetDefault<UVantorConfig>()->OverlapsHUDWithViewport;
	const float Aspect = ViewportClient->AspectRatio;
	// A ratio that is no positive number (a format of zero height) fits nothing: such a picture
	// fills the area as an unconstrained one does.
	if (ViewportClient->IsAspectRatioConstrained() && FMath::IsFinite(Aspect) && Aspect > 0.0f)
	{
		if (!bOverlap) Height = Height - Height * (1.0f / 6.0f);
		const float PictureHeight = FMath::TruncToFloat(FMath::Min(Width / Aspect, Height));
		ViewSize = FVector2D(FMath::TruncToFloat(PictureHeight * Aspect), PictureHeight);
	}
	else
	{
		ViewSize = FVector2D(Width, Height);
	}
	constexpr float Threshold = 0.0001f;
	if (!HUD || (FMath::Abs(Width) <= Threshold && FMath::Abs(Height) <= Threshold)) return;
	HUDSize = FVector2D(FMath::Min(2.0f * Height, Width), ViewSize.Y);
	HUD->SetViewportSize(HUDSize);
	const float Margin = FMath::Clamp(static_cast<float>(HUDSize.X) / 24.0f, 10.0f, 65.0f);
	OverlayButtonPosition = FVector2D(-HUDSize.X / 2.0, -HUDSize.Y / 2.0);
	if (!bOverlap) OverlayButtonPosition.Y -= Margin;
	const float ButtonWidth = FMath::Clamp(1.5f * Margin, 0.0f, 70.0f);
	OverlayButtonSlot->SetPosition(OverlayButtonPosition);
	OverlayButtonSlot->SetSize(FVector2D(ButtonWidth, ButtonWidth * 0.6666667f));
}

FOptionalSize SVirtualCameraLevelViewport::GetViewWidth() const
{
	return static_cast<float>(ViewSize.X);
}

FOptionalSize SVirtualCameraLevelViewport::GetViewHeight() const
{
	return static_cast<float>(ViewSize.Y);
}

EVisibility SVirtualCameraLevelViewport::GetAdditivePanelVisibility() const
{
	const bool bWaiting = FVantorRuntimeBehaviour::GetInstance()->IsInAdditiveRecordingMode() && !UVantorFunctions::IsAdditivelyRecording();
	return bWaiting ? EVisibility::Visible : EVisibility::Collapsed;
}

TSharedPtr<SLevelViewport> SVirtualCameraLevelViewport::GetLevelViewport() const
{
	return PreviewViewport;
}

void SVirtualCameraLevelViewport::HandleToggleAdditiveRecordingHUD(bool bEnabled)
{
	FVantorRuntimeBehaviour::GetInstance()->SetAdditiveRecordingMode(bEnabled);
	// Every open pane asks for the switch: the review mode ignores a repeat.
	if (!UVantorFunctions::IsRecording() && !UVantorFunctions::IsPreRolling()) FVantorRuntimeDelegates::OnSetReviewMode.Broadcast(!bEnabled);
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
