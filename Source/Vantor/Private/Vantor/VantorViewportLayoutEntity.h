// FVantorViewportLayoutEntity: what the level editor keeps for a pane of the "Vantor Viewport"
// type: the plug-in level viewport, whose client the runtime shows the virtual camera in.
#pragma once

#include "CoreMinimal.h"
#include "ILevelViewportLayoutEntity.h"

class ILevelEditor;
class SVirtualCameraLevelViewport;

// The name the viewport type is registered and answered under.
extern const FName VantorViewportTypeName;

class FVantorViewportLayoutEntity : public ILevelViewportLayoutEntity
{
public:
	FVantorViewportLayoutEntity(const FAssetEditorViewportConstructionArgs& ConstructionArgs, TSharedPtr<ILevelEditor> InLevelEditor);
	~FVantorViewportLayoutEntity() override;

	TSharedRef<SWidget> AsWidget() const override;
	void SetKeyboardFocus() override;
	void OnLayoutDestroyed() override;
	void SaveConfig(const FString& ConfigSection) override;
	FName GetType() const override { return VantorViewportTypeName; }
	void TakeHighResScreenShot() const override {}
	TSharedPtr<SLevelViewport> AsLevelViewport() const override;
	FLevelEditorViewportClient& GetLevelViewportClient() const override;
	bool IsPlayInEditorViewportActive() const override;
	void RegisterGameViewportIfPIE() override;

private:
	TSharedRef<SVirtualCameraLevelViewport> Widget;
};
