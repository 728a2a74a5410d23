// SVirtualCameraLevelViewport: the plug-in's level viewport, a pane of the level editor that
// shows the level through the virtual camera. It makes its viewport client and the engine level
// viewport that hosts it, with the client's capture viewport stacked, collapsed, in the picture,
// and its overlay set, whose guides it paints over its picture.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FAssetEditorViewportLayout;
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

private:
	// The picture: the level viewport with the capture viewport collapsed over it, then the
	// overlays.
	TSharedRef<SWidget> MakePicture();
	// The overlay set's painter over the picture, and the set's button in the top left corner.
	void AddCompositionOverlays(SOverlay& Layers);
	void HandleMapChanged(UWorld* World, EMapChangeType ChangeType);

	TSharedPtr<SVirtualCameraPreviewViewport> PreviewViewport;
	TWeakPtr<FAssetEditorViewportLayout> ParentLayout;
	FName ConfigKey;
	TSharedPtr<SVantorOverlayOptions> OverlayOptions;
	TSharedPtr<FVirtualCameraViewportClient> ViewportClient;
	FDelegateHandle MapChangedHandle;
};
