// The Setup tab's OptiTrack, Vicon and Vive pages worked through the Slate application over the
// real core; the Vive trackers come from the real tracker service program serving two trackers.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "ChildProcess.h"
#include "NatNetTestServer.h"
#include "ViconTestServer.h"
#include "Setup/SetupWindowSession.h"
#include "support/NetworkPort.h"
#include "support/PortWait.h"

#include "Tessaly/API/TrackApi.h"

#include <regex>

namespace
{
	using namespace SetupTest;

	// Shared by the OptiTrack and Vicon tests and, through a derived fixture, by the Vive test.
	// Each test picks its tracking mode before it opens the tab, then edits through the widgets
	// and checks the result in the core's settings.
	class FSetupTrackerPages : public TSetupWindowSession<FEditorModuleSession>
	{
	protected:
		void TearDown() override
		{
			// Tracking stops first, so the default OptiTrack settings are stored with no tracker
			// running. This also covers a test that a failed ASSERT ended while connected.
			UVantorFunctions::ShutdownTracking();
			UVantorFunctions::SetOptitrackSettings(FOptitrackTrackingSettings());
			TSetupWindowSession<FEditorModuleSession>::TearDown();
		}

		// The options the dropdown offers when opened, closed again.
		TArray<FString> OfferedOptions(const FString& Label)
		{
			// Reads the options from the opened menu's rows, one per row from its first text
			// block, and not from the window's own array. Escape then closes the menu without
			// choosing a row. If no list is found, the result is empty and the caller's comparison
			// fails.
			const TSharedRef<Quill::DropdownList> List = DropdownLabelled(Label);
			EXPECT_TRUE(SlateTest::OpenCombo(List));
			RunFrames(2);
			TArray<FString> Offered;
			if (const TSharedPtr<STableViewBase> Rows = SlateTest::ComboList(*List))
			{
				for (const TSharedRef<SWidget>& Row : SlateTest::ListRows(*Rows))
				{
					Offered.Add(StaticCastSharedRef<STextBlock>(SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock"))[0])->GetText().ToString());
				}
			}
			SlateTest::PressKey(EKeys::Escape);
			RunFrames(2);
			return Offered;
		}
	};

	TEST_F(FSetupTrackerPages, OptitrackTypeSwitchesTheMulticastInterfaceAndThePortsStopAtTheirLimits)
	{
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Optitrack));
		OpenSetupTab();
		Shown(TEXT("Optitrack Tracking Settings"));
		EXPECT_TRUE(TextBoxLabelled(TEXT("Multicast Interface"))->IsFrameEnabled());

		Pick(TEXT("Type"), 1);
		EXPECT_EQ(UVantorFunctions::GetOptitrackSettings().ConnectionType, EUNatNetConnectionType::Unicast);
		// The word boundary after the 1 keeps a longer number such as 10 from matching.
		EXPECT_TRUE(std::regex_search(GlobalSettingsText(), std::regex("\"ConnectionType\"\\s*:\\s*1\\b")));
		EXPECT_FALSE(TextBoxLabelled(TEXT("Multicast Interface"))->IsFrameEnabled()) << "disabled in the next frame, without reopening";
		EXPECT_EQ(DropdownChoice(TEXT("Type")), FString(TEXT("Unicast")));
		Pick(TEXT("Type"), 0);
		EXPECT_EQ(UVantorFunctions::GetOptitrackSettings().ConnectionType, EUNatNetConnectionType::Multicast);
		EXPECT_TRUE(TextBoxLabelled(TEXT("Multicast Interface"))->IsFrameEnabled());

		// The pointer to member lets one loop check whichever setting a row of the table names.
		struct FLimitCase { const TCHAR* Label; const TCHAR* Typed; int32 FOptitrackTrackingSettings::*Field; int32 Stored; };
		// Values outside a range are stored as its nearest limit. Ports run from 1 to 65535, so a
		// typed 0 becomes 1 and 65536 becomes 65535. The rigid body ID runs from 0 to 65536, so
		// the same 65536 is kept there, while -1 becomes 0.
		const FLimitCase Cases[] = {
			{TEXT("Data Port"), TEXT("0"), &FOptitrackTrackingSettings::ServerDataPort, 1},
			{TEXT("Data Port"), TEXT("70000"), &FOptitrackTrackingSettings::ServerDataPort, 65535},
			{TEXT("Command Port"), TEXT("-3"), &FOptitrackTrackingSettings::ServerCommandPort, 1},
			{TEXT("Command Port"), TEXT("65536"), &FOptitrackTrackingSettings::ServerCommandPort, 65535},
			{TEXT("Rigidbody ID"), TEXT("-1"), &FOptitrackTrackingSettings::RigidBodyId, 0},
			{TEXT("Rigidbody ID"), TEXT("70000"), &FOptitrackTrackingSettings::RigidBodyId, 65536},
			{TEXT("Rigidbody ID"), TEXT("65536"), &FOptitrackTrackingSettings::RigidBodyId, 65536},
		};
		for (const FLimitCase& Case : Cases)
		{
			TypeInto(SpinBoxLabelled<int32>(Case.Label), Case.Typed);
			EXPECT_EQ(UVantorFunctions::GetOptitrackSettings().*Case.Field, Case.Stored) << TCHAR_TO_UTF8(Case.Label) << " typed " << TCHAR_TO_UTF8(Case.Typed);
		}
		Retype(TextBoxLabelled(TEXT("Server IP")), TEXT("10.1.2.3"));
		EXPECT_EQ(UVantorFunctions::GetOptitrackSettings().ServerIP, FString(TEXT("10.1.2.3")));
		Pick(TEXT("Up Axis"), 0);
		EXPECT_EQ(UVantorFunctions::GetOptitrackSettings().CoordinateSystem, EUNatNetCoordinateSystem::Zup);
		// The second case left 65535 here. The edits to the other fields since then must not have
		// written back an older or default port.
		EXPECT_EQ(UVantorFunctions::GetOptitrackSettings().ServerDataPort, 65535) << "one field changes at a time";
	}

	TEST_F(FSetupTrackerPages, ViconStoresAddressesAsTypedAndItsOptionIndices)
	{
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Vicon));
		OpenSetupTab();
		Shown(TEXT("Vicon Tracking Settings"));
		// Address and port stay together in one string; the box does not split them.
		Retype(TextBoxLabelled(TEXT("Multicast Address")), TEXT("239.0.0.0:44801"));
		EXPECT_EQ(UVantorFunctions::GetViconTrackingSettings().MulticastAddress, FString(TEXT("239.0.0.0:44801")));
		EXPECT_TRUE(std::regex_search(GlobalSettingsText(), std::regex("\"239\\.0\\.0\\.0:44801\"")));
		Retype(TextBoxLabelled(TEXT("Subject Name")), TEXT("Cam_A"));
		EXPECT_EQ(UVantorFunctions::GetViconTrackingSettings().SubjectName, FString(TEXT("Cam_A")));
		// The row index is also the stored value: the third row gives Xup, and the settings file
		// holds 2.
		Pick(TEXT("Coordinate System"), 2);
		EXPECT_EQ(UVantorFunctions::GetViconTrackingSettings().CoordinateSystem, EUViconCoordinateSystem::Xup);
		EXPECT_TRUE(std::regex_search(GlobalSettingsText(), std::regex("\"CoordinateSystem\"\\s*:\\s*2\\b")));
		Pick(TEXT("Segment Space"), 2);
		EXPECT_EQ(UVantorFunctions::GetViconTrackingSettings().SegmentSpace, EUViconSegmentSpace::Static);
		// Read after Segment Space was also set to row 2, which shows that the second pick left
		// this dropdown's choice alone.
		EXPECT_EQ(DropdownChoice(TEXT("Coordinate System")), FString(TEXT("X-Up")));
	}

	// While a tracker runs (connected to a motion-capture test server), no row of either page edits.
	TEST_F(FSetupTrackerPages, EveryOptitrackAndViconRowIsDisabledWhileATrackerRuns)
	{
		// Both servers live until the test ends, so each page has its own one to connect to when
		// its turn comes.
		NatNetTestServer NatNetServer;
		ViconTestServer ViconServer;
		FOptitrackTrackingSettings Optitrack;
		Optitrack.ConnectionType = EUNatNetConnectionType::Unicast;
		Optitrack.ServerCommandPort = NatNetServer.CommandPort();
		ASSERT_TRUE(UVantorFunctions::SetOptitrackSettings(Optitrack));
		// Starts from the current settings, so that only the address differs.
		FViconTrackingSettings Vicon = UVantorFunctions::GetViconTrackingSettings();
		Vicon.LocalIP = UTF8_TO_TCHAR(ViconServer.HostName().c_str());
		ASSERT_TRUE(UVantorFunctions::SetViconTrackingSettings(Vicon));

		struct FPage { EUTrackingMode Mode; TArray<const TCHAR*> Rows; };
		const FPage Pages[] = {
			{EUTrackingMode::Optitrack, {TEXT("Type"), TEXT("Server IP"), TEXT("Data Port"), TEXT("Client IP"), TEXT("Multicast Interface"), TEXT("Command Port"),
				TEXT("Rigidbody ID"), TEXT("Up Axis")}},
			{EUTrackingMode::Vicon, {TEXT("Host Address"), TEXT("Multicast Address"), TEXT("Subject Name"), TEXT("Coordinate System"), TEXT("Segment Space")}},
		};
		for (const FPage& Page : Pages)
		{
			ASSERT_TRUE(UVantorFunctions::SetTrackingMode(Page.Mode));
			OpenSetupTab();
			// Finds the control to test from the kit widget's type name: a dropdown holds a
			// DropdownList, a numeric field a spin box, and the rest are taken as text boxes. It
			// searches again on each call, so the checks before and after connecting both look at
			// the widget shown at that moment.
			const auto Input = [](const TCHAR* Row)
			{
				const TSharedRef<SWidget> Field = QuillWidgetShowing(Row);
				const FString Type = Field->GetTypeAsString();
				const TArray<TSharedRef<SWidget>> Inputs = SlateTest::FindWidgetsOfType(Field, Type.Contains(TEXT("Dropdown")) ? TEXT("DropdownList")
					: Type.Contains(TEXT("Numeric")) ? TEXT("SSpinBox<T>") : TEXT("SEditableTextBox"));
				EXPECT_FALSE(Inputs.IsEmpty()) << TCHAR_TO_UTF8(Row);
				return Inputs.IsEmpty() ? Field : Inputs[0];
			};
			// Checking that the rows are enabled first proves that connecting is what disables
			// them.
			for (const TCHAR* Row : Page.Rows)
			{
				// Unicast holds the multicast row back in every state.
				if (Page.Mode != EUTrackingMode::Optitrack || FString(Row) != TEXT("Multicast Interface"))
				{
					EXPECT_TRUE(Input(Row)->IsFrameEnabled()) << TCHAR_TO_UTF8(Row);
				}
			}
			ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(TEXT("Connect"))));
			RunFrames(2);
			// Read once, so that the caption chosen below matches the state checked here. Either a
			// tracker still connecting or one already running will do, as long as it is not
			// Stopped.
			const EUTrackerConnectionState State = UVantorFunctions::GetTrackerConnectionState();
			ASSERT_NE(State, EUTrackerConnectionState::Stopped);
			for (const TCHAR* Row : Page.Rows) EXPECT_FALSE(Input(Row)->IsFrameEnabled()) << TCHAR_TO_UTF8(Row) << " while tracking runs";
			// The stop button reads "Abort" in the Running state and "Disconnect" in the other
			// active ones.
			const TCHAR* Stop = State == EUTrackerConnectionState::Running ? TEXT("Abort") : TEXT("Disconnect");
			EXPECT_TRUE(ButtonCaptioned(Stop)->IsFrameEnabled());
			ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(Stop)));
			RunFrames(2);
			// The next page changes the tracking mode, so each pass has to end with the tracker
			// stopped.
			EXPECT_EQ(UVantorFunctions::GetTrackerConnectionState(), EUTrackerConnectionState::Stopped);
		}
	}

	// The tracker service on its fixed port, serving two trackers, one client after another.
	class FSetupVivePage : public FSetupTrackerPages
	{
	protected:
		void SetUp() override
		{
			// The port is fixed, so a service from an earlier test must have released it before a
			// new one starts.
			ASSERT_TRUE(TessalyTest::WaitForFreePort(TessalyTest::TrackerServicePort));
			Service = MakeUnique<FChildProcess>(std::vector<std::string>{POSEHUB_PATH, "-d", "1", "--trackers", "2", "--rate", "60"});
			std::string Line;
			// Waits for the service's own output line, so that it is already serving when a test
			// presses Connect.
			ASSERT_TRUE(Service->ReadUntil("posehub: serving", Line)) << "the tracker service did not start";
			FSetupTrackerPages::SetUp();
			ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Vive));
		}

		void TearDown() override
		{
			// The base stops tracking first, while the service is still there, and only then is
			// the process released.
			FSetupTrackerPages::TearDown();
			Service.Reset();
		}

		TUniquePtr<FChildProcess> Service;
	};

	TEST_F(FSetupVivePage, TheTrackerListFillsFromTheServiceWhileConnectedAndEmptiesOnDisconnect)
	{
		OpenSetupTab();
		FSetupWindow& Window = FVirtualCameraBehaviour::GetInstance()->SetupWindow;
		Shown(TEXT("Vive Tracking Settings"));
		EXPECT_FALSE(DropdownLabelled(TEXT("Vive Tracker ID"))->IsFrameEnabled());
		EXPECT_EQ(DropdownChoice(TEXT("Vive Tracker ID")), FString(TEXT("No tracker detected.")));
		// The placeholder is a real entry in the options, so the list is not empty even with no
		// trackers.
		EXPECT_EQ(Window.ViveTrackerOptions, TArray<FString>{TEXT("No tracker detected.")});

		ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(TEXT("Connect"))));
		// Each change of the remembered count is one refresh of the dropdown.
		int32 Refreshes = 0;
		// Taken before any frame runs after the click. A count going from 0 straight to 2 is one
		// refresh; going through 1 would make two and fail the check below.
		uint16 Seen = Window.LastViveTrackerCount;
		bool bSawRunningToolTip = false;
		// The condition also samples the window each time it is evaluated. It counts and reads the
		// tooltip before testing for two trackers, so the final evaluation is included.
		ASSERT_TRUE(RunFramesUntil([&]()
		{
			if (Window.LastViveTrackerCount != Seen) ++Refreshes;
			Seen = Window.LastViveTrackerCount;
			const TSharedPtr<SWidget> Abort = SlateTest::FindWidgetShowingText(TEXT("Abort"));
			if (Abort && UVantorFunctions::GetTrackerConnectionState() == EUTrackerConnectionState::Running)
			{
				// Accumulated with |=, because the tooltip need only be seen once while the state
				// is Running with "Abort" on show.
				bSawRunningToolTip |= ButtonCaptioned(TEXT("Abort"))->GetToolTipText().ToString() == TEXT("Move Your Vive Puck/Tracker 1Foot");
			}
			return Window.LastViveTrackerCount == 2;
		}));
		EXPECT_TRUE(bSawRunningToolTip);
		// Another twenty frames of 0.1 s, two seconds of frame time, would reveal a dropdown that
		// keeps refreshing although the count has settled.
		for (int32 Index = 0; Index < 20; ++Index)
		{
			RunFrames();
			if (Window.LastViveTrackerCount != Seen) ++Refreshes;
			Seen = Window.LastViveTrackerCount;
		}
		EXPECT_EQ(Refreshes, 1) << "one refresh when the service's two trackers were reported";
		EXPECT_TRUE(DropdownLabelled(TEXT("Vive Tracker ID"))->IsFrameEnabled());
		EXPECT_EQ(OfferedOptions(TEXT("Vive Tracker ID")), (TArray<FString>{TEXT("LHR-SIM0000"), TEXT("LHR-SIM0001")}));

		Pick(TEXT("Vive Tracker ID"), 1);
		// Starts at 9, which is neither tracker's index, so a call that succeeds without writing a
		// result cannot pass.
		uint16 Active = 9;
		ASSERT_TRUE(Tessaly::API::TRACK_GetActiveViveTrackerIndex(&Active));
		EXPECT_EQ(Active, 1);
		RunFrames();
		EXPECT_EQ(DropdownChoice(TEXT("Vive Tracker ID")), FString(TEXT("LHR-SIM0001")));

		// The button now reads "Disconnect" and no longer "Abort", so the tracker has moved on
		// from the Running state seen earlier.
		ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(TEXT("Disconnect"))));
		RunFrames(2);
		EXPECT_EQ(UVantorFunctions::GetTrackerConnectionState(), EUTrackerConnectionState::Stopped);
		// Back at 0, the page shows the same placeholder and disabled dropdown as before
		// connecting.
		EXPECT_EQ(Window.LastViveTrackerCount, 0);
		EXPECT_EQ(DropdownChoice(TEXT("Vive Tracker ID")), FString(TEXT("No tracker detected.")));
		EXPECT_FALSE(DropdownLabelled(TEXT("Vive Tracker ID"))->IsFrameEnabled());
	}
}
