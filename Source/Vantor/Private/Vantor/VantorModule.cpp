/*
 * Wires the plug-in into the editor at start-up and takes it out again at shut-down, largely in
 * register and unregister pairs. The commands are mapped to handlers in one shared command list,
 * which the menus use. Most window handlers just ask the global tab manager for a tab, whose
 * spawner takes the content from the behaviour singleton. Many delegates are bound to the bare
 * module pointer, so they have to be removed before the module object goes. Several removals only
 * look an engine module up, since it may be unloaded already.
 */
#include "Vantor/VantorModule.h"

#include "CameraMode/VirtualCameraSetup.h"
#include "Vantor/LevelEditorModuleName.h"
#include "AssetToolsModule.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Bindings/FunctionRefCustomization.h"
#include "CameraMode/Simulcam/ColorProfileCustomization.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "DesktopPlatformModule.h"
#include "EditorDirectories.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "ISequencerModule.h"
#include "Lenses/LensHelper.h"
#include "LevelEditor.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"
#include "DetailCustomizations/MovieSceneMetadataOverridesCustomization.h"
#include "MovieScene/VantorMetadataTrackEditor.h"
#include "Profiles/AssetTypeActions_VantorCameraProfileAsset.h"
#include "Profiles/AssetTypeActions_VantorLensProfileAsset.h"
#include "DetailCustomizations/CurvePairCustomization.h"
#include "PropertyEditorModule.h"
#include "Records/VantorLensStructs.h"
#include "Styles/QuillStyles.h"
#include "Styling/AppStyle.h"
#include "ToolMenus.h"
#include "Vantor/VantorCommands.h"
#include "Vantor/VantorViewportLayoutEntity.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "VirtualCameraPluginSettings.h"
#include "Widgets/Docking/SDockTab.h"

#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/TrackApi.h"

#define LOCTEXT_NAMESPACE "FVantorModule"

// Stays 0 until the first RegisterAssetTypeActions call obtains the bit from the asset tools.
uint32 VantorAssetCategory = 0;
FSimpleMulticastDelegate FVantorModule::OnVantorHUDConfigurationChanged;

namespace
{
	using FVantorTabSpawner = TSharedRef<SDockTab> (FVantorModule::*)(const FSpawnTabArgs&);

	// Refers to the shared tab id by address, so registering, finding and removing a tab all use
	// the same global.
	struct FVantorTabRow
	{
		const FName* TabId;
		FText Title;
	};

	// Main, Setup, Frame Rate Presets, Snapshots, Joystick Bindings, Simulcam: the order of
	// registration and of removal.
	const TArray<FVantorTabRow>& VantorTabRows()
	{
		// Built at the first call, which comes from the module's start-up, so the localised titles
		// are not made during static construction.
		static const TArray<FVantorTabRow> Rows = {
			{&VantorMainTabId, LOCTEXT("FVirtualCameraTabTitle", "Vantor")},
			{&VantorSetupTabId, LOCTEXT("FVirtualCameraSetupTabTitle", "Vantor Setup")},
			{&VantorFrameRatePresetsTabId, LOCTEXT("FrameRatePresetsTabTitle", "Frame Rate Presets")},
			{&VantorSnapshotsTabId, LOCTEXT("SnapshotsTabTitle", "Snapshots")},
			{&VantorJoystickBindingTabId, LOCTEXT("FVirtualCameraBindingTabTitle", "Joystick Bindings")},
			{&VantorSimulcamTabId, LOCTEXT("SimulcamTabTitle", "Simulcam")},
		};
		return Rows;
	}

	// Pairs a struct's reflected name, which lacks the C++ prefix, with the factory of its
	// customization: FCurveFloatPair is listed as CurveFloatPair.
	struct FVantorPropertyLayout
	{
		const TCHAR* TypeName;
		TSharedRef<IPropertyTypeCustomization> (*MakeInstance)();
	};

	// The function reference and the colour profile are laid out under the names of the structs
	// they edit, so the details panel finds them.
	const FVantorPropertyLayout VantorPropertyLayouts[] = {
		{TEXT("FunctionRef"), &FFunctionRefCustomization::MakeInstance},
		{TEXT("MovieSceneVantorMetadataOverrides"), &FMovieSceneMetadataOverridesCustomization::MakeInstance},
		{TEXT("CurveFloatPair"), &FCurvePairCustomization<FCurveFloatPair>::MakeInstance},
		{TEXT("CurveVector2Pair"), &FCurvePairCustomization<FCurveVector2Pair>::MakeInstance},
		{TEXT("CurveVector3Pair"), &FCurvePairCustomization<FCurveVector3Pair>::MakeInstance},
		{TEXT("ColorProfileSettings"), &FColorProfileCustomization::MakeInstance},
	};

	const FName VantorIconName(TEXT("Quill.VntrIcon"));
}

void FVantorModule::StartupModule()
{
	// The style set comes first because the commands and the menu icons refer to it by name.
	QuillStyles::Initialize();
	QuillStyles::ReloadTextures();
	RegisterAssetTypeActions(MakeShared<FAssetTypeActions_VantorLensProfileAsset>());
	RegisterAssetTypeActions(MakeShared<FAssetTypeActions_VantorCameraProfileAsset>());
	// The commands must exist before they are mapped and before the viewport type takes its toggle
	// command. The mapping in turn must precede the extenders and menus, which copy the
	// PluginCommands pointer when they are bound.
	FVantorCommands::Register();
	MapPluginCommands();
	RegisterLevelEditorExtenders();
	RegisterTabSpawners();
	RegisterViewportType();
	RegisterPropertyLayouts();
	// The delegate holds a bare pointer to this module; the handle is kept so that ShutdownModule
	// can take it off.
	ExitHandle = FCoreDelegates::OnExit.AddRaw(this, &FVantorModule::OnExit);
	RegisterMenus();
	RegisterTrackEditor();
	// The core's lines reach the engine log in their frame before any window makes the behaviour.
	CoreLogTicker = MakeUnique<FCoreLogTicker>();
}

void FVantorModule::ShutdownModule()
{
	// Tracking is stopped before the core saves and before the behaviour is released.
	StopTrackingStillRunning();
	Tessaly::API::CFG_ForceSaveAll(false);
	// Has to precede the style set's shut-down, since open tabs may still paint with its brushes.
	CloseTabsAndReleaseBehaviour();
	QuillStyles::Shutdown();
	FVantorCommands::Unregister();
	UnregisterTabSpawners();
	UnregisterViewportType();
	UnregisterPropertyLayouts();
	UnregisterTrackEditor();
	UnregisterLevelEditorExtenders();
	FVirtualCameraSetup::UnbindMapChanged();
	UToolMenus::UnregisterOwner(this);
	FCoreDelegates::OnExit.Remove(ExitHandle);
	UnregisterAssetTypeActions();
	// Dropped last, so the ticker outlives the core calls made earlier in the shut-down.
	CoreLogTicker.Reset();
}

void FVantorModule::MapPluginCommands()
{
	using FVantorCommandHandler = void (FVantorModule::*)();
	// Each row pairs a pointer to a command member with a pointer to a handler, so a new window
	// command needs one row here besides its declaration and registration. A command left out of
	// the table gets no action from this list.
	static const TPair<TSharedPtr<FUICommandInfo> FVantorCommands::*, FVantorCommandHandler> Mappings[] = {
		{&FVantorCommands::OpenPluginWindow, &FVantorModule::OnOpenPluginWindow},
		{&FVantorCommands::OpenSetupWindow, &FVantorModule::OnOpenSetupWindow},
		{&FVantorCommands::OpenFrameRatePresetsWindow, &FVantorModule::OnOpenFrameRatePresetsWindow},
		{&FVantorCommands::OpenSnapshotWindow, &FVantorModule::OnOpenSnapshotWindow},
		{&FVantorCommands::OpenBindingWindow, &FVantorModule::OnOpenBindingWindow},
		{&FVantorCommands::OpenSimulcamWindow, &FVantorModule::OnOpenSimulcamWindow},
		{&FVantorCommands::ImportUnrealLens, &FVantorModule::OnImportUnrealLens},
	};
	const FVantorCommands& Commands = FVantorCommands::Get();
	PluginCommands = MakeShared<FUICommandList>();
	for (const auto& Mapping : Mappings)
	{
		// A context of that name that was there before brings no commands of its own.
		const TSharedPtr<FUICommandInfo>& Command = Commands.*Mapping.Key;
		if (!Command) continue;
		// The handler is bound to the bare module pointer, so the list must not run commands after
		// the module is gone. With repeat disabled, holding a shortcut down runs the handler once.
		PluginCommands->MapAction(Command, FExecuteAction::CreateRaw(this, Mapping.Value), FCanExecuteAction(), EUIActionRepeatMode::RepeatDisabled);
	}
}

void FVantorModule::OnOpenPluginWindow()
{
	// Brings the tab forward if it is open, else runs the spawner registered under this id. The
	// other plain window handlers work the same way.
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorMainTabId));
}

void FVantorModule::OnOpenSetupWindow()
{
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSetupTabId));
}

void FVantorModule::OnOpenFrameRatePresetsWindow()
{
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorFrameRatePresetsTabId));
}

void FVantorModule::OnOpenSnapshotWindow()
{
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSnapshotsTabId));
}

void FVantorModule::OnOpenBindingWindow()
{
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorJoystickBindingTabId));
}

void FVantorModule::AddWindowLayoutMenuEntry(FMenuBuilder& MenuBuilder)
{
	// Only the delegate is stored here; BuildToolbarMenu fills the sub-menu when it is opened.
	MenuBuilder.AddSubMenu(FText::FromString(TEXT("Vantor")), FText::FromString(TEXT("Vantor Menu")), FNewMenuDelegate::CreateRaw(this, &FVantorModule::BuildToolbarMenu),
		false, FSlateIcon(QuillStyles::GetStyleSetName(), VantorIconName), true);
}

void FVantorModule::AddToolbarButton(FToolBarBuilder& ToolBarBuilder)
{
	// The command list is copied into the delegate at this moment, so it must have been made
	// already; the menu itself is built on opening.
	ToolBarBuilder.AddComboButton(FUIAction(), FOnGetContent::CreateRaw(this, &FVantorModule::MakeMenuContent, PluginCommands), LOCTEXT("Vntr_Label", "Vantor"),
		LOCTEXT("Vntr_Label", "Vantor"), FSlateIcon(QuillStyles::GetStyleSetName(), VantorIconName), false);
}

TSharedRef<SWidget> FVantorModule::MakeMenuContent(TSharedPtr<FUICommandList> CommandList)
{
	// The command list given to the builder links each entry to its handler, as the entries below
	// name only a command.
	FMenuBuilder MenuBuilder(true, CommandList, nullptr, false, &FAppStyle::Get(), true, NAME_None, true);
	BuildToolbarMenu(MenuBuilder);
	return MenuBuilder.MakeWidget();
}

// Runs anew for each opening, so the conditional entries follow the current recording type and
// application mode without any refresh.
void FVantorModule::BuildToolbarMenu(FMenuBuilder& MenuBuilder)
{
	const FVantorCommands& Commands = FVantorCommands::Get();
	MenuBuilder.AddMenuEntry(Commands.OpenSetupWindow);
	MenuBuilder.AddMenuEntry(Commands.OpenPluginWindow);
	MenuBuilder.AddMenuEntry(Commands.OpenBindingWindow);
	MenuBuilder.AddMenuEntry(Commands.ImportUnrealLens);
	// Frame-rate presets apply only to takes recorded as animation sequences without the stream.
	if (UVantorFunctions::GetVideoRecordingSettings().Type == ERecordingType::ANIMATION_SEQUENCE) MenuBuilder.AddMenuEntry(Commands.OpenFrameRatePresetsWindow);
	MenuBuilder.AddMenuEntry(Commands.OpenSnapshotWindow);
	const FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
	if (UVantorFunctions::GetApplicationMode() == EUApplicationMode::Simulcam && Simulcam.IsSimulcamSetUp())
	{
		// Label and tooltip come from the set-up object in place of the command's own texts, since
		// choosing the entry may run a set-up step and not open the window.
		MenuBuilder.AddMenuEntry(Commands.OpenSimulcamWindow, NAME_None, Simulcam.GetMenuLabel(), Simulcam.GetMenuTooltip());
	}
}

void FVantorModule::RegisterMenus()
{
	// Owned by this module, so the shut-down takes the entry back.
	FToolMenuOwnerScoped OwnerScoped(this);
	UToolMenu* ToolbarMenu = UToolMenus::Get()->ExtendMenu(TEXT("LevelEditor.LevelEditorToolBar.User"));
	FToolMenuSection& Section = ToolbarMenu->FindOrAddSection(TEXT("Vantor"));
	// The icon is an attribute bound to the module and is looked up when drawn, unlike the fixed
	// icons of the two extender entries.
	FToolMenuEntry Entry = FToolMenuEntry::InitComboButton(TEXT("VantorMenu"), FUIAction(), FOnGetContent::CreateRaw(this, &FVantorModule::MakeMenuContent, PluginCommands),
		LOCTEXT("LevelEditorToolbaVantorButtonLabel", "Vantor"), LOCTEXT("LevelEditorToolbaVantorButtonTooltip", "Vantor"),
		TAttribute<FSlateIcon>::CreateRaw(this, &FVantorModule::GetMenuIcon), false);
	Entry.StyleNameOverride = TEXT("CalloutToolbar");
	Section.AddEntry(Entry);
}

FSlateIcon FVantorModule::GetMenuIcon() const
{
	return FSlateIcon(QuillStyles::GetStyleSetName(), VantorIconName);
}

void FVantorModule::RegisterLevelEditorExtenders()
{
	// Loads the level editor if it is not there yet, so start-up does not depend on the order in
	// which modules load; a failed load is fatal.
	FLevelEditorModule& LevelEditor = FModuleManager::LoadModuleChecked<FLevelEditorModule>(LevelEditorModuleName);
	// Both extenders are kept in members because the removal needs the same pointers that were
	// added.
	MenuExtender = MakeShared<FExtender>();
	MenuExtender->AddMenuExtension(TEXT("WindowLayout"), EExtensionHook::After, PluginCommands,
		FMenuExtensionDelegate::CreateRaw(this, &FVantorModule::AddWindowLayoutMenuEntry));
	LevelEditor.GetMenuExtensibilityManager()->AddExtender(MenuExtender);
	ToolbarExtender = MakeShared<FExtender>();
	ToolbarExtender->AddToolBarExtension(TEXT("Settings"), EExtensionHook::After, PluginCommands,
		FToolBarExtensionDelegate::CreateRaw(this, &FVantorModule::AddToolbarButton));
	LevelEditor.GetToolBarExtensibilityManager()->AddExtender(ToolbarExtender);
}

void FVantorModule::UnregisterLevelEditorExtenders()
{
	// A level editor unloaded first took its extenders with it.
	if (FLevelEditorModule* LevelEditor = FModuleManager::GetModulePtr<FLevelEditorModule>(LevelEditorModuleName))
	{
		LevelEditor->GetMenuExtensibilityManager()->RemoveExtender(MenuExtender);
		LevelEditor->GetToolBarExtensibilityManager()->RemoveExtender(ToolbarExtender);
	}
	// Released in either case, which drops the module's references to the delegates bound in them.
	MenuExtender.Reset();
	ToolbarExtender.Reset();
}

void FVantorModule::RegisterViewportType()
{
	FLevelEditorModule& LevelEditor = FModuleManager::LoadModuleChecked<FLevelEditorModule>(LevelEditorModuleName);
	// The type ties the factory to the toggle command, so FVantorCommands must be registered by
	// now.
	LevelEditor.RegisterViewportType(VantorViewportTypeName,
		FViewportTypeDefinition(&FVantorModule::SpawnViewportLayout, FVantorCommands::Get().ToggleCinematicViewportCommand));
}

void FVantorModule::UnregisterViewportType()
{
	// Looked up and not loaded, so the shut-down does not bring back a level editor that has
	// already gone.
	if (FLevelEditorModule* LevelEditor = FModuleManager::GetModulePtr<FLevelEditorModule>(LevelEditorModuleName)) LevelEditor->UnregisterViewportType(VantorViewportTypeName);
}

TSharedRef<IEditorViewportLayoutEntity> FVantorModule::SpawnViewportLayout(const FAssetEditorViewportConstructionArgs& ConstructionArgs, TSharedPtr<ILevelEditor> LevelEditor)
{
	return MakeShared<FVantorViewportLayoutEntity>(ConstructionArgs, LevelEditor);
}

void FVantorModule::RegisterPropertyLayouts()
{
	FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	for (const FVantorPropertyLayout& Layout : VantorPropertyLayouts)
	{
		// The factories are static functions, so the property editor keeps no pointer to this
		// module, yet their code lives in it and must be unregistered before it unloads.
		PropertyEditor.RegisterCustomPropertyTypeLayout(Layout.TypeName, FOnGetPropertyTypeCustomizationInstance::CreateStatic(Layout.MakeInstance));
	}
}

void FVantorModule::UnregisterPropertyLayouts()
{
	FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	for (const FVantorPropertyLayout& Layout : VantorPropertyLayouts) PropertyEditor.UnregisterCustomPropertyTypeLayout(Layout.TypeName);
}

void FVantorModule::RegisterTrackEditor()
{
	ISequencerModule& Sequencer = FModuleManager::LoadModuleChecked<ISequencerModule>(TEXT("Sequencer"));
	// The handle is the only key by which the track editor can be removed again.
	TrackEditorHandle = Sequencer.RegisterTrackEditor(FOnCreateTrackEditor::CreateStatic(&FVantorMetadataTrackEditor::CreateTrackEditor));
}

void FVantorModule::UnregisterTrackEditor()
{
	if (ISequencerModule* Sequencer = FModuleManager::GetModulePtr<ISequencerModule>(TEXT("Sequencer"))) Sequencer->UnRegisterTrackEditor(TrackEditorHandle);
}

void FVantorModule::OnOpenSimulcamWindow()
{
	FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
	// The tests run in the order the steps depend on each other, and one click does one step. With
	// all three steps open, the first click enables the setting, the next restarts the editor, the
	// third sets up the level and the fourth opens the tab, provided each step settles its own
	// condition.
	if (Simulcam.IsAlphaChannelSettingMissing())
	{
		Simulcam.EnableAlphaChannelSetting();
	}
	else if (Simulcam.IsRestartRequired())
	{
		Simulcam.RestartEditor();
	}
	else if (Simulcam.NeedsSetupInCurrentLevel())
	{
		Simulcam.Setup();
	}
	else
	{
		FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSimulcamTabId));
	}
}

void FVantorModule::OnImportUnrealLens()
{
	// Remembered before the native file dialog takes the focus, so the same window can be brought
	// back afterwards, also when the dialog is cancelled.
	const TSharedPtr<SWindow> ActiveWindow = FSlateApplication::Get().GetActiveTopLevelWindow();
	IDesktopPlatform* DesktopPlatform = FModuleManager::LoadModuleChecked<FDesktopPlatformModule>(TEXT("DesktopPlatform")).GetSingleton();
	TArray<FString> Files;
	// Without the multiple-selection flag the dialog yields one file, so Files[0] is the whole
	// choice. A cancelled dialog returns false and nothing is imported.
	if (DesktopPlatform->OpenFileDialog(nullptr, TEXT("Unreal lens to import"), FEditorDirectories::Get().GetLastDirectory(ELastDirectory::GENERIC_OPEN), TEXT(""),
			TEXT("Unreal LensFile|*.ulens"), EFileDialogFlags::None, Files)
		&& Files.Num() > 0)
	{
		FEditorDirectories::Get().SetLastDirectory(ELastDirectory::GENERIC_OPEN, Files[0]);
		LensHelper::ImportULensFile(Files[0]);
	}
	if (ActiveWindow) ActiveWindow->BringToFront();
}

void FVantorModule::RegisterAssetTypeActions(const TSharedRef<IAssetTypeActions>& Action)
{
	IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
	// Kept because unregistering needs the same object again.
	AssetTypeActions.Add(Action);
	// Asking again for a known key returns the bit it already has, so the second profile's call
	// leaves the category unchanged. It is set before the action is registered, so the asset tools
	// never meet the action while the bit is still 0.
	VantorAssetCategory = AssetTools.RegisterAdvancedAssetCategory(TEXT("Vantor"), LOCTEXT("VantorCategory", "Vantor"));
	AssetTools.RegisterAssetTypeActions(Action);
}

void FVantorModule::UnregisterAssetTypeActions()
{
	// Asset tools may already be gone when the engine unloads everything at exit.
	FAssetToolsModule* AssetToolsModule = FModuleManager::GetModulePtr<FAssetToolsModule>(TEXT("AssetTools"));
	if (!AssetToolsModule) return;
	for (const TSharedRef<IAssetTypeActions>& Action : AssetTypeActions) AssetToolsModule->Get().UnregisterAssetTypeActions(Action);
}

void FVantorModule::RegisterTabSpawners()
{
	// Matched to VantorTabRows by index: entry 0 opens the main tab, entry 5 Simulcam. Adding or
	// moving a row there needs the same change here, or a tab id gets another window's content or
	// the loop reads past the end.
	static const FVantorTabSpawner Spawners[] = {&FVantorModule::OnSpawnMainTab, &FVantorModule::OnSpawnSetupTab, &FVantorModule::OnSpawnFrameRatePresetsTab,
		&FVantorModule::OnSpawnSnapshotsTab, &FVantorModule::OnSpawnBindingsTab, &FVantorModule::OnSpawnSimulcamTab};
	const TArray<FVantorTabRow>& Rows = VantorTabRows();
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		// Hidden keeps the tabs out of the editor's own tab menus; the plug-in's menu opens them.
		// The spawners hold the bare module pointer, so UnregisterTabSpawners has to run before
		// the module goes.
		FGlobalTabmanager::Get()
			->RegisterNomadTabSpawner(*Rows[Index].TabId, FOnSpawnTab::CreateRaw(this, Spawners[Index]))
			.SetDisplayName(Rows[Index].Title)
			.SetMenuType(ETabSpawnerMenuType::Hidden);
	}
}

void FVantorModule::UnregisterTabSpawners()
{
	for (const FVantorTabRow& Row : VantorTabRows()) FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(*Row.TabId);
}

void FVantorModule::CloseTabsAndReleaseBehaviour()
{
	for (const FVantorTabRow& Row : VantorTabRows())
	{
		// Finds only tabs that are open and spawns none; a closed one gives null and is skipped.
		if (const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(*Row.TabId))) Tab->RequestCloseTab();
	}
	// After the tabs, because their contents come from windows that the behaviour owns.
	FVirtualCameraBehaviour::ResetInstance();
}

void FVantorModule::StopTrackingStillRunning()
{
	// State 0 counts as nothing to stop, so an idle shut-down neither warns nor calls the core's
	// tracking shut-down.
	if (Tessaly::API::TRACK_GetConnectionState() == 0) return;
	UE_LOG(LogTemp, Warning, TEXT("Module shutdown while tracking still running! Shutting down tracking as well!"));
	Tessaly::API::TRACK_Shutdown();
}

void FVantorModule::OnExit()
{
	// Writes the class default object, where the plug-in's settings live, to its config file when
	// the engine exits.
	GetMutableDefault<UVirtualCameraPluginSettings>()->SaveConfig();
}

TSharedRef<SDockTab> FVantorModule::OnSpawnMainTab(const FSpawnTabArgs& /*Args*/)
{
	// The behaviour is reached when a tab is spawned and not while the spawners are registered, so
	// start-up does not need it.
	return FVirtualCameraBehaviour::GetInstance()->OperatorWindow.SpawnTab();
}

TSharedRef<SDockTab> FVantorModule::OnSpawnSetupTab(const FSpawnTabArgs& /*Args*/)
{
	return FVirtualCameraBehaviour::GetInstance()->SetupWindow.SpawnTab();
}

TSharedRef<SDockTab> FVantorModule::OnSpawnFrameRatePresetsTab(const FSpawnTabArgs& Args)
{
	return FVirtualCameraBehaviour::GetInstance()->FrameRatePresetsWindow.SpawnTab(Args);
}

TSharedRef<SDockTab> FVantorModule::OnSpawnSnapshotsTab(const FSpawnTabArgs& Args)
{
	return FVirtualCameraBehaviour::GetInstance()->SnapshotsWindow.SpawnTab(Args);
}

TSharedRef<SDockTab> FVantorModule::OnSpawnBindingsTab(const FSpawnTabArgs& Args)
{
	return FVirtualCameraBehaviour::GetInstance()->BindingsWindow.SpawnTab(Args);
}

TSharedRef<SDockTab> FVantorModule::OnSpawnSimulcamTab(const FSpawnTabArgs& Args)
{
	return FVirtualCameraBehaviour::GetInstance()->SimulcamWindow.SpawnTab(Args);
}

#undef LOCTEXT_NAMESPACE

// Gives the module manager the entry point that creates FVantorModule; the second argument must
// match the module's name in its build rules.
IMPLEMENT_MODULE(FVantorModule, Vantor)
