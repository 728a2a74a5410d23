#include "SLevelViewport.h"

#include "Editor.h"
#include "Framework/Commands/UICommandList.h"
#include "LevelEditor.h"
#include "LevelEditorViewport.h"
#include "Modules/ModuleManager.h"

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

const FSlateBrush* SLevelViewport::OnGetViewportBorderBrush() const
{
	static const FSlateBrush Frame = [] {
		FSlateBrush Brush;
		Brush.DrawAs = ESlateBrushDrawType::Border;
		// One unit on each side.
		Brush.Margin = FMargin(1.0f);
		return Brush;
	}();
	return &Frame;
}

FSlateColor SLevelViewport::OnGetViewportBorderColorAndOpacity() const
{
	const FLevelEditorModule* LevelEditor = FModuleManager::GetModulePtr<FLevelEditorModule>(TEXT("LevelEditor"));
	const bool bActive = LevelEditor && LevelEditor->GetFirstActiveLevelViewport().Get() == this;
	return bActive ? FLinearColor(1.0f, 0.6f, 0.0f, 1.0f) : FLinearColor::Transparent;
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
