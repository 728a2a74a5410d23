// SVirtualCameraLevelViewport: the plug-in's level viewport, a pane of the level editor that
// shows the level through the virtual camera. It makes its viewport client and the engine level
// viewport that hosts it, with the client's capture viewport stacked, collapsed, in the picture,
// and its overlay set, whose guides it paints over its picture, and the HUD widget over it all,
// which follows the level: dropped as a world is torn down, made again once the next is there.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SOverlay.h"

class FAssetEditorViewportLayout;
class FVirtualCameraHUD;
class FVirtualCameraViewportClient;
class ILevelEditor;
class SLevelViewport;
class SOverlay;
class SVantorOverlayOptions;
class SVirtualCameraPreviewViewport;
class UWorld;
enum class EMapChangeType : uint8;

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

	TSharedPtr<FVirtualCameraViewportClient> GetViewportClient() const { return ViewportClient; }
	TSharedPtr<SLevelViewport> GetLevelViewport() const;
	FName GetConfigKey() const { return ConfigKey; }
	TSharedPtr<SVantorOverlayOptions> GetOverlayOptions() const { return OverlayOptions; }
	TSharedPtr<FVirtualCameraHUD> GetHUD() const { return HUD; }
	// The widget the HUD slot shows: the HUD widget's, or the null widget while there is none.
	TSharedRef<SWidget> GetHUDSlotContent() const;

	// Drops a HUD that has a widget and empties its slot.
	void ReleaseHUD();
	// After a release: a new HUD, its widget in the slot.
	void RecreateHUD();

private:
	// The picture: the level viewport with the capture viewport collapsed over it, then the
	// overlay set's painter, the HUD, and the set's button in the top left corner.
	TSharedRef<SWidget> MakePicture();
	void HandleMapChanged(UWorld* World, EMapChangeType ChangeType);
	void HandleRecreateViewportsHUD();

	TSharedPtr<FVirtualCameraHUD> HUD;
	SOverlay::FOverlaySlot* HUDSlot = nullptr;
	bool bHUDReleased = false;
	FDelegateHandle RecreateHUDHandle;
	TSharedPtr<SVirtualCameraPreviewViewport> PreviewViewport;
	TWeakPtr<FAssetEditorViewportLayout> ParentLayout;
	FName ConfigKey;
	TSharedPtr<SVantorOverlayOptions> OverlayOptions;
	TSharedPtr<FVirtualCameraViewportClient> ViewportClient;
	FDelegateHandle MapChangedHandle;
};
