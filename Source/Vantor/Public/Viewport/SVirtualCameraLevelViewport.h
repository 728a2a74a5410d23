// SVirtualCameraLevelViewport: the plug-in's level viewport, a pane of the level editor that
// shows the level through the virtual camera: the engine level viewport that hosts the plug-in's
// client, in a box of the camera's aspect ratio centred on black, with the client's capture
// viewport collapsed in it, the Simulcam composite while Simulcam is set up, the overlay set's
// guides and the additive-recording panel over the picture; the HUD widget over the area it is
// given, the overlays button at that area's top-left corner, and the level viewport's frame
// around it all. The HUD follows the level: dropped as a world is torn down, made again once the
// next is there.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCanvas.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SOverlay.h"

class FAssetEditorViewportLayout;
class FUICommandList;
class FViewport;
class FVirtualCameraHUD;
class FVirtualCameraViewportClient;
class ILevelEditor;
class SLevelViewport;
class SVantorOverlayOptions;
class SVirtualCameraPreviewViewport;
class UWorld;
enum class EMapChangeType : uint8;
struct FOptionalSize;

class VANTOR_API SVirtualCameraLevelViewport : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SVirtualCameraLevelViewport) {}
	SLATE_ARGUMENT(TSharedPtr<FAssetEditorViewportLayout>, ParentLayout)
	SLATE_ARGUMENT(FName, ConfigKey)
	SLATE_ARGUMENT(TWeakPtr<ILevelEditor>, ParentLevelEditor)
	SLATE_END_ARGS()

	~SVirtualCameraLevelViewport() override;
	void Construct(const FArguments& InArgs);

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	bool SupportsKeyboardFocus() const override { return true; }

	TSharedPtr<FVirtualCameraViewportClient> GetViewportClient() const { return ViewportClient; }
	TSharedPtr<SLevelViewport> GetLevelViewport() const;
	FName GetConfigKey() const { return ConfigKey; }
	TSharedPtr<SVantorOverlayOptions> GetOverlayOptions() const { return OverlayOptions.Pin(); }
	TSharedPtr<FVirtualCameraHUD> GetHUD() const { return HUD; }
	// The widget the HUD slot shows: the HUD widget's, or the null widget while there is none.
	TSharedRef<SWidget> GetHUDSlotContent() const;
	FVector2D GetViewSize() const { return ViewSize; }
	FVector2D GetHUDSize() const { return HUDSize; }
	const SCanvas::FSlot* GetOverlayButtonSlot() const { return OverlayButtonSlot; }

	// Fits the picture box to the client's aspect ratio in the area, sizes the HUD and places the
	// overlays button at the HUD area's top-left corner.
	void UpdateLayout(const FGeometry& Geometry);
	FOptionalSize GetViewWidth() const;
	FOptionalSize GetViewHeight() const;
	// Shown while an additive take waits to be recorded.
	EVisibility GetAdditivePanelVisibility() const;

	// Drops a HUD that has a widget and empties its slot.
	void ReleaseHUD();
	// After a release: a new HUD, its widget in the slot.
	void RecreateHUD();

private:
	TSharedRef<SWidget> MakePicture(const TSharedRef<SVantorOverlayOptions>& Overlays);
	// The level viewport's frame around the whole pane, never taking the mouse.
	TSharedRef<SWidget> MakeFrame();
	void HandleMapChanged(UWorld* World, EMapChangeType ChangeType);
	void HandleRecreateViewportsHUD();
	void HandleToggleAdditiveRecordingHUD(bool bEnabled);

	TSharedPtr<SVirtualCameraPreviewViewport> PreviewViewport;
	TSharedPtr<FUICommandList> CommandList;
	FVector2D ViewSize = FVector2D::ZeroVector;
	FVector2D HUDSize = FVector2D::ZeroVector;
	FVector2D OverlayButtonPosition = FVector2D::ZeroVector;
	TWeakPtr<FAssetEditorViewportLayout> ParentLayout;
	FName ConfigKey;
	TSharedPtr<FVirtualCameraViewportClient> ViewportClient;
	TSharedPtr<FVirtualCameraHUD> HUD;
	SOverlay::FOverlaySlot* HUDSlot = nullptr;
	SCanvas::FSlot* OverlayButtonSlot = nullptr;
	bool bHUDReleased = false;
	FDelegateHandle RecreateHUDHandle;
	FDelegateHandle ToggleAdditiveHandle;
	FDelegateHandle MapChangedHandle;
	FDelegateHandle ViewportResizedHandle;
	// The tree owns the overlay set.
	TWeakPtr<SVantorOverlayOptions> OverlayOptions;
};
