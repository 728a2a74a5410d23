#include "LevelEditor.h"

#include "Editor.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "LevelEditorViewport.h"
#include "LevelViewportActions.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SNullWidget.h"

namespace
{
	const FName ViewportTabId(TEXT("LevelEditorViewport"));
	const FName DefaultViewportTypeName(TEXT("Default"));

	// The pane of the default type: a level viewport of the editor's own.
	class FLevelViewportLayoutEntity : public ILevelViewportLayoutEntity
	{
	public:
		TSharedRef<SWidget> AsWidget() const override { return LevelViewport; }
		void SetKeyboardFocus() override {}
		void OnLayoutDestroyed() override {}
		void SaveConfig(const FString& ConfigString) override { LevelViewport->SaveConfig(ConfigString); }
		FName GetType() const override { return DefaultViewportTypeName; }
		void TakeHighResScreenShot() const override {}
		TSharedPtr<SLevelViewport> AsLevelViewport() const override { return LevelViewport; }
		FLevelEditorViewportClient& GetLevelViewportClient() const override { return LevelViewport->GetLevelViewportClient(); }
		bool IsPlayInEditorViewportActive() const override { return LevelViewport->IsPlayInEditorViewportActive(); }
		void RegisterGameViewportIfPIE() override { LevelViewport->RegisterGameViewportIfPIE(); }

	private:
		TSharedRef<SLevelViewport> LevelViewport = SNew(SLevelViewport, FAssetEditorViewportConstructionArgs());
	};
}

#define LOCTEXT_NAMESPACE "LevelViewportActions"

FLevelViewportCommands::FLevelViewportCommands()
	: TCommands<FLevelViewportCommands>(TEXT("LevelViewport"), NSLOCTEXT("Contexts", "LevelViewport", "Level Viewport"), NAME_None, NAME_None)
{
}

const FLevelViewportCommands& FLevelViewportCommands::Get()
{
	return TCommands<FLevelViewportCommands>::Get();
}

void FLevelViewportCommands::RegisterCommands()
{
	UI_COMMAND(SetDefaultViewportType, "Default Viewport", "Switches the viewport to the default viewport type", EUserInterfaceActionType::RadioButton, FInputChord());
}

#undef LOCTEXT_NAMESPACE

FLevelEditorModule::FLevelEditorModule()
	: MenuExtensibilityManager(MakeShared<FExtensibilityManager>()), ToolBarExtensibilityManager(MakeShared<FExtensibilityManager>()),
	  ThisAsLevelEditor(MakeShareable(static_cast<ILevelEditor*>(this), [](ILevelEditor*) {}))
{
}

void FLevelEditorModule::StartupModule()
{
	FLevelViewportCommands::Register();
	TabManager = MakeShared<FTabManager>();
	TabManager->RegisterTabSpawner(ViewportTabId, [this] { return SpawnViewportTab(); });
	TabManager->TryInvokeTab(ViewportTabId);
}

void FLevelEditorModule::ShutdownModule()
{
	UE::StandIn::CloseLevelViewportTab(*this);
	ViewportTypes.Empty();
}

TSharedPtr<SLevelViewport> FLevelEditorModule::GetFirstActiveLevelViewport() const
{
	return ActivePane ? ActivePane->AsLevelViewport() : nullptr;
}

TSharedRef<SDockTab> FLevelEditorModule::SpawnViewportTab()
{
	TSharedRef<SDockTab> Tab = SNew(SDockTab).Label(NSLOCTEXT("LevelEditor", "ViewportTabLabel", "Viewport 1"));
	ViewportTab = Tab;
	SetActivePane(MakeShared<FLevelViewportLayoutEntity>());
	return Tab;
}

void FLevelEditorModule::RegisterViewportType(FName InLayoutName, const FViewportTypeDefinition& InDefinition)
{
	ViewportTypes.Add(TPair<FName, FViewportTypeDefinition>(InLayoutName, InDefinition));
	MapViewportType(InLayoutName, InDefinition);
}

void FLevelEditorModule::UnregisterViewportType(FName InLayoutName)
{
	const TPair<FName, FViewportTypeDefinition>* Type =
		ViewportTypes.FindByPredicate([InLayoutName](const TPair<FName, FViewportTypeDefinition>& Entry) { return Entry.Key == InLayoutName; });
	if (!Type) return;
	if (ActivePane && ActivePane->GetType() == InLayoutName) ToggleViewportType(InLayoutName);
	if (const TSharedPtr<SLevelViewport> LevelViewport = GetFirstActiveLevelViewport())
	{
		if (Type->Value.ActivationCommand) LevelViewport->GetCommandList()->UnmapAction(Type->Value.ActivationCommand);
	}
	ViewportTypes.RemoveAll([InLayoutName](const TPair<FName, FViewportTypeDefinition>& Entry) { return Entry.Key == InLayoutName; });
}

void FLevelEditorModule::SetActivePane(const TSharedPtr<ILevelViewportLayoutEntity>& Pane)
{
	ActivePane = Pane;
	if (ViewportTab) ViewportTab->SetContent(Pane ? Pane->AsWidget() : SNullWidget::NullWidget);
	if (const TSharedPtr<SLevelViewport> LevelViewport = GetFirstActiveLevelViewport(); LevelViewport && FLevelViewportCommands::IsRegistered())
	{
		LevelViewport->GetCommandList()->MapAction(FLevelViewportCommands::Get().SetDefaultViewportType, FExecuteAction::CreateLambda([this] {
			if (ActivePane && ActivePane->GetType() != DefaultViewportTypeName) ToggleViewportType(ActivePane->GetType());
		}));
	}
	for (const TPair<FName, FViewportTypeDefinition>& Type : ViewportTypes) MapViewportType(Type.Key, Type.Value);
}

void FLevelEditorModule::MapViewportType(FName TypeName, const FViewportTypeDefinition& Definition)
{
	const TSharedPtr<SLevelViewport> LevelViewport = GetFirstActiveLevelViewport();
	if (!LevelViewport || !Definition.ActivationCommand) return;
	LevelViewport->GetCommandList()->MapAction(Definition.ActivationCommand, FExecuteAction::CreateLambda([this, TypeName] { ToggleViewportType(TypeName); }));
}

void FLevelEditorModule::ToggleViewportType(FName TypeName)
{
	if (!ActivePane) return;
	const TSharedPtr<ILevelViewportLayoutEntity> Previous = ActivePane;
	TSharedPtr<ILevelViewportLayoutEntity> Next;
	if (Previous->GetType() == TypeName)
	{
		Next = MakeShared<FLevelViewportLayoutEntity>();
	}
	else
	{
		const TPair<FName, FViewportTypeDefinition>* Type =
			ViewportTypes.FindByPredicate([TypeName](const TPair<FName, FViewportTypeDefinition>& Entry) { return Entry.Key == TypeName; });
		if (!Type || !Type->Value.FactoryFunction) return;
		FAssetEditorViewportConstructionArgs Args;
		Args.ConfigKey = TEXT("Viewport 1");
		Next = StaticCastSharedRef<ILevelViewportLayoutEntity>(Type->Value.FactoryFunction(Args, ThisAsLevelEditor));
	}
	Previous->OnLayoutDestroyed();
	SetActivePane(Next);
}

namespace UE::StandIn
{
	void CloseLevelViewportTab(FLevelEditorModule& LevelEditor)
	{
		if (LevelEditor.ActivePane) LevelEditor.ActivePane->OnLayoutDestroyed();
		if (LevelEditor.ViewportTab) LevelEditor.ViewportTab->RequestCloseTab();
		LevelEditor.ViewportTab.Reset();
		LevelEditor.ActivePane.Reset();
	}

	TSharedRef<SWidget> MakeLevelEditorWindowMenu(FLevelEditorModule& LevelEditor)
	{
		FMenuBuilder Menu(true, nullptr, LevelEditor.GetMenuExtensibilityManager()->GetAllExtenders());
		Menu.BeginSection(TEXT("WindowLayout"));
		Menu.EndSection();
		return Menu.MakeWidget();
	}

	TSharedRef<SWidget> MakeLevelEditorToolBar(FLevelEditorModule& LevelEditor)
	{
		FToolBarBuilder ToolBar(nullptr, LevelEditor.GetToolBarExtensibilityManager()->GetAllExtenders());
		ToolBar.BeginSection(TEXT("Settings"));
		ToolBar.EndSection();
		return ToolBar.MakeWidget();
	}

	bool PressChordInFocusedLevelViewport(FLevelEditorModule& LevelEditor, const FInputChord& Chord)
	{
		// Held through the call: the command may replace the pane that runs it.
		const TSharedPtr<SLevelViewport> LevelViewport = LevelEditor.GetFirstActiveLevelViewport();
		return LevelViewport && LevelViewport->GetCommandList()->ProcessCommandBindings(Chord);
	}
}
