// SVirtualCameraLevelViewport: the plug-in's level viewport, a pane of the level editor that
// shows the level through the virtual camera. It makes its viewport client and the engine level
// viewport that hosts it.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FAssetEditorViewportLayout;
class FVirtualCameraViewportClient;
class ILevelEditor;
class SLevelViewport;

class VANTOR_API SVirtualCameraLevelViewport : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SVirtualCameraLevelViewport) {}
	SLATE_ARGUMENT(TSharedPtr<FAssetEditorViewportLayout>, ParentLayout)
	SLATE_ARGUMENT(FName, ConfigKey)
	SLATE_ARGUMENT(TWeakPtr<ILevelEditor>, ParentLevelEditor)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	TSharedPtr<FVirtualCameraViewportClient> GetViewportClient() const { return ViewportClient; }
	TSharedPtr<SLevelViewport> GetLevelViewport() const { return LevelViewport; }
	FName GetConfigKey() const { return ConfigKey; }

private:
	TSharedPtr<FVirtualCameraViewportClient> ViewportClient;
	TSharedPtr<SLevelViewport> LevelViewport;
	TWeakPtr<FAssetEditorViewportLayout> ParentLayout;
	TWeakPtr<ILevelEditor> ParentLevelEditor;
	FName ConfigKey;
};
