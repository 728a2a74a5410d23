/*
 * Builds the profile editor's panel and carries edits from the details views to the asset and the
 * core. Each profile kind has a working copy, which the views edit in place, and a saved copy,
 * against which changes are measured and to which they are undone. A save puts the working copy
 * into the asset, asks about recordings that use it, and then commits; only a successful commit
 * moves the saved copy forward. The save buttons and the editor's own package saves share these
 * steps, and two flags tell the package handlers which of the two is running.
 */
#include "AssetEditor/SVantorCamera_Lens_AssetPanel.h"

#include "AssetEditor/CameraProfileEquality.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Camera/LensProfileEquality.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "Converters/EquipmentConverters.h"
#include "IDetailsView.h"
#include "IStructureDetailsView.h"
#include "Lenses/VantorLensProfile.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Records/OutputFormatEquality.h"
#include "SResetToDefaultMenu.h"
#include "Styling/AppStyle.h"
#include "UObject/Package.h"
#include "UObject/StructOnScope.h"
#include "VantorFunctions.h"
#include "Vantor/VantorModule.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTab.h"

namespace
{
	constexpr float SaveButtonPadding = 20.0f;

	// Takes a pointer to member so that one helper serves each dropdown of the operator window.
	// Without a behaviour instance, or before that dropdown is built, it does nothing.
	void RefreshOperatorDropdown(TSharedPtr<Quill::Dropdown> FVirtualCameraGUI::*Dropdown)
	{
		FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
		if (Behaviour && (Behaviour->OperatorWindow.*Dropdown)) (Behaviour->OperatorWindow.*Dropdown)->RefreshOptions();
	}

}

void SVantorCamera_Lens_AssetPanel::Construct(const FArguments&, UVantorLensProfile* Lens, UVantorCameraProfile* Camera)
{
	ViewportUpkeepHandle = FVantorModule::OnVantorViewportUpkeep.AddSP(this, &SVantorCamera_Lens_AssetPanel::ApplyViewportColorConfiguration);
	// The trailing bool is bound as the handler's bUnlock argument: true releases the camera once
	// the viewports are gone, false on the next line locks onto it again when one is created.
	ViewportsDestroyedHandle = FVantorRuntimeDelegates::OnAllVantorViewportsDestroyed.AddSP(this, &SVantorCamera_Lens_AssetPanel::LockPreviewViewportToCamera, true);
	ViewportCreatedHandle = FVantorRuntimeDelegates::OnVantorViewportCreated.AddSP(this, &SVantorCamera_Lens_AssetPanel::LockPreviewViewportToCamera, false);
	FramelineNames = {TEXT("None"), TEXT("4:3"), TEXT("14:9"), TEXT("15:9"), TEXT("16:9"), TEXT("1.85:1"), TEXT("2:1"), TEXT("2.39:1")};
	// Runs parallel to FramelineNames, so both lists must change together. Index 0 is "None",
	// whose -1 tells GetFramelineBoxSize to apply no ratio.
	FramelineAspectRatios = {-1.0f, 4.0f / 3.0f, 14.0f / 9.0f, 15.0f / 9.0f, 16.0f / 9.0f, 1.85f, 2.0f, 2.39f};
	bIsLensProfile = Lens != nullptr;
	// Both struct scopes must exist before the first use of LensWorkingCopy or CameraWorkingCopy,
	// which return references into their memory.
	LensSettings = MakeShared<FStructOnScope>(FLensProfileSettings::StaticStruct());
	CameraSettings = MakeShared<FStructOnScope>(FCameraProfileSettings::StaticStruct());
	// The kind that was not opened is filled from the equipped profile, so the panel has a lens
	// and a camera to preview together.
	CameraWorkingCopy() = Camera ? Camera->CameraProfile : UVantorFunctions::GetCamera(UVantorFunctions::GetEquippedCamera());
	LensWorkingCopy() = Lens ? Lens->LensProfile : UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens());
	EditedLens = Lens;
	EditedCamera = Camera;
	// These package events are raised for every package saved, so the handlers filter by the
	// edited asset's package.
	UPackage::PreSavePackageWithContextEvent.AddSP(this, &SVantorCamera_Lens_AssetPanel::HandlePackagePreSave);
	UPackage::PackageSavedWithContextEvent.AddSP(this, &SVantorCamera_Lens_AssetPanel::HandlePackageSaved);
	SavedLensSettings = Lens ? Lens->LensProfile : FLensProfileSettings();
	SavedCameraSettings = Camera ? Camera->CameraProfile : FCameraProfileSettings();
	// Read at opening, so that a discard before the first save can restore the mark the package
	// came with.
	RememberPackageDirtyMark();

	// Each view is built on the same struct scope as its working copy, so a value typed into it is
	// in the working copy before the change delegate runs. Only the opened kind is editable.
	LensDetailsView = MakeDetailsView(LensSettings, bIsLensProfile);
	CameraDetailsView = MakeDetailsView(CameraSettings, !bIsLensProfile);
	// The views live and die with the panel.
	CameraDetailsView->GetOnFinishedChangingPropertiesDelegate().AddLambda([this](const FPropertyChangedEvent&) { ApplyCameraPreview(); });
	LensDetailsView->GetOnFinishedChangingPropertiesDelegate().AddSP(this, &SVantorCamera_Lens_AssetPanel::HandleLensPropertiesChanged);

	// Needs the working copies filled, and sets the format index that the dropdown built below
	// reads.
	ApplyInitialPreview();

	ChildSlot
	[
		SNew(Quill::Row)
		+ Quill::Row::FillSlot().FillWidth(0.75f).VAlign(VAlign_Fill)
		[
			MakePreviewArea()
		]
		+ Quill::Row::FillSlot().FillWidth(0.25f).VAlign(VAlign_Fill)
		[
			SNew(SScrollBox)
			+ SScrollBox::Slot()
			[
				SNew(Quill::Section)
				+ Quill::Section::Slot()[MakePreviewSettingsSection()]
				+ Quill::Section::Slot()[MakeLensSection()]
				+ Quill::Section::Slot()[MakeCameraSection()]
			]
		]
	];
}

// The events outlive the panel, so its bindings are taken off before the preview viewport they act
// on is released.
SVantorCamera_Lens_AssetPanel::~SVantorCamera_Lens_AssetPanel()
{
	UPackage::PreSavePackageWithContextEvent.RemoveAll(this);
	UPackage::PackageSavedWithContextEvent.RemoveAll(this);
	FVantorModule::OnVantorViewportUpkeep.Remove(ViewportUpkeepHandle);
	FVantorRuntimeDelegates::OnAllVantorViewportsDestroyed.Remove(ViewportsDestroyedHandle);
	FVantorRuntimeDelegates::OnVantorViewportCreated.Remove(ViewportCreatedHandle);
	ReleasePreviewViewport();
}

// The cast holds because Construct makes this scope from FLensProfileSettings' own struct. The
// method is const yet returns a writable reference, since the memory belongs to the scope and not
// to the panel object.
FLensProfileSettings& SVantorCamera_Lens_AssetPanel::LensWorkingCopy() const
{
	return *reinterpret_cast<FLensProfileSettings*>(LensSettings->GetStructMemory());
}

FCameraProfileSettings& SVantorCamera_Lens_AssetPanel::CameraWorkingCopy() const
{
	return *reinterpret_cast<FCameraProfileSettings*>(CameraSettings->GetStructMemory());
}

// Editability is captured by value, so it is fixed for the life of the view. The struct scope is
// shared with the view, not copied.
TSharedRef<IStructureDetailsView> SVantorCamera_Lens_AssetPanel::MakeDetailsView(const TSharedPtr<FStructOnScope>& Settings, bool bEditable)
{
	FDetailsViewArgs ViewArgs;
	ViewArgs.NameAreaSettings = FDetailsViewArgs::HideNameArea;
	ViewArgs.ColumnWidth = 0.4f;
	ViewArgs.bAllowSearch = false;
	FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	const TSharedRef<IStructureDetailsView> View = PropertyEditor.CreateStructureDetailView(ViewArgs, FStructureDetailsViewArgs(), Settings, FText::GetEmpty());
	View->GetDetailsView()->SetIsPropertyEditingEnabledDelegate(FIsPropertyEditingEnabled::CreateLambda([bEditable] { return bEditable; }));
	return View;
}

TSharedRef<SWidget> SVantorCamera_Lens_AssetPanel::MakeLensSection()
{
	// The tab only switches the working copy's advanced flag; the view's edit conditions pick the rows.
	return SNew(Quill::Section).Title(TEXT("Lens Profile Settings"))
		+ Quill::Section::Slot()
		[
			SNew(Quill::Tab)
			.TabNames(TArray<FString>{TEXT("Basic"), TEXT("Advanced")})
			.TabContents(TArray<TArray<TSharedRef<SWidget>>>{{}, {}})
			.ActiveIndex_Lambda([this] { return LensWorkingCopy().bUseAdvanced ? 1 : 0; })
			.OnTabChanged(Quill::Tab::FOnTabChanged::CreateSP(this, &SVantorCamera_Lens_AssetPanel::HandleAdvancedTabChanged))
		]
		+ Quill::Section::Slot()
		[
			SNew(Quill::Row)
			+ Quill::Row::FillSlot()[LensDetailsView->GetWidget().ToSharedRef()]
			+ Quill::Row::RightSlot().VAlign(VAlign_Top)
			[
				SNew(SResetToDefaultMenu)
				.DiffersFromDefault_Lambda([this] { return !LensProfileSettingsEqual(LensWorkingCopy(), SavedLensSettings); })
				.OnResetToDefault_Lambda([this] {
					// Assigning the struct raises no change event from the details view, so the
					// preview is refreshed by hand.
					LensWorkingCopy() = SavedLensSettings;
					ApplyLensPreview();
				})
			]
		]
		+ Quill::Section::Slot().Padding(0.0f, SaveButtonPadding)
		[
			SNew(Quill::Button)
			.Text(TEXT("Save Lens Profile"))
			.ToolTip(TEXT("Save the lens settings to the lens profile"))
			.Visibility(bIsLensProfile ? EVisibility::Visible : EVisibility::Collapsed)
			.OnClicked_Lambda([this] { SaveLensProfile(); })
		];
}

TSharedRef<SWidget> SVantorCamera_Lens_AssetPanel::MakeCameraSection()
{
	return SNew(Quill::Section).Title(TEXT("Camera Profile Settings"))
		+ Quill::Section::Slot()
		[
			SNew(Quill::Row)
			+ Quill::Row::FillSlot()[CameraDetailsView->GetWidget().ToSharedRef()]
			+ Quill::Row::RightSlot().VAlign(VAlign_Top)
			[
				SNew(SResetToDefaultMenu)
				.DiffersFromDefault_Lambda([this] { return !CameraProfileSettingsEqual(CameraWorkingCopy(), SavedCameraSettings); })
				.OnResetToDefault_Lambda([this] {
					// As in the lens section, the preview has to be called here, because the
					// assignment bypasses the view's change delegate.
					CameraWorkingCopy() = SavedCameraSettings;
					ApplyCameraPreview();
				})
			]
		]
		+ Quill::Section::Slot().Padding(0.0f, SaveButtonPadding)
		[
			SNew(Quill::Button)
			.Text(TEXT("Save Camera Profile"))
			.ToolTip(TEXT("Save the camera profile settings to the Camera profile"))
			.Visibility(bIsLensProfile ? EVisibility::Collapsed : EVisibility::Visible)
			.OnClicked_Lambda([this] { SaveCameraProfile(); })
		];
}

// The preview goes first, so the question about texture storage comes after the new value is on
// the camera.
void SVantorCamera_Lens_AssetPanel::HandleLensPropertiesChanged(const FPropertyChangedEvent& Event)
{
	ApplyLensPreview();
	CheckSTMapCompression(Event.GetPropertyName().ToString());
}

// Tab 0 is Basic and tab 1 Advanced. The flag exists on the profile and again on its distortion
// model, and both are set so that the two never disagree after a switch.
void SVantorCamera_Lens_AssetPanel::HandleAdvancedTabChanged(int32 TabIndex)
{
	LensWorkingCopy().bUseAdvanced = TabIndex != 0;
	LensWorkingCopy().DistortionModel.bUseAdvanced = TabIndex != 0;
	ApplyLensPreview();
}

// Does nothing when the asset is gone, and stops before the commit when the user backs out at the
// recording prompt.
void SVantorCamera_Lens_AssetPanel::SaveLensProfile()
{
	if (EditedLens && PutLensWorkingCopyIntoAsset()) CommitLensProfile(true);
}

void SVantorCamera_Lens_AssetPanel::SaveCameraProfile()
{
	if (EditedCamera && PutCameraWorkingCopyIntoAsset()) CommitCameraProfile(true);
}

// The asset takes the edits before the prompt. If the prompt returns true, both the working copy
// and the asset go back to the saved values, the preview follows, and the caller must not commit.
// The caller must have checked that EditedLens is still valid.
bool SVantorCamera_Lens_AssetPanel::PutLensWorkingCopyIntoAsset()
{
	EditedLens->LensProfile = LensWorkingCopy();
	// Asked here, so that a refused save means a file that could not be written.
	if (!UVantorLensProfile::PromptUsedWithinRecording(FAssetData(EditedLens.Get()))) return true;
	LensWorkingCopy() = SavedLensSettings;
	EditedLens->LensProfile = SavedLensSettings;
	ApplyLensPreview();
	return false;
}

// The camera counterpart of PutLensWorkingCopyIntoAsset, with the same contract: true means the
// asset holds the edits, false means they were dropped everywhere.
bool SVantorCamera_Lens_AssetPanel::PutCameraWorkingCopyIntoAsset()
{
	EditedCamera->CameraProfile = CameraWorkingCopy();
	if (!EditedCamera->PromptUsedWithinRecording(FAssetData(EditedCamera.Get()))) return true;
	CameraWorkingCopy() = SavedCameraSettings;
	EditedCamera->CameraProfile = SavedCameraSettings;
	ApplyCameraPreview();
	return false;
}

void SVantorCamera_Lens_AssetPanel::CommitLensProfile(bool bSavePackage)
{
	// Save can write the package, which raises the pre-save event while this call is still
	// running. The flag makes HandlePackagePreSave leave that write alone, so the user is not
	// prompted a second time.
	bCommittingEdits = true;
	const bool bSaved = EditedLens->Save(false, bSavePackage);
	bCommittingEdits = false;
	// Not written: the edits stay in the working copy and the package stays dirty.
	if (!bSaved) return;
	// The distortion model's flag is aligned before the copies are taken, so the working and saved
	// copies start out equal and HasUnsavedChanges turns false.
	EditedLens->LensProfile.DistortionModel.bUseAdvanced = EditedLens->LensProfile.bUseAdvanced;
	LensWorkingCopy() = EditedLens->LensProfile;
	SavedLensSettings = EditedLens->LensProfile;
	// The file now holds the edits, so a later discard returns the package to clean.
	bPackageDirtyWhenSaved = false;
	RefreshOperatorDropdown(&FVirtualCameraGUI::LensDropdown);
}

void SVantorCamera_Lens_AssetPanel::CommitCameraProfile(bool bSavePackage)
{
	bCommittingEdits = true;
	const bool bSaved = EditedCamera->Save(false, bSavePackage);
	bCommittingEdits = false;
	if (!bSaved) return;
	// Read back from the asset, so any value that Save adjusted also reaches the details view and
	// the saved copy.
	CameraWorkingCopy() = EditedCamera->CameraProfile;
	SavedCameraSettings = EditedCamera->CameraProfile;
	bPackageDirtyWhenSaved = false;
	RefreshOperatorDropdown(&FVirtualCameraGUI::CameraDropdown);
	// Formats are part of the camera profile, so their dropdown is refreshed along with the
	// camera's.
	RefreshOperatorDropdown(&FVirtualCameraGUI::FormatDropdown);
}

// At most one weak pointer is expected to be set, and the lens is tried first. Once the asset is
// gone the answer is false for every package.
bool SVantorCamera_Lens_AssetPanel::IsEditedProfileIn(const UPackage* Package) const
{
	const UObject* Edited = EditedLens ? static_cast<const UObject*>(EditedLens.Get()) : EditedCamera.Get();
	return Edited && Edited->GetOutermost() == Package;
}

void SVantorCamera_Lens_AssetPanel::HandlePackagePreSave(UPackage* Package, FObjectPreSaveContext Context)
{
	// Only the edited asset's own package takes its working copy.
	if (!IsEditedProfileIn(Package)) return;
	// Cleared at each save of this package. A write that fails raises no saved event and would
	// leave the flag set, and a later cook of the same package would then be taken for a write
	// that carries edits.
	bWriteCarriesEdits = false;
	// A procedural save (a cook) carries no edits of the user's; the panel's own save commits
	// them after its write.
	if (Context.IsProceduralSave() || bCommittingEdits) return;
	// The file is to hold what the core takes once it is written.
	if (EditedLens)
	{
		// A refusal does not stop the editor's save: the file is written with the saved values,
		// and with the flag still false nothing is committed afterwards.
		if (!PutLensWorkingCopyIntoAsset()) return;
		EditedLens->PrepareForSave();
	}
	else
	{
		if (!PutCameraWorkingCopyIntoAsset()) return;
		EditedCamera->PrepareForSave();
	}
	bWriteCarriesEdits = true;
}

void SVantorCamera_Lens_AssetPanel::HandlePackageSaved(const FString&, UPackage* Package, FObjectPostSaveContext)
{
	// Heard only of a written file: a failed write leaves the edits unsaved and the core as it was.
	if (!bWriteCarriesEdits || !IsEditedProfileIn(Package)) return;
	bWriteCarriesEdits = false;
	// Passes false because the file has just been written; saving the package again from its own
	// saved event would be redundant.
	if (EditedLens) CommitLensProfile(false);
	else CommitCameraProfile(false);
}

// Compares the panel's own two copies, chosen by the kind opened, so it needs no access to the
// asset.
bool SVantorCamera_Lens_AssetPanel::HasUnsavedChanges() const
{
	return bIsLensProfile ? !LensProfileSettingsEqual(LensWorkingCopy(), SavedLensSettings) : !CameraProfileSettingsEqual(CameraWorkingCopy(), SavedCameraSettings);
}

void SVantorCamera_Lens_AssetPanel::SaveEditedProfile()
{
	if (bIsLensProfile) SaveLensProfile();
	else SaveCameraProfile();
}

// The asset is restored as well as the working copy, because a save whose write failed leaves the
// edits in it. For example, a package that was clean at opening and turned dirty by one edit
// becomes clean again, while one already dirty stays dirty. If the asset is gone nothing is
// changed.
void SVantorCamera_Lens_AssetPanel::DiscardUnsavedChanges()
{
	UObject* Edited = EditedLens ? static_cast<UObject*>(EditedLens.Get()) : EditedCamera.Get();
	if (!Edited) return;
	if (EditedLens)
	{
		LensWorkingCopy() = SavedLensSettings;
		EditedLens->LensProfile = SavedLensSettings;
	}
	else
	{
		CameraWorkingCopy() = SavedCameraSettings;
		EditedCamera->CameraProfile = SavedCameraSettings;
	}
	Edited->GetOutermost()->SetDirtyFlag(bPackageDirtyWhenSaved);
}

// Without an edited asset the mark is false.
void SVantorCamera_Lens_AssetPanel::RememberPackageDirtyMark()
{
	const UObject* Edited = EditedLens ? static_cast<const UObject*>(EditedLens.Get()) : EditedCamera.Get();
	bPackageDirtyWhenSaved = Edited && Edited->GetOutermost()->IsDirty();
}
