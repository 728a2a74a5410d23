// The setup window's "Vantor Application Settings" section.
#include "Windows/SetupWindow.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "Color/VantorOCIOConfig.h"
#include "Options/VantorOptionTables.h"
#include "VantorFunctions.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillToggle.h"
#include "Windows/SettingsRecordChange.h"

namespace
{
	// Shows the application-wide choices as rows that read the core when polled and write back on
	// a pick. Most modes are stored by casting the row's index to its enum, the output colour
	// space is matched by name, and the two toggles each change one field of the shared HUD
	// record. Two choices reach further: a new colour space is applied to the viewports and may
	// rebuild Simulcam, and switching on Take Recorder sync sets the pre-roll to zero. The first
	// three dropdowns lock while a sequence is under review.
	bool IsNotReviewing() { return !UVantorFunctions::IsReviewingSequence(); }

	template <typename ChangeType>
	void ChangeHUDSettings(ChangeType Change)
	{
		// Both toggles live in this one record, so it is read afresh for each edit; switching the
		// sync toggle leaves the viewport override as it was stored.
		ChangeSettingsRecord(&UVantorFunctions::GetHUDSettings, &UVantorFunctions::SetHUDSettings, Change);
	}
}

// Where an index is cast to an enum and back, the option table must list its entries in enum order
// starting at 0. The colour space names are handed over when the section is built, while the index
// getter and the pick handler ask for the list again, so its order must hold in between.
TSharedRef<SWidget> FSetupWindow::MakeApplicationSettingsSection()
{
	return SNew(Quill::Section).Title(TEXT("Vantor Application Settings"))
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Camera Mode"))
			.ToolTip(TEXT("Specify the camera mode."))
			.Options(ApplicationModeOptions)
			.SelectedIndex_Lambda([]() { return int32(UVantorFunctions::GetApplicationMode()); })
			.IsEnabled_Lambda([]() { return IsNotReviewing(); })
			.OnSelectionChanged_Lambda([](int32 Index) { FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode(Index)); })]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Exposure Mode"))
			.ToolTip(TEXT("Specify how we to handle exposure settings."))
			.Options(ExposureModeOptions)
			.SelectedIndex_Lambda([]() { return int32(UVantorFunctions::GetExposureMode()); })
			.IsEnabled_Lambda([]() { return IsNotReviewing(); })
			.OnSelectionChanged_Lambda([](int32 Index) { UVantorFunctions::SetExposureMode(EUExposureMode(Index)); })]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Output Color Space"))
			.ToolTip(TEXT("Specify the output color space"))
			.Options(VantorOCIOConfig::Get().GetOutputColorSpaceDisplayNames())
			.SelectedIndex_Lambda([this]() { return GetOutputColorSpaceIndex(); })
			.IsEnabled_Lambda([]() { return IsNotReviewing(); })
			.OnSelectionChanged_Raw(this, &FSetupWindow::OnOutputColorSpaceSelected)]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			.Visibility_Lambda([]()
			{
				// Collapsed, unlike Hidden, gives up the row's space, so the section closes up
				// when takes are recorded as animation sequences.
				return UVantorFunctions::GetVideoRecordingSettings().Type != ERecordingType::ANIMATION_SEQUENCE ? EVisibility::Visible : EVisibility::Collapsed;
			})
			+ Quill::Row::FillSlot().FillWidth(0.75f).Padding(0.0f)[SNew(Quill::Dropdown)
				.Label(TEXT("Project Timebase"))
				.ToolTip(TEXT("Specify how we to handle the Project Timebase."))
				.Options(ProjectTimebaseOptions)
				.SelectedIndex_Lambda([]() { return int32(UVantorFunctions::GetProjectTimebase()); })
				.OnSelectionChanged_Lambda([](int32 Index) { UVantorFunctions::SetProjectTimebase(EUProjectTimebase(Index), false); })]]
		+ Quill::Section::Slot()[SNew(Quill::Toggle)
			.Label(TEXT("Override Viewport\nfrom Metadata"))
			.ToolTip(TEXT("Whether to override the viewport from any valid Vantor Metadata tracks, Do not use values from the Vantor GUI (Master Sequence/Review etc.)"))
			.IsChecked_Lambda([]() { return UVantorFunctions::GetHUDSettings().bOverrideVantorViewport; })
			.OnToggled_Raw(this, &FSetupWindow::OnOverrideViewportChanged)]
		+ Quill::Section::Slot()[SNew(Quill::Toggle)
			.Label(TEXT("Sync With \nTake Recorder"))
			.ToolTip(TEXT("Take recorder will start and stop Vantor recording"))
			.IsChecked_Lambda([]() { return UVantorFunctions::GetHUDSettings().bSyncWithTakeRecorder; })
			.OnToggled_Raw(this, &FSetupWindow::OnSyncWithTakeRecorderChanged)];
}

// Finds the row by name, since the core stores a name and not an index. A stored name the list
// does not hold shows as entry 0, but the stored value is left alone until the user picks.
int32 FSetupWindow::GetOutputColorSpaceIndex() const
{
	FColorProfileSettings Stored;
	UVantorFunctions::GetOutputColorSpace(Stored);
	const TArray<FString>& Names = VantorOCIOConfig::Get().GetOutputColorSpaceDisplayNames();
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		// Case is ignored, so a stored "rec709" would find a listed "Rec709".
		if (Names[Index].Equals(Stored.ColorSpaceName, ESearchCase::IgnoreCase)) return Index;
	}
	return 0;
}

void FSetupWindow::OnOutputColorSpaceSelected(int32 Index)
{
	// A pick the list does not hold (-1) names no colour space.
	const TArray<FString>& Names = VantorOCIOConfig::Get().GetOutputColorSpaceDisplayNames();
	if (!Names.IsValidIndex(Index)) return;
	// Starts from a default record and not the stored one, so only the name carries the choice and
	// the other fields take their defaults.
	FColorProfileSettings Chosen;
	Chosen.ColorSpaceName = Names[Index];
	UVantorFunctions::SetOutputColorSpace(Chosen);
	// This call takes no argument, so the new choice has to be stored before it runs.
	ApplyOutputColorSpaceToViewports();
	FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
	// Being in Simulcam mode does not mean it has been set up, so both are tested; otherwise a
	// colour pick would start a setup nobody asked for.
	if (UVantorFunctions::GetApplicationMode() == EUApplicationMode::Simulcam && Simulcam.IsSimulcamSetUp())
	{
		// Teardown comes first so that Setup builds everything anew after the colour space has
		// changed.
		Simulcam.Teardown();
		Simulcam.Setup();
	}
}

void FSetupWindow::OnOverrideViewportChanged(bool bValue)
{
	ChangeHUDSettings([bValue](FVantorHUDSettings& Settings) { Settings.bOverrideVantorViewport = bValue; });
}

void FSetupWindow::OnSyncWithTakeRecorderChanged(bool bValue)
{
	ChangeHUDSettings([bValue](FVantorHUDSettings& Settings) { Settings.bSyncWithTakeRecorder = bValue; });
	// Switching the sync off ends here: the pre-roll is not restored. A pre-roll of 3 seconds
	// becomes 0 when sync goes on and is still 0 after it goes off.
	if (!bValue) return;
	// The whole record is read first so that storing it changes nothing but the pre-roll.
	FRecordingSettings Recording = UVantorFunctions::GetRecordingSettings();
	Recording.PreRollSeconds = 0.0f;
	UVantorFunctions::SetRecordingSettings(Recording, false);
}
