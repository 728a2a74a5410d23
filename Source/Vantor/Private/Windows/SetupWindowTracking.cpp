// The setup window's "General Tracking" section and its Live Link page.
#include "Windows/SetupWindow.h"

#include "LiveLink/LiveLinkTracking.h"
#include "Math/UnitConversion.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/NumericUnitTypeInterface.inl"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillToggle.h"
#include "Windows/TrackingConnectButton.h"

namespace
{
	// Index i shows mode i + 1.
	const TArray<FString> TrackingSourceOptions = {
		TEXT("ARKit (Companion App)"), TEXT("Vive Tracker"), TEXT("Optitrack"), TEXT("LiveLink"), TEXT("Vicon"), TEXT("Custom")};

	// Looked up on each use and not stored, so the runtime behaviour must exist whenever one of
	// this page's lambdas runs.
	FLiveLinkTracking& LiveLink() { return FVantorRuntimeBehaviour::GetInstance()->LiveLinkTracking; }

	// The chosen subject's camera role, and the lens override only where that role allows it.
	void StoreWithSubject(FLiveLinkTrackingSettings Settings, const FString& SubjectName)
	{
		// Settings is a copy, so the caller's record stays as it was, and everything is stored in
		// one call at the end. That way the core does not see a new subject with the old subject's
		// role.
		Settings.SubjectName = SubjectName;
		// Asked for the new subject, because the role still in the record belongs to the one
		// chosen before.
		Settings.IsCameraRole = LiveLink().IsSubjectACameraRole(SubjectName);
		// The override is only ever cleared here, not set. Going from a camera subject to another
		// kind and back leaves it off until the user ticks it again.
		if (!Settings.IsCameraRole) Settings.OverrideLensInformation = false;
		UVantorFunctions::SetLiveLinkTrackingSettings(Settings);
	}
}

// The three rows lock under different conditions: the unit conversion not at all, the tilt during
// a recording, and the tracking source unless tracking is stopped. The last shares
// GetTrackingPageIndex with the page display, so the selected entry and the visible page agree.
TSharedRef<SWidget> FSetupWindow::MakeGeneralTrackingSection()
{
	return SNew(Quill::Section).Title(TEXT("General Tracking"))
		+ Quill::Section::Slot()[SNew(Quill::NumericField<float>)
			.Label(TEXT("Unit Conversion"))
			.ToolTip(TEXT("Motion tracking gets multiplied when converting to Unreal units"))
			.MinValue(0.0f)
			.MaxValue(1000.0f)
			.Value_Lambda([]() { return UVantorFunctions::GetTrackingToWorldUnits(); })
			.OnValueChanged_Lambda([](float Value) { UVantorFunctions::SetTrackingToWorldUnits(Value); })]
		+ Quill::Section::Slot()[SNew(Quill::NumericField<float>)
			.Label(TEXT("Comfort Tilt"))
			.ToolTip(TEXT("An ergonomic feature that allows that allows the camera to be held at an angle"))
			.TypeInterface(MakeShared<TNumericUnitTypeInterface<float>>(EUnit::Degrees))
			.MinValue(-90.0f)
			.MaxValue(90.0f)
			.Value_Lambda([]() { return UVantorFunctions::GetComfortTilt(); })
			.IsEnabled_Lambda([]() { return !UVantorFunctions::IsRecording(); })
			.OnValueChanged_Lambda([](float Value) { UVantorFunctions::SetComfortTilt(Value); })]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Tracking"))
			.ToolTip(TEXT("Specify the source of the virtual camera tracking"))
			.Options(TrackingSourceOptions)
			.SelectedIndex_Lambda([this]() { return GetTrackingPageIndex(); })
			.IsEnabled_Lambda([]() { return IsTrackingStopped(); })
			.OnSelectionChanged_Lambda([](int32 Index)
			{
				// Indices 1 to 5 become modes 2 to 6; index 0 and anything out of range, such as
				// -1, become ARKit. Picking LiveLink at index 3 stores mode 4, which
				// GetTrackingPageIndex turns back into 3.
				UVantorFunctions::SetTrackingMode(Index >= 1 && Index <= 5 ? EUTrackingMode(Index + 1) : EUTrackingMode::ARKit);
			})];
}

TSharedRef<SWidget> FSetupWindow::MakeLiveLinkSection()
{
	// The options are asked of Live Link through a lambda and not fixed when the page is built, so
	// sources added later can appear.
	SAssignNew(LiveLinkSourceDropdown, Quill::Dropdown)
		.Label(TEXT("Source"))
		.Options_Lambda([]() { return LiveLink().GetAllSourcesNames(); })
		.SelectedIndex_Lambda([this]() { return GetSelectedLiveLinkSourceIndex(); })
		.IsEnabled_Lambda([]() { return IsTrackingStopped(); })
		.OnSelectionChanged_Raw(this, &FSetupWindow::OnLiveLinkSourceSelected);
	// The subjects offered depend on the stored source, so a pick in the first dropdown changes
	// what this one lists and whether it can be used.
	SAssignNew(LiveLinkSubjectDropdown, Quill::Dropdown)
		.Label(TEXT("Subject"))
		.Options_Lambda([this]() { return GetLiveLinkSubjectOptions(); })
		.SelectedIndex_Lambda([this]() { return GetSelectedLiveLinkSubjectIndex(); })
		.IsEnabled_Lambda([this]() { return CanChooseLiveLinkSubject(); })
		.OnSelectionChanged_Raw(this, &FSetupWindow::OnLiveLinkSubjectSelected);
	const FTrackingConnectButtonTexts Texts = {{TEXT("Connect"), TEXT("Abort"), TEXT("Disconnect")},
		{TEXT("Click to initiate your live-link connection"), TEXT("Abort connecting"), TEXT("Click to close your live-link connection")}};

	// This page's connect button gets a live condition for being enabled, since it needs a usable
	// subject before there is anything to connect to.
	return SNew(Quill::Section).Title(TEXT("LiveLink Tracking Settings"))
		+ Quill::Section::Slot()[LiveLinkSourceDropdown.ToSharedRef()]
		+ Quill::Section::Slot()[LiveLinkSubjectDropdown.ToSharedRef()]
		+ Quill::Section::Slot()[SNew(Quill::Toggle)
			.Label(TEXT("Override Camera Lens Information"))
			.ToolTip(TEXT("Overides the current Vantor Camera lens with the LiveLink camera information"))
			.IsChecked_Lambda([]() { return UVantorFunctions::GetLiveLinkTrackingSettings().OverrideLensInformation; })
			.IsEnabled_Lambda([this]() { return CanOverrideLiveLinkLens(); })
			.OnToggled_Lambda([](bool bChecked)
			{
				// The subject does not change here, so the record is stored directly and its
				// camera role is left as StoreWithSubject last set it.
				FLiveLinkTrackingSettings Settings = UVantorFunctions::GetLiveLinkTrackingSettings();
				Settings.OverrideLensInformation = bChecked;
				UVantorFunctions::SetLiveLinkTrackingSettings(Settings);
			})]
		+ Quill::Section::Slot()[MakeTrackingConnectButton(EUTrackingMode::LiveLink, Texts, false,
			TAttribute<bool>::Create([this]() { return CanConnectLiveLink(); }))];
}

void FSetupWindow::OnLiveLinkSourceSelected(int32 Index)
{
	const TArray<FGuid> Sources = LiveLink().GetAllSources();
	FLiveLinkTrackingSettings Settings = UVantorFunctions::GetLiveLinkTrackingSettings();
	// Row 0 means no source, so the sources start at row 1: row 1 gives Sources[0], while row 0
	// gives -1, fails the index test and stores "None". This relies on GetAllSourcesNames and
	// GetAllSources keeping the same order.
	const int32 Source = Index - 1;
	if (Sources.IsValidIndex(Source))
	{
		// Both values are needed later: the type name finds the selected row again, and the GUID
		// is what the subject lists are asked with.
		Settings.TrackingSourceName = LiveLink().GetSourceTypeFromSource(Sources[Source]);
		// The Digits format is 32 hexadecimal digits without hyphens, a form that FGuid::Parse
		// reads back in CanChooseLiveLinkSubject.
		Settings.TrackingSourceGUID = Sources[Source].ToString(EGuidFormats::Digits);
	}
	else
	{
		Settings.TrackingSourceName = TEXT("None");
		// This text does not parse as a GUID, which is what locks the Subject dropdown when no
		// source is chosen.
		Settings.TrackingSourceGUID = TEXT("None");
	}
	// A new source always drops the chosen subject, since that one belonged to the source before.
	StoreWithSubject(Settings, TEXT("None"));
}

// Matches on the source's type name, not its GUID, and takes the first match. A source found at
// position 2 is row 3, because row 0 stands for none; no match gives row 0.
int32 FSetupWindow::GetSelectedLiveLinkSourceIndex() const
{
	const FString Wanted = UVantorFunctions::GetLiveLinkTrackingSettings().TrackingSourceName;
	const TArray<FGuid> Sources = LiveLink().GetAllSources();
	for (int32 Index = 0; Index < Sources.Num(); ++Index)
	{
		if (LiveLink().GetSourceTypeFromSource(Sources[Index]).Equals(Wanted, ESearchCase::IgnoreCase)) return Index + 1;
	}
	return 0;
}

TArray<FString> FSetupWindow::GetLiveLinkSubjectOptions() const
{
	return LiveLink().GetAllSubjectsNamesForSource(UVantorFunctions::GetLiveLinkTrackingSettings().TrackingSourceGUID);
}

// Only whether the GUID parses matters; the parsed value is not used. A stored "None" therefore
// keeps the dropdown locked until a source has been picked.
bool FSetupWindow::CanChooseLiveLinkSubject() const
{
	FGuid Parsed;
	return FGuid::Parse(UVantorFunctions::GetLiveLinkTrackingSettings().TrackingSourceGUID, Parsed) && IsTrackingStopped();
}

void FSetupWindow::OnLiveLinkSubjectSelected(int32 Index)
{
	const FLiveLinkTrackingSettings Settings = UVantorFunctions::GetLiveLinkTrackingSettings();
	const TArray<FLiveLinkSubjectKey> Subjects = LiveLink().GetSubjectsForSource(Settings.TrackingSourceGUID);
	const int32 Subject = Index - 1;
	// Uses the same offset as the sources: row 2 stores the name of Subjects[1], and row 0 or a
	// row beyond the list stores "None". StoreWithSubject then updates the camera role to suit.
	StoreWithSubject(Settings, Subjects.IsValidIndex(Subject) ? Subjects[Subject].SubjectName.ToString() : FString(TEXT("None")));
}

// The inverse of OnLiveLinkSubjectSelected. A stored subject that the source no longer lists shows
// as row 0, but its name stays in the settings.
int32 FSetupWindow::GetSelectedLiveLinkSubjectIndex() const
{
	const FLiveLinkTrackingSettings Settings = UVantorFunctions::GetLiveLinkTrackingSettings();
	const TArray<FLiveLinkSubjectKey> Subjects = LiveLink().GetSubjectsForSource(Settings.TrackingSourceGUID);
	for (int32 Index = 0; Index < Subjects.Num(); ++Index)
	{
		if (Subjects[Index].SubjectName.ToString().Equals(Settings.SubjectName, ESearchCase::IgnoreCase)) return Index + 1;
	}
	return 0;
}

// Uses the role saved when the subject was picked and does not ask Live Link again on each poll.
bool FSetupWindow::CanOverrideLiveLinkLens() const
{
	return UVantorFunctions::GetLiveLinkTrackingSettings().IsCameraRole && IsTrackingStopped();
}

bool FSetupWindow::CanConnectLiveLink() const
{
	const FLiveLinkTrackingSettings Settings = UVantorFunctions::GetLiveLinkTrackingSettings();
	// The source name is tested only for being empty, not for "None", because choosing no source
	// also stores the subject as "None", and the subject test already refuses that.
	return LiveLink().IsSubjectEnabled() && !Settings.SubjectName.IsEmpty() && !Settings.SubjectName.Equals(TEXT("None"), ESearchCase::IgnoreCase)
		&& !Settings.TrackingSourceName.IsEmpty();
}
