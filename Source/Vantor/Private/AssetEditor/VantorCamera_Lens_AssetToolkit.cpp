/*
 * Builds the editor window for a lens or camera profile and settles its edits when it closes.
 * CreateEditor makes sure a plug-in viewport is open, then InitEditor creates the panel and hands
 * the base class a one-tab layout; the tab id leads through the registered spawner to SpawnTab,
 * which puts that same panel in the tab. On closing, OnRequestClose first settles pending edits,
 * where the close reason allows it, and then resets the camera actor from the equipped ids. The
 * panel has to exist before the layout is opened.
 */
#include "AssetEditor/VantorCamera_Lens_AssetToolkit.h"

#include "AssetEditor/SVantorCamera_Lens_AssetPanel.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "Framework/Application/SlateApplication.h"
#include "Lenses/VantorLensProfile.h"
#include "Misc/MessageDialog.h"
#include "Styling/AppStyle.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Docking/SDockTab.h"

#define LOCTEXT_NAMESPACE "VantorCamera_Lens_AssetToolkit"

// The layout, the spawner registration and the check in SpawnTab all use this one id; a layout
// naming an id with no registered spawner could not fill its tab.
const FName VantorAssetToolkitUtils::TabId(TEXT("VantorCamera_Lens_AssetTab"));

TSharedRef<FVantorCamera_Lens_AssetToolkit> FVantorCamera_Lens_AssetToolkit::CreateEditor(const EToolkitMode::Type Mode,
	const TSharedPtr<IToolkitHost>& InitToolkitHost, UVantorLensProfile* Lens, UVantorCameraProfile* Camera)
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	if (Runtime->GetActiveVantorViewports().IsEmpty()) Runtime->OpenVantorViewportTab();
	const TSharedRef<FVantorCamera_Lens_AssetToolkit> Toolkit = MakeShared<FVantorCamera_Lens_AssetToolkit>();
	// Initialisation is kept out of the constructor because RegisterTabSpawners calls SharedThis,
	// which works only once a shared pointer owns the toolkit.
	Toolkit->InitEditor(Mode, InitToolkitHost, Lens, Camera);
	return Toolkit;
}

void FVantorCamera_Lens_AssetToolkit::InitEditor(const EToolkitMode::Type Mode, const TSharedPtr<IToolkitHost>& InitToolkitHost, UVantorLensProfile* Lens,
	UVantorCameraProfile* Camera)
{
	// The nested distortion-model rows follow the profile's advanced switch in the view.
	if (Lens) Lens->LensProfile.DistortionModel.bUseAdvanced = Lens->LensProfile.bUseAdvanced;
	// Must come before InitAssetEditor: opening the layout can call SpawnTab, whose ToSharedRef
	// asserts on a null panel.
	Panel = SNew(SVantorCamera_Lens_AssetPanel, Lens, Camera);
	const TSharedRef<FTabManager::FLayout> Layout = FTabManager::NewLayout(TEXT("VantorCamera_Lens_AssetToolLayout"))
		->AddArea(FTabManager::NewPrimaryArea()->Split(FTabManager::NewStack()->AddTab(VantorAssetToolkitUtils::TabId, ETabState::OpenedTab)->SetHideTabWell(true)));
	// The object registered as being edited is the lens if there is one, otherwise the camera;
	// with both given, only the lens is registered, though the panel receives both. The cast gives
	// the two branches a common type.
	UObject* Edited = Lens ? static_cast<UObject*>(Lens) : Camera;
	// The flags ask for the default menu but no default toolbar, and for a toolbar that is not
	// focusable and uses small icons.
	InitAssetEditor(Mode, InitToolkitHost, VantorAssetToolkitUtils::TabId, Layout, true, false, Edited, false, true);
	RegenerateMenusAndToolbars();
}

void FVantorCamera_Lens_AssetToolkit::RegisterTabSpawners(const TSharedRef<FTabManager>& InTabManager)
{
	// Has to be set before the spawner is registered, because SetGroup below turns it into a
	// shared reference and would assert on null.
	WorkspaceMenuCategory = InTabManager->AddLocalWorkspaceMenuCategory(LOCTEXT("WorkspaceMenu_VantorCamera_Lens_AssetTools", "Vantor Camera_Lens Asset Panel"));
	FAssetEditorToolkit::RegisterTabSpawners(InTabManager);
	// CreateSP binds weakly, so the tab manager's spawner does not keep a closed toolkit alive.
	InTabManager->RegisterTabSpawner(VantorAssetToolkitUtils::TabId, FOnSpawnTab::CreateSP(SharedThis(this), &FVantorCamera_Lens_AssetToolkit::SpawnTab))
		.SetDisplayName(LOCTEXT("VantorCamera_Lens_AssetTab", "Camera_Lens Asset Viewport"))
		.SetGroup(WorkspaceMenuCategory.ToSharedRef())
		.SetIcon(FSlateIcon(FAppStyle::GetAppStyleSetName(), TEXT("LevelEditor.Tabs.Viewports")));
}

void FVantorCamera_Lens_AssetToolkit::UnregisterTabSpawners(const TSharedRef<FTabManager>& InTabManager)
{
	InTabManager->UnregisterTabSpawner(VantorAssetToolkitUtils::TabId);
	FAssetEditorToolkit::UnregisterTabSpawners(InTabManager);
}

FName FVantorCamera_Lens_AssetToolkit::GetToolkitFName() const
{
	static const FName Name(TEXT("VantorCamera_Lens_AssetTools"));
	return Name;
}

FText FVantorCamera_Lens_AssetToolkit::GetBaseToolkitName() const
{
	return LOCTEXT("PanelToolkitName", "Vantor Camera_Lens Asset Tools");
}

FString FVantorCamera_Lens_AssetToolkit::GetWorldCentricTabPrefix() const
{
	return LOCTEXT("VantorCamera_Lens_AssetToolsPrefix", "VantorCamera_Lens_AssetTools").ToString();
}

FLinearColor FVantorCamera_Lens_AssetToolkit::GetWorldCentricTabColorScale() const
{
	return FLinearColor(1.0f, 0.0f, 0.0f, 1.0f);
}

TSharedRef<SDockTab> FVantorCamera_Lens_AssetToolkit::SpawnTab(const FSpawnTabArgs& Args)
{
	check(Args.GetTabId() == VantorAssetToolkitUtils::TabId);
	return SNew(SDockTab).Label(LOCTEXT("VantorCamera_Lens_AssetEditorPanel", "Camera_Lens Asset Editor"))[Panel.ToSharedRef()];
}

// Returns true for every reason, so a close is never cancelled: answering No to the save question
// discards the edits instead of keeping the editor open.
bool FVantorCamera_Lens_AssetToolkit::OnRequestClose(EAssetEditorCloseReason InCloseReason)
{
	// An asset that goes (deleted, unloaded, refreshed) has no saved state left to ask about.
	const bool bAssetGoes = InCloseReason == EAssetEditorCloseReason::RemoveAssetFromAllEditors || InCloseReason == EAssetEditorCloseReason::AssetUnloadingOrInvalid ||
		InCloseReason == EAssetEditorCloseReason::EditorRefreshRequested || InCloseReason == EAssetEditorCloseReason::AssetForceDeleted;
	if (!bAssetGoes)
	{
		// The details view's fields keep the keyboard focus after Enter, as the engine's do; the
		// commit their closing tab would cause must come before the question, not after its answer.
		CommitFieldBeingEdited();
		AskToSaveUnsavedChanges();
	}
	// Runs whatever the close reason, and after the save or discard, so that the profiles are
	// applied once the edits have been settled.
	RestoreEquippedProfilesOnCameraActor();
	return true;
}

void FVantorCamera_Lens_AssetToolkit::CommitFieldBeingEdited() const
{
	// Slate may already be shut down when an editor closes, and FSlateApplication::Get would then
	// assert.
	if (!Panel || !FSlateApplication::IsInitialized()) return;
	// Climbs from the focused widget through its parents to learn whether the focus lies inside
	// the panel. With a text box in a row in the panel, the third widget visited is the panel and
	// the focus is cleared; with the focus elsewhere the climb ends at null and that focus is left
	// alone.
	for (TSharedPtr<SWidget> Widget = FSlateApplication::Get().GetKeyboardFocusedWidget(); Widget; Widget = Widget->GetParentWidget())
	{
		if (Widget.Get() == static_cast<const SWidget*>(Panel.Get()))
		{
			// Losing the focus is what makes an editable field commit its text, so the change is
			// counted by the HasUnsavedChanges test that follows in the close.
			FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::Cleared);
			return;
		}
	}
}

void FVantorCamera_Lens_AssetToolkit::AskToSaveUnsavedChanges()
{
	if (!Panel || !Panel->HasUnsavedChanges()) return;
	const FText Question = LOCTEXT("UnsavedProfileChanges", "This profile has unsaved changes. Would you like to save them?");
	// No is also the default answer, the one returned when the editor runs unattended and shows no
	// dialog; the edits are then discarded and nothing is written to the asset.
	if (FMessageDialog::Open(EAppMsgType::YesNo, EAppReturnType::No, Question) == EAppReturnType::Yes) Panel->SaveEditedProfile();
	else Panel->DiscardUnsavedChanges();
}

void FVantorCamera_Lens_AssetToolkit::RestoreEquippedProfilesOnCameraActor()
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	AVantorVirtualCameraActor* Actor = Runtime ? Runtime->GetVantorCameraActorReference().Get() : nullptr;
	if (!Actor) return;
	// The order matters: the old lens settings are removed while the actor still holds the lens
	// they came from, and only then is the lens swapped and applied. Each profile is set before
	// its apply call, which takes no profile argument.
	Actor->RemoveCameraLensSettings(true);
	Actor->SetCurrentVantorLensProfile(UVantorLensProfile::GetLensProfileFromID(UVantorFunctions::GetEquippedLens()));
	Actor->ApplyCameraLensSettings();
	Actor->SetCurrentVantorCameraProfile(UVantorCameraProfile::GetCameraProfileFromID(UVantorFunctions::GetEquippedCamera()));
	Actor->ApplyCameraProfileSettings();
}

#undef LOCTEXT_NAMESPACE
