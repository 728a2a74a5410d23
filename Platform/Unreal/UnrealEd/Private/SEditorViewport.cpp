#include "SEditorViewport.h"

#include "EditorViewportClient.h"
#include "Slate/SceneViewport.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SViewport.h"

SEditorViewport::~SEditorViewport()
{
	if (Client && Client->Viewport == SceneViewport.Get()) Client->Viewport = nullptr;
	SceneViewport.Reset();
	if (Client) Client->EditorViewportWidget.Reset();
	Client.Reset();
}

void SEditorViewport::Construct(const FArguments&)
{
	Client = MakeEditorViewportClient();
	const TSharedRef<SOverlay> Overlay = SNew(SOverlay);
	ViewportOverlay = Overlay;
	ViewportWidget = SNew(SViewport).EnableGammaCorrection(false).RenderDirectlyToWindow(false)[Overlay];
	SceneViewport = MakeShared<FSceneViewport>(Client.Get(), ViewportWidget);
	Client->Viewport = SceneViewport.Get();
	ViewportWidget->SetViewportInterface(SceneViewport.ToSharedRef());
	PopulateViewportOverlays(Overlay);
	const TSharedPtr<SWidget> Toolbar = MakeViewportToolbar();
	const TSharedRef<SOverlay> Content = SNew(SOverlay)
		+ SOverlay::Slot()[ViewportWidget.ToSharedRef()]
		+ SOverlay::Slot()[SNew(SBorder)
				.Padding(0.0f)
				.ShowEffectWhenDisabled(false)
				.BorderImage(TAttribute<const FSlateBrush*>::CreateSP(this, &SEditorViewport::OnGetViewportBorderBrush))
				.BorderBackgroundColor(TAttribute<FSlateColor>::CreateSP(this, &SEditorViewport::OnGetViewportBorderColorAndOpacity))
				.Visibility(TAttribute<EVisibility>::CreateLambda([this] {
					const EVisibility Shown = OnGetViewportContentVisibility();
					return Shown == EVisibility::Visible ? EVisibility::HitTestInvisible : Shown;
				}))];
	if (Toolbar) Content->AddSlot().VAlign(VAlign_Top)[Toolbar.ToSharedRef()];
	ChildSlot[Content];
}
