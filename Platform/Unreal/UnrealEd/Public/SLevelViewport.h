// SLevelViewport: a level viewport widget of the level editor: its level editor viewport client
// (the one given, or one of its own) shown as an editor viewport, with the viewport's command
// list, which takes the keys pressed while the viewport has the keyboard focus.
#pragma once

#include "CoreMinimal.h"
#include "ILevelViewportLayoutEntity.h"
#include "SEditorViewport.h"

class FLevelEditorViewportClient;
class FUICommandList;
class ILevelEditor;

class UNREALED_API SLevelViewport : public SEditorViewport
{
public:
	SLATE_BEGIN_ARGS(SLevelViewport) {}
	SLATE_ARGUMENT(TSharedPtr<FLevelEditorViewportClient>, LevelEditorViewportClient)
	SLATE_ARGUMENT(TWeakPtr<ILevelEditor>, ParentLevelEditor)
	SLATE_END_ARGS()

	SLevelViewport();
	~SLevelViewport() override;
	void Construct(const FArguments& InArgs, const FAssetEditorViewportConstructionArgs& InConstructionArgs);

	TSharedPtr<FUICommandList> GetCommandList() const { return CommandList; }
	FLevelEditorViewportClient& GetLevelViewportClient() const { return *LevelViewportClient; }
	TWeakPtr<ILevelEditor> GetParentLevelEditor() const { return ParentLevelEditor; }
	bool IsPlayInEditorViewportActive() const;
	void SaveConfig(const FString& ConfigName) const;
	void RegisterGameViewportIfPIE() {}

	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

protected:
	TSharedRef<FEditorViewportClient> MakeEditorViewportClient() override;
	TSharedPtr<SWidget> MakeViewportToolbar() override { return nullptr; }
	virtual EVisibility GetCurrentLevelTextVisibility() const { return EVisibility::Visible; }
	virtual EVisibility GetViewportControlsVisibility() const { return EVisibility::Visible; }
	// A thin frame, in the active viewport's colour while this is the level editor's first
	// active level viewport, and clear otherwise.
	const FSlateBrush* OnGetViewportBorderBrush() const override;
	FSlateColor OnGetViewportBorderColorAndOpacity() const override;
	EVisibility OnGetViewportContentVisibility() const override { return EVisibility::Visible; }

private:
	TSharedPtr<FUICommandList> CommandList;
	TSharedPtr<FLevelEditorViewportClient> LevelViewportClient;
	TWeakPtr<ILevelEditor> ParentLevelEditor;
};
