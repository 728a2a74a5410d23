/*
 * Keeps the process's editor in one optional that is filled at the start, lent out by reference
 * and emptied at the end. On top of it, helpers drive the plug-in's windows through commands,
 * clicks and keys, running a frame where the editor has to catch up. The operator window loads the
 * module that the viewport needs, and closing it unloads that module again.
 */
#include "EditorBenchSession.h"

#include "EditorFrame.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/Docking/TabManager.h"
#include "Interfaces/IPluginManager.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "SLevelViewport.h"
#include "UserInput.h"
#include "Vantor/VantorModule.h"
#include "VantorEditorConstants.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

#include <optional>

namespace
{
	std::optional<FEditorFrame>& Session()
	{
		static std::optional<FEditorFrame> Frame;
		return Frame;
	}
}

// To be called once: a second emplace would destroy the running editor and boot another.
void StartEditorBenchSession()
{
	Session().emplace();
}

// The reference holds until EndEditorBenchSession empties the optional.
FEditorFrame& EditorBenchSession()
{
	check(Session());
	return *Session();
}

void EndEditorBenchSession()
{
	FVantorRuntimeBehaviour::ResetInstance();
	Session().reset();
}

TSharedPtr<SDockTab> OpenOperatorWindow(FEditorFrame& Frame)
{
	// The staged plug-in, found as the editor finds an installed one: the operator window is its content.
	IPluginManager::Get().AddPluginSearchPath(TEXT(VANTOR_PLUGIN_DIR));
	if (!IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")) || !IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::PostConfigInit)
		|| !FModuleManager::Get().LoadModule(TEXT("Vantor")))
	{
		return nullptr;
	}
	const FVantorModule& Module = FModuleManager::GetModuleChecked<FVantorModule>(TEXT("Vantor"));
	// ToSharedRef needs the command to be registered under exactly this context and name. Whether
	// it opened anything shows in the tab lookup below.
	Module.GetPluginCommands()->TryExecuteAction(FInputBindingManager::Get().FindCommandInContext(TEXT("VirtualCamera"), TEXT("OpenPluginWindow")).ToSharedRef());
	const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorMainTabId));
	// The module stays loaded on this path, so the caller still has to call CloseOperatorWindow,
	// which accepts a null tab.
	if (!Tab || !Tab->GetParentWindow()) return nullptr;
	Tab->GetParentWindow()->Resize(FVector2D(800.0, 1400.0));
	Frame.Run(1.0f / 60.0f);
	return Tab;
}

bool OpenPluginViewport(FEditorFrame& Frame)
{
	FLevelEditorModule& LevelEditor = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
	const TSharedPtr<SDockTab> Tab = LevelEditor.GetLevelEditorTabManager()->TryInvokeTab(FTabId(TEXT("LevelEditorViewport")));
	if (!Tab || !Tab->GetParentWindow()) return false;
	Tab->GetParentWindow()->Resize(FVector2D(1920.0, 1080.0));
	Frame.Run(1.0f / 60.0f);
	const TSharedPtr<SLevelViewport> LevelViewport = LevelEditor.GetFirstActiveLevelViewport();
	if (!LevelViewport || !SlateTest::Click(LevelViewport.ToSharedRef())) return false;
	// The click comes first because keys go to the focused widget.
	SlateTest::PressKey(EKeys::X, FModifierKeysState(true, false, false));
	// Looked up only after the key press, which swaps the pane; its widget type tells whether the
	// swap happened.
	const TSharedPtr<ILevelViewportLayoutEntity> Pane = LevelEditor.GetActiveViewportInterface();
	return Pane && Pane->AsWidget()->GetType() == TEXT("SVirtualCameraLevelViewport");
}

void CloseOperatorWindow(FEditorFrame& Frame, const TSharedPtr<SDockTab>& Tab)
{
	if (Tab) Tab->RequestCloseTab();
	// Lets the tab finish closing while the module's code is still loaded.
	Frame.Run(1.0f / 60.0f);
	FModuleManager::Get().UnloadModule(TEXT("Vantor"));
}
