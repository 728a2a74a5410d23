// SVirtualCameraPreviewViewport: the engine level viewport inside the plug-in viewport, without
// the level viewport's own decoration; the plug-in viewport draws what goes around it, with the
// level viewport's own frame.
#pragma once

#include "SLevelViewport.h"

class SVirtualCameraPreviewViewport : public SLevelViewport
{
public:
	// The level viewport's own frame, for the plug-in viewport to draw around the whole pane.
	const FSlateBrush* GetLevelViewportBorderBrush() const { return SLevelViewport::OnGetViewportBorderBrush(); }
	FSlateColor GetLevelViewportBorderColorAndOpacity() const { return OnGetViewportBorderColorAndOpacity(); }
	EVisibility GetLevelViewportContentVisibility() const { return OnGetViewportContentVisibility(); }

protected:
	TSharedPtr<SWidget> MakeViewportToolbar() override { return nullptr; }
	void PopulateViewportOverlays(TSharedRef<SOverlay> /*Overlay*/) override {}
	const FSlateBrush* OnGetViewportBorderBrush() const override { return nullptr; }
	EVisibility GetCurrentLevelTextVisibility() const override { return EVisibility::Collapsed; }
	EVisibility GetViewportControlsVisibility() const override { return EVisibility::Collapsed; }
};
