// The setup window's OptiTrack, Vicon and Vive pages.
#include "Windows/SetupWindow.h"

#include "Converters/CoreTextConverters.h"
#include "Options/VantorOptionTables.h"
#include "VantorFunctions.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTextField.h"
#include "Windows/SettingsRecordChange.h"
#include "Windows/TrackingConnectButton.h"

#include "Tessaly/API/TrackApi.h"
#include "Tessaly/String.h"

namespace
{
	// Reads the whole record, changes one field and stores it whole.
	template <typename ChangeType>
	void ChangeOptitrack(ChangeType Change)
	{
		// The record is read when the edit is made, not when the row was built, so a new data port
		// does not bring back an older server IP.
		ChangeSettingsRecord(&UVantorFunctions::GetOptitrackSettings, &UVantorFunctions::SetOptitrackSettings, Change);
	}

	template <typename ChangeType>
	void ChangeVicon(ChangeType Change)
	{
		// Serves the two Vicon dropdowns; the Vicon text rows make the same round trip inside
		// MakeAddressRow.
		ChangeSettingsRecord(&UVantorFunctions::GetViconTrackingSettings, &UVantorFunctions::SetViconTrackingSettings, Change);
	}

	// A free-text row of a tracker record, editable while tracking is stopped.
	template <typename SettingsType>
	TSharedRef<SWidget> MakeAddressRow(const TCHAR* Label, const TCHAR* ToolTip, SettingsType (*Get)(), bool (*Set)(SettingsType), FString SettingsType::*Field,
		TFunction<bool()> IsEnabled = &IsTrackingStopped)
	{
		// Get, Set and Field are plain pointers to functions and to a member, so copying them into
		// the lambdas leaves no lifetime to watch. With Field set to ServerIP, the row shows
		// Get().ServerIP, and one row builder serves both the OptiTrack and the Vicon record.
		return SNew(Quill::TextField)
			.Label(Label)
			.ToolTip(ToolTip)
			.Text_Lambda([Get, Field]() { return Get().*Field; })
			.IsEnabled_Lambda([IsEnabled]() { return IsEnabled(); })
			.OnTextCommitted_Lambda([Get, Set, Field](const FString& Text)
			{
				// Read again at the commit, so that only the chosen field differs from what is
				// stored at that moment. The text goes in exactly as typed.
				SettingsType Settings = Get();
				Settings.*Field = Text;
				Set(Settings);
			});
	}

	// Works like the text rows, but for the OptiTrack record's integer fields. Field picks the one
	// to show and store, Min and Max bound what can be entered, and the row locks while tracking
	// runs.
	TSharedRef<SWidget> MakeOptitrackNumberRow(const TCHAR* Label, const TCHAR* ToolTip, int32 FOptitrackTrackingSettings::*Field, int32 Min, int32 Max)
	{
		return SNew(Quill::NumericField<int32>)
			.Label(Label)
			.ToolTip(ToolTip)
			.MinValue(Min)
			.MaxValue(Max)
			.Value_Lambda([Field]() { return UVantorFunctions::GetOptitrackSettings().*Field; })
			.IsEnabled_Lambda([]() { return IsTrackingStopped(); })
			.OnValueChanged_Lambda([Field](int32 Value) { ChangeOptitrack([Field, Value](FOptitrackTrackingSettings& Settings) { Settings.*Field = Value; }); });
	}
}

TSharedRef<SWidget> FSetupWindow::MakeOptitrackSection()
{
	// Both lists follow the state index: stopped, connecting, connected. The button picks a text
	// by that index, so each needs its three entries in this order.
	const FTrackingConnectButtonTexts Texts = {{TEXT("Connect"), TEXT("Abort"), TEXT("Disconnect")},
		{TEXT("Click to initiate your Optitrack connection"), TEXT("Abort connecting"), TEXT("Click to close your Optitrack connection")}};
	// Every row here locks while tracking runs. The Multicast Interface row passes its own test in
	// place of the default one, so it also locks while Unicast is chosen, and picking Multicast
	// unlocks it at the next poll.
	return SNew(Quill::Section).Title(TEXT("Optitrack Tracking Settings"))
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Type"))
			.ToolTip(TEXT("Choose between 'Unicast' and 'Multicast' communication protocol"))
			.Options(NatNetConnectionTypeOptions)
			.SelectedIndex_Lambda([]() { return UVantorFunctions::GetOptitrackSettings().ConnectionType == EUNatNetConnectionType::Unicast ? 1 : 0; })
			.IsEnabled_Lambda([]() { return IsTrackingStopped(); })
			.OnSelectionChanged_Lambda([](int32 Index)
			{
				ChangeOptitrack([Index](FOptitrackTrackingSettings& Settings)
				{
					// The inverse of the getter above: index 1 is Unicast and every other index is
					// Multicast. Both have to match the order of NatNetConnectionTypeOptions.
					Settings.ConnectionType = Index == 1 ? EUNatNetConnectionType::Unicast : EUNatNetConnectionType::Multicast;
				});
			})]
		+ Quill::Section::Slot()[MakeAddressRow(TEXT("Server IP"), TEXT("Set a server IP. By default, this is set to the localhost address (127.0.0.1)"),
			&UVantorFunctions::GetOptitrackSettings, &UVantorFunctions::SetOptitrackSettings, &FOptitrackTrackingSettings::ServerIP)]
		+ Quill::Section::Slot()[MakeOptitrackNumberRow(TEXT("Data Port"), TEXT("Set to the Optitrack communications port. Default: 1511"),
			&FOptitrackTrackingSettings::ServerDataPort, 1, 65535)]
		+ Quill::Section::Slot()[MakeAddressRow(TEXT("Client IP"),
			TEXT("Set a local IP. This is equivalent to your server IP if the Optitrack server and Vantor run on the same computer"),
			&UVantorFunctions::GetOptitrackSettings, &UVantorFunctions::SetOptitrackSettings, &FOptitrackTrackingSettings::ClientIP)]
		+ Quill::Section::Slot()[MakeAddressRow(TEXT("Multicast Interface"),
			TEXT("Sets the IP for your multicast server. This is equivalent to your server IP if the Optitrack server and Vantor run on the same computer"),
			&UVantorFunctions::GetOptitrackSettings, &UVantorFunctions::SetOptitrackSettings, &FOptitrackTrackingSettings::MulticastIP,
			[]() { return IsTrackingStopped() && UVantorFunctions::GetOptitrackSettings().ConnectionType == EUNatNetConnectionType::Multicast; })]
		+ Quill::Section::Slot()[MakeOptitrackNumberRow(TEXT("Command Port"), TEXT("Set to the Optitrack communications port between server and client. Default: 1510"),
			&FOptitrackTrackingSettings::ServerCommandPort, 1, 65535)]
		+ Quill::Section::Slot()[MakeOptitrackNumberRow(TEXT("Rigidbody ID"), TEXT("Set the ID of your camera object in your motion tracking setup"),
			&FOptitrackTrackingSettings::RigidBodyId, 0, 65536)]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Up Axis"))
			.ToolTip(TEXT("Set your tracking space Up/Down axis"))
			.Options(NatNetCoordinateSystemOptions)
			.SelectedIndex_Lambda([]() { return UVantorFunctions::GetOptitrackSettings().CoordinateSystem == EUNatNetCoordinateSystem::Zup ? 0 : 1; })
			.IsEnabled_Lambda([]() { return IsTrackingStopped(); })
			.OnSelectionChanged_Lambda([](int32 Index)
			{
				ChangeOptitrack([Index](FOptitrackTrackingSettings& Settings)
				{
					// Here index 0 is the named case, Zup, and anything else is Yup, the same
					// split the getter makes. The entries of NatNetCoordinateSystemOptions must
					// keep that order.
					Settings.CoordinateSystem = Index == 0 ? EUNatNetCoordinateSystem::Zup : EUNatNetCoordinateSystem::Yup;
				});
			})]
		+ Quill::Section::Slot()[MakeTrackingConnectButton(EUTrackingMode::Optitrack, Texts, false)];
}

TSharedRef<SWidget> FSetupWindow::MakeViconSection()
{
	const FTrackingConnectButtonTexts Texts = {{TEXT("Connect"), TEXT("Abort"), TEXT("Disconnect")}, {TEXT(""), TEXT("Abort connecting"), TEXT("")}};
	// The row labelled Host Address edits LocalIP. The two dropdowns cast their index directly to
	// the enum and back, so their option tables must follow the enum values from 0, unlike the
	// OptiTrack rows, which compare against one named value.
	return SNew(Quill::Section).Title(TEXT("Vicon Tracking Settings"))
		+ Quill::Section::Slot()[MakeAddressRow(TEXT("Host Address"), TEXT("The IP Address of the Multicast group on which data will be received. "),
			&UVantorFunctions::GetViconTrackingSettings, &UVantorFunctions::SetViconTrackingSettings, &FViconTrackingSettings::LocalIP)]
		+ Quill::Section::Slot()[MakeAddressRow(TEXT("Multicast Address"),
			TEXT("Set the multicast IP that is used to connect to a Vicon DataStream Server's Multicast stream. "),
			&UVantorFunctions::GetViconTrackingSettings, &UVantorFunctions::SetViconTrackingSettings, &FViconTrackingSettings::MulticastAddress)]
		+ Quill::Section::Slot()[MakeAddressRow(TEXT("Subject Name"), TEXT("Set the subject to be tracked. "),
			&UVantorFunctions::GetViconTrackingSettings, &UVantorFunctions::SetViconTrackingSettings, &FViconTrackingSettings::SubjectName)]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Coordinate System"))
			.ToolTip(TEXT("Choose the Coordinate system to use"))
			.Options(ViconCoordinateSystemOptions)
			.SelectedIndex_Lambda([]() { return int32(UVantorFunctions::GetViconTrackingSettings().CoordinateSystem); })
			.IsEnabled_Lambda([]() { return IsTrackingStopped(); })
			.OnSelectionChanged_Lambda([](int32 Index)
			{
				// A cast with no range test, so the option list may hold no more entries than the
				// enum has values.
				ChangeVicon([Index](FViconTrackingSettings& Settings) { Settings.CoordinateSystem = EUViconCoordinateSystem(Index); });
			})]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Segment Space"))
			.ToolTip(TEXT("Choose the segment space to use"))
			.Options(ViconSegmentSpaceOptions)
			.SelectedIndex_Lambda([]() { return int32(UVantorFunctions::GetViconTrackingSettings().SegmentSpace); })
			.IsEnabled_Lambda([]() { return IsTrackingStopped(); })
			.OnSelectionChanged_Lambda([](int32 Index) { ChangeVicon([Index](FViconTrackingSettings& Settings) { Settings.SegmentSpace = EUViconSegmentSpace(Index); }); })]
		+ Quill::Section::Slot()[MakeTrackingConnectButton(EUTrackingMode::Vicon, Texts, false)];
}

TSharedRef<SWidget> FSetupWindow::MakeViveSection()
{
	const FTrackingConnectButtonTexts Texts = {{TEXT("Connect"), TEXT("Abort"), TEXT("Disconnect")},
		{TEXT("Click to initiate your Vive Tracker connection"), TEXT("Move Your Vive Puck/Tracker 1Foot"), TEXT("Click to close your Vive Tracker connection")}};
	// The enabled getter, polled every frame, refreshes the list; the options getter runs inside
	// that refresh, so it must not refresh again.
	SAssignNew(ViveTrackerDropdown, Quill::Dropdown)
		.Label(TEXT("Vive Tracker ID"))
		.ToolTip(TEXT("Select the ID of the Vive Tracker from which you want to retrieve tracking data from"))
		.Options_Lambda([this]()
		{
			// The list is rebuilt before it is returned, so a refresh shows the trackers of this
			// moment and not those of the last poll.
			GetViveTrackerOptions(false);
			return ViveTrackerOptions;
		})
		.SelectedIndex_Lambda([]()
		{
			uint16 Active = 0;
			// The first test keeps the core from being asked while tracking is stopped. In that
			// case, or when the call fails, row 0 is selected, which is then the "No tracker
			// detected." entry.
			if (IsTrackingStopped() || !Tessaly::API::TRACK_GetActiveViveTrackerIndex(&Active)) return 0;
			return int32(Active);
		})
		.IsEnabled_Lambda([this]()
		{
			// Runs before the answer is worked out, so the list is kept up to date even while the
			// dropdown is disabled. The dropdown is usable only while tracking runs, the reverse
			// of the other pages' rows, because the trackers are listed only then.
			GetViveTrackerOptions(true);
			return !IsTrackingStopped();
		})
		.OnSelectionChanged_Lambda([](int32 Index) { UVantorFunctions::SetActiveViveTrackerIndex(Index); });
	// The dropdown is created before the section and kept in a member because the poll and the
	// shutdown hook both need to reach it later. The extra true keeps the connect button always
	// enabled.
	return SNew(Quill::Section).Title(TEXT("Vive Tracking Settings"))
		+ Quill::Section::Slot()[ViveTrackerDropdown.ToSharedRef()]
		+ Quill::Section::Slot()[MakeTrackingConnectButton(EUTrackingMode::Vive, Texts, false, true, [this]()
		{
			// Forgets the old count, so that any tracker found after the next connect counts as a
			// change: with 0 remembered and 2 found, the dropdown refreshes. The refresh below
			// then asks for the options again after the shutdown.
			LastViveTrackerCount = 0;
			if (ViveTrackerDropdown) ViveTrackerDropdown->RefreshOptions();
		})];
}

// Rebuilds ViveTrackerOptions on every call but refreshes the dropdown only when the count has
// changed, as this is polled each frame. Going from 1 tracker to 2 refreshes once, and later polls
// that still find 2 do not. A refresh calls back into this method with false, which is what ends
// the recursion.
void FSetupWindow::GetViveTrackerOptions(bool bRefreshDropdown)
{
	ViveTrackerOptions.Reset();
	uint16 Count = 0;
	// Both conditions are needed: a count the core still reports is ignored once tracking has
	// stopped. A successful call with a count of 0 also takes this branch and leaves the list
	// empty.
	if (Tessaly::API::TRACK_GetViveTrackerCount(&Count) && !IsTrackingStopped())
	{
		for (uint16 Index = 0; Index < Count; ++Index)
		{
			// The preset text stays when the core writes no ID. An entry is added in either case,
			// so a row's position remains the tracker index that the selection handler sends.
			String Id("NULL");
			Tessaly::API::TRACK_GetViveTrackerIDByIndex(&Id, Index);
			ViveTrackerOptions.Add(CoreStringToFString(Id));
		}
		// The comparison has to come before the new count is remembered, or no change would ever
		// be seen.
		if (Count != LastViveTrackerCount && bRefreshDropdown && ViveTrackerDropdown) ViveTrackerDropdown->RefreshOptions();
		LastViveTrackerCount = Count;
		return;
	}
	// Keeps one row in the list, so that index 0, which the selection getter returns in this
	// state, has something to show.
	ViveTrackerOptions.Add(TEXT("No tracker detected."));
	// Trackers that went away leave the dropdown, as new ones join it.
	const bool bTrackersWentAway = LastViveTrackerCount != 0;
	// The old count is read before it is cleared here. Coming from 2 trackers, the flag is true
	// and the dropdown refreshes once; the next poll finds 0 remembered and does nothing more.
	LastViveTrackerCount = 0;
	if (bTrackersWentAway && bRefreshDropdown && ViveTrackerDropdown) ViveTrackerDropdown->RefreshOptions();
}
