// The operator window's "Camera Settings" section: the camera, format and lens rows, then the
// exposure and lens value fields and the focus controls.
#include "Windows/VirtualCameraGUI.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "Editor.h"
#include "Lenses/VantorLensProfile.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "VantorFunctions.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillToggle.h"

namespace
{
	// The profile names, each made unique within the list by a "_<n>" suffix, then the add entry.
	template <typename NameAtType>
	TArray<FString> UniqueNamesThenAdd(int32 (*Count)(), NameAtType NameAt, const TCHAR* AddEntry)
	{
		// Options are added in index order, one for each profile, so an option's position is also
		// the profile's index in the core's list. The selection handlers depend on that.
		TArray<FString> Options;
		for (int32 Index = 0; Index < Count(); ++Index)
		{
			const FString Name = NameAt(Index);
			FString Candidate = Name;
			// The suffix counts up until the name is free: "A", "A", "A" becomes "A", "A_1",
			// "A_2". If the list already holds "A" and "A_1", another "A" becomes "A_2". FString
			// equality ignores case, so "a" after "A" also gets a suffix.
			for (int32 Suffix = 1; Options.Contains(Candidate); ++Suffix) Candidate = Name + TEXT("_") + FString::FromInt(Suffix);
			Options.Add(Candidate);
		}
		// The add entry must stay last, because the selection handlers recognise it by its
		// position and not by its text.
		Options.Add(AddEntry);
		return Options;
	}

	// The position of the profile in a list; -1 when it is not there.
	int32 PositionOf(const FVantorAssetIdentifier& Wanted, int32 (*Count)(), FVantorAssetIdentifier (*IdAt)(int32))
	{
		// A plain search by ID. Names cannot be used for this, since two profiles may share one
		// and the list shows a changed name for the second.
		for (int32 Index = 0; Index < Count(); ++Index)
		{
			if (UVantorFunctions::EqualEqual_VantorAssetIdentifierType(IdAt(Index), Wanted)) return Index;
		}
		// The creation handlers test for this value and keep the index they were given.
		return -1;
	}

	// Both parts are needed: an asset path and a zero number. An identifier with a path but number
	// 7 is refused, as is one with number 0 and an empty path. The edit buttons and their tooltips
	// rest on this test.
	bool IsProjectAsset(const FVantorAssetIdentifier& Profile) { return !Profile.AssetPath.IsEmpty() && Profile.Identifier.Identifier == 0; }

	void OpenAssetEditor(UObject* Asset)
	{
		// A profile that could not be resolved arrives as null. That case and a missing editor
		// both give a null subsystem, and the click does nothing.
		UAssetEditorSubsystem* AssetEditors = Asset && GEditor ? GEditor->GetEditorSubsystem<UAssetEditorSubsystem>() : nullptr;
		if (AssetEditors) AssetEditors->OpenEditorForAsset(Asset, EToolkitMode::Standalone, TSharedPtr<IToolkitHost>());
	}

	// The filmback flag counts only when the lens also uses its advanced settings. While both are
	// set, the format dropdown is locked and its tooltip gives the reason.
	bool LensSuppliesFilmback()
	{
		const FLensProfileSettings Lens = UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens());
		return Lens.bUseAdvanced && Lens.bUseLensFilmback;
	}
}

TSharedRef<SWidget> FVirtualCameraGUI::MakeCameraSettingsSection()
{
	// The three dropdowns are kept in members because the selection handlers use them later, to
	// count options and to refresh the format list. They hold a raw pointer to this object, which
	// must outlive them.
	SAssignNew(CameraDropdown, Quill::Dropdown)
		.Label(TEXT("Camera"))
		.InvalidSelectionText(FText::FromString(TEXT("Invalid Camera")))
		.HighlightLastOption(true)
		.Options_Lambda([this]() { return GetCameraOptions(); })
		.SelectedIndex_Lambda([this]() { return GetSelectedCameraIndex(); })
		.IsEnabled_Lambda([]() { return IsEquipmentEnabled(); })
		.ToolTip_Lambda([]() { return MetadataDriveToolTip(TEXT("Select a camera")); })
		.OnSelectionChanged_Raw(this, &FVirtualCameraGUI::OnCameraSelected);
	// The format list has no add entry, so its last option is an ordinary format and is not
	// highlighted.
	SAssignNew(FormatDropdown, Quill::Dropdown)
		.Label(TEXT("Format"))
		.InvalidSelectionText(FText::FromString(TEXT("Invalid Format")))
		.HighlightLastOption(false)
		.Options_Lambda([this]() { return GetFormatOptions(); })
		.SelectedIndex_Lambda([this]() { return GetSelectedFormatIndex(); })
		.IsEnabled_Lambda([this]() { return IsFormatSelectionEnabled(); })
		.ToolTip_Lambda([this]() { return GetFormatToolTip(); })
		.OnSelectionChanged_Raw(this, &FVirtualCameraGUI::OnFormatSelected);
	SAssignNew(LensDropdown, Quill::Dropdown)
		.Label(TEXT("Lens"))
		.InvalidSelectionText(FText::FromString(TEXT("Invalid Lens")))
		.HighlightLastOption(true)
		.Options_Lambda([this]() { return GetLensOptions(); })
		.SelectedIndex_Lambda([this]() { return GetSelectedLensIndex(); })
		.IsEnabled_Lambda([]() { return IsEquipmentEnabled(); })
		.ToolTip_Lambda([]() { return MetadataDriveToolTip(TEXT("Select a lens")); })
		.OnSelectionChanged_Raw(this, &FVirtualCameraGUI::OnLensSelected);

	// The toggle serves as a push button: no checked state is bound and the handler ignores the
	// new value, so a click in either direction opens the profile's editor.
	const TSharedRef<SWidget> CameraEdit = SNew(Quill::Toggle)
		.Icon(TEXT("Quill.Edit"))
		.IsEnabled_Lambda([]() { return IsEquippedCameraEditable(); })
		.ToolTip_Lambda([]() { return GetEditCameraToolTip(); })
		.OnToggled_Lambda([](bool) { OpenAssetEditor(UVantorCameraProfile::GetCameraFromID(UVantorFunctions::GetEquippedCamera())); });
	const TSharedRef<SWidget> LensEdit = SNew(Quill::Toggle)
		.Icon(TEXT("Quill.Edit"))
		.IsEnabled_Lambda([]() { return IsEquippedLensEditable(); })
		.ToolTip_Lambda([]() { return GetEditLensToolTip(); })
		.OnToggled_Lambda([](bool) { OpenAssetEditor(UVantorLensProfile::GetLensFromID(UVantorFunctions::GetEquippedLens())); });

	// ToSharedRef requires a valid pointer, so the dropdowns above must be assigned before the
	// section is put together.
	return SNew(Quill::Section).Title(TEXT("Camera Settings"))
		+ Quill::Section::Slot()[SNew(Quill::Row) + Quill::Row::FillSlot()[CameraDropdown.ToSharedRef()] + Quill::Row::RightSlot()[CameraEdit]]
		+ Quill::Section::Slot()[SNew(Quill::Row) + Quill::Row::FillSlot()[FormatDropdown.ToSharedRef()]]
		+ Quill::Section::Slot()[MakeISOField()]
		+ Quill::Section::Slot()[MakeShutterAngleField()]
		+ Quill::Section::Slot()[MakeNDFilterField()]
		+ Quill::Section::Slot()[SNew(Quill::Row) + Quill::Row::FillSlot()[LensDropdown.ToSharedRef()] + Quill::Row::RightSlot()[LensEdit]]
		+ Quill::Section::Slot()[MakeLensValueRow()]
		+ Quill::Section::Slot()[MakeFocusMethodRow()]
		+ Quill::Section::Slot()[MakeFocusDistanceRow()]
		+ Quill::Section::Slot()[MakeFocusTargetChooser()];
}

TArray<FString> FVirtualCameraGUI::GetCameraOptions() const
{
	return UniqueNamesThenAdd(
		&UVantorFunctions::GetNumCameras, [](int32 Index) { return UVantorFunctions::GetCamera(UVantorFunctions::GetCameraIDByIndex(Index)).Name; },
		TEXT("+ Add Camera Profile"));
}

TArray<FString> FVirtualCameraGUI::GetLensOptions() const
{
	return UniqueNamesThenAdd(
		&UVantorFunctions::GetNumLenses, [](int32 Index) { return UVantorFunctions::GetLens(UVantorFunctions::GetLensIDByIndex(Index)).Name; },
		TEXT("+ Add Lens Profile"));
}

// Format names are not made unique, so two equal names appear twice. The handler works by position
// and can still tell them apart.
TArray<FString> FVirtualCameraGUI::GetFormatOptions() const
{
	const FVantorAssetIdentifier Camera = UVantorFunctions::GetEquippedCamera();
	TArray<FString> Options;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumFormatsOfCamera(Camera); ++Index)
	{
		Options.Add(UVantorFunctions::GetFormat(UVantorFunctions::GetFormatIDByIndexOfCamera(Camera, Index)).Name);
	}
	return Options;
}

int32 FVirtualCameraGUI::GetSelectedCameraIndex() const
{
	return PositionOf(UVantorFunctions::GetEquippedCamera(), &UVantorFunctions::GetNumCameras, &UVantorFunctions::GetCameraIDByIndex);
}

int32 FVirtualCameraGUI::GetSelectedLensIndex() const
{
	return PositionOf(UVantorFunctions::GetEquippedLens(), &UVantorFunctions::GetNumLenses, &UVantorFunctions::GetLensIDByIndex);
}

// Only the format's number is compared, and only within the equipped camera's formats. An equipped
// format that this camera does not list gives -1.
int32 FVirtualCameraGUI::GetSelectedFormatIndex() const
{
	const FVantorAssetIdentifier Camera = UVantorFunctions::GetEquippedCamera();
	const uint32 Equipped = UVantorFunctions::GetEquippedFormat().Identifier;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumFormatsOfCamera(Camera); ++Index)
	{
		if (UVantorFunctions::GetFormatIDByIndexOfCamera(Camera, Index).Identifier == Equipped) return Index;
	}
	return -1;
}

// Handles both a profile choice and the add entry. In the second case the new profile is created
// first, then equipped by the same steps as an existing one.
void FVirtualCameraGUI::OnCameraSelected(int32 Index)
{
	// The option count includes the add entry. With three cameras there are four options, so index
	// 3 meets 3 >= 4 - 1 and creates a profile, while index 2 equips the third camera.
	if (CameraDropdown && Index >= CameraDropdown->GetNumOptions() - 1)
	{
		FCameraProfileSettings Settings;
		Settings.Name = TEXT("Unnamed Camera");
		Settings.SerialNumber = TEXT("N/A");
		const UVantorCameraProfile* Created =
			CreateCameraProfileAsset(Settings, TEXT("NewVantorCameraProfile"), TEXT("/Game/Vantor/CameraProfiles"), /*bResetFormatIds*/ true, /*bInteractive*/ true);
		// Without a new asset the handler leaves before any setter, so the equipped camera and
		// format stay as they were.
		if (!Created) return;
		// The new profile's place in the core's list need not be that of the add entry, so it is
		// looked up by its ID.
		const int32 Position = PositionOf(Created->ID, &UVantorFunctions::GetNumCameras, &UVantorFunctions::GetCameraIDByIndex);
		if (Position >= 0) Index = Position;
	}
	const FVantorAssetIdentifier Camera = UVantorFunctions::GetCameraIDByIndex(Index);
	UVantorFunctions::SetEquippedCamera(Camera);
	// Formats belong to a camera, so the previous choice cannot be carried over, and the new
	// camera starts with its first format.
	UVantorFunctions::SetEquippedFormat(UVantorFunctions::GetFormatIDByIndexOfCamera(Camera, 0));
	// GetFormatOptions reads the equipped camera, so the refresh has to come after
	// SetEquippedCamera. Done earlier, it would rebuild the list from the old camera.
	if (FormatDropdown) FormatDropdown->RefreshOptions();
	if (UVantorFunctions::GetApplicationMode() == EUApplicationMode::Simulcam) FSimulcamSetup::Get().UpdateColorConversion();
}

// The index counts within the equipped camera's formats, the same list that GetFormatOptions
// fills. Every option is a real format, so no creation case is needed.
void FVirtualCameraGUI::OnFormatSelected(int32 Index)
{
	UVantorFunctions::SetEquippedFormat(UVantorFunctions::GetFormatIDByIndexOfCamera(UVantorFunctions::GetEquippedCamera(), Index));
}

void FVirtualCameraGUI::OnLensSelected(int32 Index)
{
	// As with cameras, the last option creates a profile. With two lenses there are three options,
	// and index 2 is the add entry.
	if (LensDropdown && Index >= LensDropdown->GetNumOptions() - 1)
	{
		const UVantorLensProfile* Created =
			CreateLensProfileAsset(FLensProfileSettings(), TEXT("NewVantorLensProfile"), TEXT("/Game/Vantor/LensProfiles"), /*bInteractive*/ true);
		if (!Created) return;
		const int32 Position = PositionOf(Created->ID, &UVantorFunctions::GetNumLenses, &UVantorFunctions::GetLensIDByIndex);
		if (Position >= 0) Index = Position;
	}
	// Changing the lens needs no refresh here: the value fields fetch the limits of the equipped
	// lens each time they are evaluated.
	UVantorFunctions::SetEquippedLens(UVantorFunctions::GetLensIDByIndex(Index));
}

FString FVirtualCameraGUI::GetFormatToolTip() const
{
	// The lens's own filmback is reported ahead of a metadata drive, so when both lock the
	// dropdown the tooltip names the lens.
	if (LensSuppliesFilmback()) return TEXT("Select a format (Disabled whilst evaluating FxFy)");
	return MetadataDriveToolTip(TEXT("Select a format"));
}

bool FVirtualCameraGUI::IsFormatSelectionEnabled() const { return IsEquipmentEnabled() && !LensSuppliesFilmback(); }

bool FVirtualCameraGUI::IsEquipmentEnabled()
{
	// The common lock for the camera and lens dropdowns and for ISO, shutter angle and ND filter.
	// The format dropdown adds the filmback rule to it.
	return !UVantorFunctions::IsRecording() && !IsMetadataDriveActive() && !UVantorFunctions::IsAdditiveRecordingMode();
}

bool FVirtualCameraGUI::IsEquippedCameraEditable() { return IsProjectAsset(UVantorFunctions::GetEquippedCamera()); }

bool FVirtualCameraGUI::IsEquippedLensEditable() { return IsProjectAsset(UVantorFunctions::GetEquippedLens()); }

FString FVirtualCameraGUI::GetEditCameraToolTip()
{
	// The text uses the same test that enables the button, so the two cannot disagree.
	return IsEquippedCameraEditable() ? TEXT("Open the editor for the selected Camera Profile") : TEXT("Cannot modify built-in Camera Profile");
}

FString FVirtualCameraGUI::GetEditLensToolTip()
{
	return IsEquippedLensEditable() ? TEXT("Open the editor for the selected Lens Profile") : TEXT("Cannot modify built-in Lens Profile");
}
