// What the level editor keeps in one viewport pane: the pane's widget and, for a level
// viewport, the level viewport it hosts. FAssetEditorViewportConstructionArgs: what a pane is
// made with.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

class FAssetEditorViewportLayout;
class FLevelEditorViewportClient;
class SLevelViewport;
class SWidget;

struct FAssetEditorViewportConstructionArgs
{
	TSharedPtr<FAssetEditorViewportLayout> ParentLayout;
	FName ConfigKey;
	ELevelViewportType ViewportType = LVT_Perspective;
	bool bRealtime = false;
};

class IEditorViewportLayoutEntity : public TSharedFromThis<IEditorViewportLayoutEntity>
{
public:
	virtual ~IEditorViewportLayoutEntity() = default;
	virtual TSharedRef<SWidget> AsWidget() const = 0;
	virtual void SetKeyboardFocus() = 0;
	virtual void OnLayoutDestroyed() = 0;
	virtual void SaveConfig(const FString& ConfigString) = 0;
	virtual FName GetType() const = 0;
	virtual void TakeHighResScreenShot() const = 0;
};

class ILevelViewportLayoutEntity : public IEditorViewportLayoutEntity
{
public:
	virtual TSharedPtr<SLevelViewport> AsLevelViewport() const = 0;
	virtual FLevelEditorViewportClient& GetLevelViewportClient() const = 0;
	virtual bool IsPlayInEditorViewportActive() const = 0;
	virtual void RegisterGameViewportIfPIE() = 0;
};
