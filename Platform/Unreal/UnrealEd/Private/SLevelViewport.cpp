#include "SLevelViewport.h"

#include "Editor.h"
#include "Framework/Commands/UICommandList.h"
#include "LevelEditorViewport.h"

SLevelViewport::SLevelViewport() : CommandList(MakeShared<FUICommandList>())
{
}

SLevelViewport::~SLevelViewport() = default;

void SLevelViewport::Construct(const FArguments& InArgs, const FAssetEditorViewportConstructionArgs& InConstructionArgs)
{
	LevelViewportClient = InArgs._LevelEditorViewportClient;
	ParentLevelEditor = InArgs._ParentLevelEditor;
	SEditorViewport::Construct(SEditorViewport::FArguments());
	LevelViewportClient->SetRealtime(InConstructionArgs.bRealtime);
}

TSharedRef<FEditorViewportClient> SLevelViewport::MakeEditorViewportClient()
{
	if (!LevelViewportClient) LevelViewportClient = MakeShared<FLevelEditorViewportClient>(nullptr);
	LevelViewportClient->ParentLevelViewport = StaticCastSharedRef<SLevelViewport>(AsShared());
	LevelViewportClient->EditorViewportWidget = StaticCastSharedRef<SEditorViewport>(AsShared());
	return LevelViewportClient.ToSharedRef();
}

bool SLevelViewport::IsPlayInEditorViewportActive() const
{
	return GEditor && GEditor->IsPlaySessionInProgress() && LevelViewportClient->Viewport && LevelViewportClient->Viewport == GEditor->GetActiveViewport();
}

void SLevelViewport::SaveConfig(const FString&) const
{
	// Headless, a viewport has no settings of its own to keep.
}

FReply SLevelViewport::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	// Held through the call: the command may replace the pane that shows this viewport.
	const TSharedRef<SLevelViewport> Self = StaticCastSharedRef<SLevelViewport>(AsShared());
	return CommandList->ProcessCommandBindings(InKeyEvent) ? FReply::Handled() : SEditorViewport::OnKeyDown(MyGeometry, InKeyEvent);
}
