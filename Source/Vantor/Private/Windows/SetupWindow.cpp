// The setup window's frame, its ARKit and Custom tracking pages and the companion-app section.
#include "Windows/SetupWindow.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Brushes/SlateColorBrush.h"
#include "VantorFunctions.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTab.h"
#include "Widgets/SQuillTextField.h"
#include "Windows/SettingsRecordChange.h"
#include "Windows/TrackingConnectButton.h"

namespace
{
	// Builds the setup window as one scrolling column of sections and supplies the connect button
	// and the state helpers that the tracking pages share. The rows keep no settings themselves:
	// their lambdas read the core through UVantorFunctions whenever Slate asks, and an edit goes
	// straight back to it. The stored tracking mode decides which of the six tracking pages shows,
	// and the connection state decides a connect button's caption, colour and click action. The
	// page lambdas capture the window object by plain pointer, so it has to outlive the tab that
	// SpawnTab returns.
	const FSlateColorBrush SetupWindowBackgroundBrush(FLinearColor(0.3f, 0.3f, 0.3f, 0.5f));
	// The Companion Function row treats index 0 as ViewportAndControl and anything else as
	// ControlOnly, so this order must stay.
	const TArray<FString> CompanionFunctionOptions = {TEXT("Viewport & Control"), TEXT("Control Only")};
	// The row's index is cast directly to EUStreamMode and back, so an entry added here must sit
	// at its enum value.
	const TArray<FString> StreamProtocolOptions = {TEXT("NDI")};

	// Unlocks the four companion settings rows and also chooses between start and shutdown in the
	// server button, so the two agree.
	bool IsCompanionServerStopped() { return UVantorFunctions::GetCompanionAppConnectionState() == EUCompanionAppConnectionState::Stopped; }

	// Reads the settings, changes one field and stores all four.
	template <typename ChangeType>
	void ChangeCompanionAppSettings(ChangeType Change)
	{
		// The record is read at the moment of the edit, not when the row was built, so the other
		// three fields keep their latest stored values.
		ChangeSettingsRecord(&UVantorFunctions::GetCompanionAppSettings, &UVantorFunctions::SetCompanionAppSettings, Change);
	}

	// One handler serves all three states. Anything but Stopped, so a connection still being made
	// too, is shut down; only from Stopped does a click set the mode and connect.
	void OnConnectClicked(EUTrackingMode Mode, bool bConnectWhenModeRefused, const TFunction<void()>& AfterShutdown)
	{
		if (!IsTrackingStopped())
		{
			UVantorFunctions::ShutdownTracking();
			// An unset TFunction tests false and must not be called. The Vive page passes a hook
			// here to empty its tracker list once the shutdown has been asked for.
			if (AfterShutdown) AfterShutdown();
			return;
		}
		// The mode goes in before the connect call, so the connection starts under this page's
		// mode. When the core returns false, only a page that passed bConnectWhenModeRefused goes
		// on to connect.
		const bool bModeSet = UVantorFunctions::SetTrackingMode(Mode);
		if (bModeSet || bConnectWhenModeRefused) UVantorFunctions::ConnectTracking();
	}

	// Folds a connection state to the three indices used for captions, tooltips and colours: 0 and
	// 1 stay, 2 and above become 2, so a state of 3 is shown like 2. A uint8 is never negative, so
	// no lower bound is needed.
	int32 StateIndex(uint8 State) { return FMath::Min<int32>(State, 2); }
}

// A connection in progress does not count as stopped, so rows that depend on this lock as soon as
// connecting begins.
bool IsTrackingStopped()
{
	return UVantorFunctions::GetTrackerConnectionState() == EUTrackerConnectionState::Stopped;
}

// Takes the raw byte so that the tracker and the companion app, which have different enums, share
// one colour scheme: grey for 0, yellow for 1, green for the rest.
FLinearColor ConnectionStateColor(uint8 State)
{
	switch (StateIndex(State))
	{
	case 0: return FLinearColor(0.2f, 0.2f, 0.2f, 1.0f);
	case 1: return FLinearColor(1.0f, 1.0f, 0.0f, 1.0f);
	default: return FLinearColor(0.0f, 1.0f, 0.0f, 1.0f);
	}
}

// Texts and AfterShutdown are captured by value because the lambdas live on in the button after
// this call returns. Caption, tooltip and colour each ask for the state again, so the button
// follows a change made elsewhere.
TSharedRef<SWidget> MakeTrackingConnectButton(
	EUTrackingMode Mode, const FTrackingConnectButtonTexts& Texts, bool bConnectWhenModeRefused, TAttribute<bool> IsEnabled, TFunction<void()> AfterShutdown)
{
	auto State = []() { return StateIndex(uint8(UVantorFunctions::GetTrackerConnectionState())); };
	return SNew(Quill::Button)
		.Text_Lambda([Texts, State]() { return Texts.Captions[State()]; })
		.ToolTip_Lambda([Texts, State]() { return Texts.ToolTips[State()]; })
		.Color_Lambda([]() { return ConnectionStateColor(uint8(UVantorFunctions::GetTrackerConnectionState())); })
		.IsEnabled(IsEnabled)
		.OnClicked_Lambda([Mode, bConnectWhenModeRefused, AfterShutdown]() { OnConnectClicked(Mode, bConnectWhenModeRefused, AfterShutdown); });
}

TSharedRef<SDockTab> FSetupWindow::SpawnTab()
{
	// The names, the pages below and tracking modes 1 to 6 share one order, position being mode
	// minus 1. Moving an entry in one list alone would show the wrong page.
	const TArray<FString> PageNames = {TEXT("ARKit"), TEXT("Vive"), TEXT("Optitrack"), TEXT("LiveLink"), TEXT("Vicon"), TEXT("Custom")};
	const TArray<TArray<TSharedRef<SWidget>>> Pages = {{MakeARKitSection()}, {MakeViveSection()}, {MakeOptitrackSection()}, {MakeLiveLinkSection()},
		{MakeViconSection()}, {MakeCustomTrackerSection()}};
	// The tab strip is hidden: the page follows the stored tracking mode, which the Tracking
	// dropdown in the general section changes.
	const TSharedRef<SWidget> TrackingPages = SNew(Quill::Tab)
		.TabNames(PageNames)
		.TabContents(Pages)
		.ShowTabs(false)
		.ActiveIndex_Lambda([this]() { return GetTrackingPageIndex(); });

	// The border keeps only a pointer to its brush, which is why the brush is a file-level
	// constant and not a local. The sync manager section comes from the camera behaviour, so that
	// instance must exist before the tab is spawned.
	return SNew(SDockTab).TabRole(ETabRole::NomadTab)
		[
			SNew(SBorder)
			.BorderImage(&SetupWindowBackgroundBrush)
			.BorderBackgroundColor(FLinearColor(0.3f, 0.3f, 0.3f, 1.0f))
			[
				SNew(SScrollBox).Orientation(Orient_Vertical)
				+ SScrollBox::Slot()[MakeApplicationSettingsSection()]
				+ SScrollBox::Slot()[MakeCompanionAppSection()]
				+ SScrollBox::Slot()[MakeGeneralTrackingSection()]
				+ SScrollBox::Slot()[TrackingPages]
				+ SScrollBox::Slot()[FVirtualCameraBehaviour::GetInstance()->SyncManagerSection.GetGUI()]
				+ SScrollBox::Slot()[MakeOSCSection()]
				+ SScrollBox::Slot()[MakeConfigurationSection()]
			]
		];
}

// Maps modes 1 to 6 to pages 0 to 5; mode 4 gives page 3, LiveLink. Although const, it can write:
// any other mode is replaced in the core by ARKit, and since widgets poll this, that happens just
// by showing the window.
int32 FSetupWindow::GetTrackingPageIndex() const
{
	const int32 Mode = int32(UVantorFunctions::GetTrackingMode());
	if (Mode >= 1 && Mode <= 6) return Mode - 1;
	UVantorFunctions::SetTrackingMode(EUTrackingMode::ARKit);
	return 0;
}

TSharedRef<SWidget> FSetupWindow::MakeARKitSection()
{
	const FTrackingConnectButtonTexts Texts = {{TEXT("Connect ARKit Tracking"), TEXT("Abort"), TEXT("Stop ARKit Tracking")},
		{TEXT("Connect ARKit Tracking"), TEXT("Abort"), TEXT("Stop ARKit Tracking")}};
	// The true lets ARKit connect even when setting the mode returns false; the other pages pass
	// false and stop there.
	return SNew(Quill::Section).Title(TEXT("ARKit Tracking Settings"))
		+ Quill::Section::Slot()[MakeTrackingConnectButton(EUTrackingMode::ARKit, Texts, true)];
}

TSharedRef<SWidget> FSetupWindow::MakeCustomTrackerSection()
{
	const FTrackingConnectButtonTexts Texts = {{TEXT("Connect"), TEXT("Abort"), TEXT("Disconnect")},
		{TEXT("Click to initiate your Custom Tracker connection"), TEXT("Abort connecting"), TEXT("Click to close your Custom Tracker connection")}};
	return SNew(Quill::Section).Title(TEXT("Custom Tracker Settings"))
		+ Quill::Section::Slot()[MakeTrackingConnectButton(EUTrackingMode::Custom, Texts, false)];
}

TSharedRef<SWidget> FSetupWindow::MakeCompanionAppSection()
{
	auto State = []() { return StateIndex(uint8(UVantorFunctions::GetCompanionAppConnectionState())); };
	// The settings rows lock unless the server is stopped, while the button below them stays
	// usable so that a start can be aborted. The port limits are the usable range of a 16-bit port
	// number.
	return SNew(Quill::Section).Title(TEXT("Companion App Connection"))
		+ Quill::Section::Slot()[SNew(Quill::TextField)
			.Label(TEXT("Server Name"))
			.ToolTip(TEXT("Type in a server name"))
			.Text_Lambda([]() { return UVantorFunctions::GetCompanionAppSettings().ServerName; })
			.IsEnabled_Lambda([]() { return IsCompanionServerStopped(); })
			.OnTextCommitted_Lambda([](const FString& Text) { ChangeCompanionAppSettings([&Text](FCompanionAppSettings& Settings) { Settings.ServerName = Text; }); })]
		+ Quill::Section::Slot()[SNew(Quill::NumericField<int32>)
			.Label(TEXT("Port"))
			.ToolTip(TEXT("Specify a port for your server instance. Advisible, five-digit number"))
			.MinValue(1)
			.MaxValue(65535)
			.Value_Lambda([]() { return UVantorFunctions::GetCompanionAppSettings().Port; })
			.IsEnabled_Lambda([]() { return IsCompanionServerStopped(); })
			.OnValueChanged_Lambda([](int32 Port) { ChangeCompanionAppSettings([Port](FCompanionAppSettings& Settings) { Settings.Port = Port; }); })]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Companion Function"))
			.ToolTip(TEXT("Specify the function mode in which the companion app should be in"))
			.Options(CompanionFunctionOptions)
			.SelectedIndex_Lambda([]() { return UVantorFunctions::GetCompanionAppSettings().Mode == EUCompanionAppMode::ViewportAndControl ? 0 : 1; })
			.IsEnabled_Lambda([]() { return IsCompanionServerStopped(); })
			.OnSelectionChanged_Lambda([](int32 Index)
			{
				// Mirrors the getter above: index 0 is ViewportAndControl, and every other index,
				// -1 included, is stored as ControlOnly.
				ChangeCompanionAppSettings([Index](FCompanionAppSettings& Settings)
				{
					Settings.Mode = Index == 0 ? EUCompanionAppMode::ViewportAndControl : EUCompanionAppMode::ControlOnly;
				});
			})]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Stream Protocol"))
			.ToolTip(TEXT("The streaming mode to run the companion app in"))
			.Options(StreamProtocolOptions)
			.SelectedIndex_Lambda([]() { return int32(UVantorFunctions::GetCompanionAppSettings().StreamMode); })
			.IsEnabled_Lambda([]() { return IsCompanionServerStopped(); })
			.OnSelectionChanged_Lambda([](int32 Index) { ChangeCompanionAppSettings([Index](FCompanionAppSettings& Settings) { Settings.StreamMode = EUStreamMode(Index); }); })]
		+ Quill::Section::Slot()[SNew(Quill::Button)
			.Text_Lambda([State]() { return FString(State() == 0 ? TEXT("Start") : State() == 1 ? TEXT("Abort") : TEXT("Stop")); })
			.ToolTip_Lambda([State]() { return FString(State() == 0 ? TEXT("Start a server") : State() == 1 ? TEXT("Abort") : TEXT("Stop a server")); })
			.Color_Lambda([]() { return ConnectionStateColor(uint8(UVantorFunctions::GetCompanionAppConnectionState())); })
			.OnClicked_Lambda([]()
			{
				// The state is asked again at the click, so the action fits the present state even
				// if the caption was drawn earlier.
				if (IsCompanionServerStopped()) UVantorFunctions::StartCompanionAppServer();
				else UVantorFunctions::ShutdownCompanionAppServer();
			})];
}
