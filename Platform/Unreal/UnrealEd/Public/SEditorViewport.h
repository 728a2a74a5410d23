// SEditorViewport: the widget of an editor viewport: its client shown in an SViewport through a
// scene viewport that takes the widget's arranged size, with the viewport's overlay, toolbar
// and frame on top. Subclasses make the client and the decoration.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Visibility.h"
#include "Styling/SlateColor.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FEditorViewportClient;
class FSceneViewport;
class SOverlay;
class SViewport;
struct FSlateBrush;

class UNREALED_API SEditorViewport : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SEditorViewport) {}
	SLATE_END_ARGS()

	~SEditorViewport() override;
	void Construct(const FArguments& InArgs);

	TSharedPtr<FSceneViewport> GetSceneViewport() const { return SceneViewport; }
	TSharedPtr<SViewport> GetViewportWidget() const { return ViewportWidget; }
	bool SupportsKeyboardFocus() const override { return true; }

protected:
	virtual TSharedRef<FEditorViewportClient> MakeEditorViewportClient() = 0;
	// Null for none.
	virtual TSharedPtr<SWidget> MakeViewportToolbar() { return nullptr; }
	// Widgets of the subclass shown over the picture.
	virtual void PopulateViewportOverlays(TSharedRef<SOverlay> /*Overlay*/) {}
	// The frame drawn around the viewport; null draws none.
	virtual const FSlateBrush* OnGetViewportBorderBrush() const { return nullptr; }
	virtual FSlateColor OnGetViewportBorderColorAndOpacity() const { return FLinearColor::Black; }
	virtual EVisibility OnGetViewportContentVisibility() const { return EVisibility::Visible; }

	TSharedPtr<SOverlay> ViewportOverlay;
	TSharedPtr<SViewport> ViewportWidget;
	TSharedPtr<FSceneViewport> SceneViewport;
	TSharedPtr<FEditorViewportClient> Client;
};
