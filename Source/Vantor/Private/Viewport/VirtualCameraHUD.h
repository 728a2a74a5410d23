// FVirtualCameraHUD: the HUD widget of one plug-in viewport. It loads the widget class the
// plug-in settings name (or the plug-in's own), creates the widget in the current world and
// drives it only by the names of its functions and of one flag, so any widget Blueprint with
// those names can serve. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"

class UUserWidget;

class VANTOR_API FVirtualCameraHUD
{
public:
	// ViewportID identifies the preview viewport widget the HUD is shown over.
	explicit FVirtualCameraHUD(uint64 ViewportID);
	~FVirtualCameraHUD();
	FVirtualCameraHUD(const FVirtualCameraHUD&) = delete;
	FVirtualCameraHUD& operator=(const FVirtualCameraHUD&) = delete;

	// Null when no class loaded or there was no world to make it in.
	UUserWidget* GetWidget() const { return Widget; }
	// Whether the widget is the plug-in's own HUD, the only one the functions are called on.
	bool IsDefaultHUD() const;
	// Sends a size that differs from the last one by more than 0.0001, and the overlap flag.
	void SetViewportSize(FVector2D Size);
	void UpdateConfiguration();
	void OnLensChanged(FVantorAssetIdentifier Lens);
	void OnLensesModified();

private:
	// The widget when it is there and whole.
	UUserWidget* GetLiveWidget() const;

	// Not a collection root: the Slate widget of the HUD slot keeps it while it is shown.
	UUserWidget* Widget = nullptr;
	FDelegateHandle ApplicationModeHandle;
	FDelegateHandle LensChangedHandle;
	FDelegateHandle LensesModifiedHandle;
	FVector2D LastViewportSize = FVector2D::ZeroVector;
};
