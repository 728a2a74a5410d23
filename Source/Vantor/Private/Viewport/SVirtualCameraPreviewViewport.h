// SVirtualCameraPreviewViewport: the engine level viewport inside the plug-in viewport, without
// the level viewport's own decoration; the plug-in viewport draws what goes around it.
#pragma once

#include "SLevelViewport.h"

class SVirtualCameraPreviewViewport : public SLevelViewport
{
protected:
	TSharedPtr<SWidget> MakeViewportToolbar() override { return nullptr; }
	void PopulateViewportOverlays(TSharedRef<SOverlay> /*Overlay*/) override {}
	const FSlateBrush* OnGetViewportBorderBrush() const override { return nullptr; }
	EVisibility GetCurrentLevelTextVisibility() const override { return EVisibility::Collapsed; }
	EVisibility GetViewportControlsVisibility() const override { return EVisibility::Collapsed; }
};
