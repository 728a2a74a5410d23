// An editor session on the default stage in which the user opens the plug-in viewport: Shift+X in
// the level editor's viewport tab, whose window lays out, paints and routes the pane.
#pragma once

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "EditorModuleSession.h"
#include "Framework/Docking/TabManager.h"
#include "LevelEditor.h"
#include "SLevelViewport.h"
#include "StageActors.h"
#include "UserInput.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewport/SVirtualCameraLevelViewport.h"
#include "Widgets/Docking/SDockTab.h"

class FPluginViewportSession : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		FVirtualCameraBehaviour::GetInstance();
		StageTest::SpawnDefaultStage(*GEditor->GetEditorWorldContext().World());
	}

	static FLevelEditorModule& LevelEditor()
	{
		return FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
	}

	TSharedPtr<SWindow> TabWindow() const
	{
		const TSharedPtr<SDockTab> Tab = LevelEditor().GetLevelEditorTabManager()->FindExistingLiveTab(FTabId(TEXT("LevelEditorViewport")));
		return Tab ? Tab->GetParentWindow() : nullptr;
	}

	// The user clicks into the level viewport of the tab's window and presses Shift+X.
	TSharedPtr<SVirtualCameraLevelViewport> OpenPane()
	{
		const TSharedPtr<SWindow> Window = TabWindow();
		if (!Window) return nullptr;
		Window->Resize(FVector2D(1920.0, 1080.0));
		Frame->Run(0.1f);
		const TSharedPtr<SLevelViewport> LevelViewport = LevelEditor().GetFirstActiveLevelViewport();
		if (!LevelViewport || !SlateTest::Click(LevelViewport.ToSharedRef())) return nullptr;
		SlateTest::PressKey(EKeys::X, FModifierKeysState(true, false, false));
		const TSharedPtr<ILevelViewportLayoutEntity> Pane = LevelEditor().GetActiveViewportInterface();
		if (!Pane || Pane->AsWidget()->GetType() != TEXT("SVirtualCameraLevelViewport")) return nullptr;
		return StaticCastSharedRef<SVirtualCameraLevelViewport>(Pane->AsWidget());
	}

	AActor* Camera() const { return FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActor(); }
};
