// The Setup tab's frame, tracking pages, general tracking rows and Live Link page, worked as an
// operator works them over the real core and a Live Link client with two sources.
#include "LiveLink/LiveLinkTestSource.h"
#include "Setup/SetupWindowSession.h"

#include "Tessaly/API/RecApi.h"

#include <regex>

namespace
{
	using namespace SetupTest;

	bool FileHas(const std::string& Text, const char* Pattern) { return std::regex_search(Text, std::regex(Pattern)); }

	class FSetupWindowTab : public TSetupWindowSession<FEditorModuleSession>
	{
	protected:
		void TearDown() override
		{
			UVantorFunctions::ShutdownTracking();
			TSetupWindowSession<FEditorModuleSession>::TearDown();
		}
	};

	TEST_F(FSetupWindowTab, OpeningWithNoTrackingModeStoresARKitAndShowsItsPage)
	{
		UVantorFunctions::SetTrackingMode(EUTrackingMode::None);
		ASSERT_EQ(UVantorFunctions::GetTrackingMode(), EUTrackingMode::None);
		OpenSetupTab();
		EXPECT_EQ(UVantorFunctions::GetTrackingMode(), EUTrackingMode::ARKit);
		EXPECT_TRUE(FileHas(GlobalSettingsText(), "\"TrackingMode\"\\s*:\\s*1\\b"));
		Shown(TEXT("ARKit Tracking Settings"));
		Shown(TEXT("Connect ARKit Tracking"));
		EXPECT_EQ(DropdownChoice(TEXT("Tracking")), FString(TEXT("ARKit (Companion App)")));
		for (const TCHAR* TabName : {TEXT("Vive"), TEXT("Optitrack"), TEXT("Vicon")})
		{
			EXPECT_FALSE(SlateTest::FindWidgetShowingText(TabName)) << "no tab buttons: " << TCHAR_TO_UTF8(TabName);
		}

		Pick(TEXT("Tracking"), 3);
		RunFrames();
		EXPECT_EQ(UVantorFunctions::GetTrackingMode(), EUTrackingMode::LiveLink);
		Shown(TEXT("LiveLink Tracking Settings"));
		EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("ARKit Tracking Settings")));
		EXPECT_EQ(SpinBoxLabelled<float>(TEXT("Unit Conversion"))->GetValue(), 1.0f);
	}

	TEST_F(FSetupWindowTab, LiveLinkSourceAndSubjectAreChosenFromTheClientAndLockWhileTracking)
	{
		FScopedLiveLinkClient LiveLink;
		const TSharedPtr<FLiveLinkTestSource> First = LiveLink.AddSource(TEXT("Mocap Stage"));
		const TSharedPtr<FLiveLinkTestSource> Second = LiveLink.AddSource(TEXT("Camera Crane"));
		FLiveLinkCameraStaticData CameraData;
		CameraData.bIsFocalLengthSupported = true;
		Second->AddCameraSubject(TEXT("CraneCam"), CameraData);
		Second->AddTransformSubject(TEXT("CraneArm"));
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::LiveLink));
		FLiveLinkTrackingSettings Start = UVantorFunctions::GetLiveLinkTrackingSettings();
		Start.OverrideLensInformation = true;
		UVantorFunctions::SetLiveLinkTrackingSettings(Start);
		OpenSetupTab();

		const TSharedRef<Quill::DropdownList> Source = DropdownLabelled(TEXT("Source"));
		ASSERT_TRUE(SlateTest::OpenCombo(Source));
		RunFrames(2);
		TArray<FString> Offered;
		for (const TSharedRef<SWidget>& Row : SlateTest::ListRows(*SlateTest::ComboList(*Source)))
		{
			Offered.Add(StaticCastSharedRef<STextBlock>(SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock"))[0])->GetText().ToString());
		}
		EXPECT_EQ(Offered, (TArray<FString>{TEXT("None"), TEXT("Mocap Stage"), TEXT("Camera Crane")}));
		ASSERT_TRUE(SlateTest::PickComboRow(Source, 2, SlateTest::EComboPick::Click));
		RunFrames();
		FLiveLinkTrackingSettings Stored = UVantorFunctions::GetLiveLinkTrackingSettings();
		EXPECT_EQ(Stored.TrackingSourceName, FString(TEXT("Camera Crane")));
		EXPECT_EQ(Stored.TrackingSourceGUID, Second->GetGuid().ToString(EGuidFormats::Digits));
		EXPECT_TRUE(std::regex_match(std::string(TCHAR_TO_UTF8(*Stored.TrackingSourceGUID)), std::regex("[0-9A-F]{32}")));
		EXPECT_EQ(Stored.SubjectName, FString(TEXT("None")));
		EXPECT_FALSE(Stored.OverrideLensInformation) << "\"None\" has no camera role";
		const std::string File = GlobalSettingsText();
		EXPECT_TRUE(FileHas(File, ("\"TrackingSourceGUID\"\\s*:\\s*\"" + std::string(TCHAR_TO_UTF8(*Stored.TrackingSourceGUID)) + "\"").c_str()));
		EXPECT_TRUE(DropdownLabelled(TEXT("Subject"))->IsFrameEnabled());

		// A camera subject keeps the override as it was; one without the role clears it.
		Stored.OverrideLensInformation = true;
		UVantorFunctions::SetLiveLinkTrackingSettings(Stored);
		Pick(TEXT("Subject"), 1);
		Stored = UVantorFunctions::GetLiveLinkTrackingSettings();
		EXPECT_EQ(Stored.SubjectName, FString(TEXT("CraneCam")));
		EXPECT_TRUE(Stored.IsCameraRole);
		EXPECT_TRUE(Stored.OverrideLensInformation);
		RunFrames();
		EXPECT_TRUE(CheckBoxLabelled(TEXT("Override Camera Lens Information"))->IsFrameEnabled());
		Pick(TEXT("Subject"), 2);
		Stored = UVantorFunctions::GetLiveLinkTrackingSettings();
		EXPECT_EQ(Stored.SubjectName, FString(TEXT("CraneArm")));
		EXPECT_FALSE(Stored.OverrideLensInformation);
		Pick(TEXT("Subject"), 1);

		// The connect button follows the subject's enabled state in the client.
		RunFrames();
		EXPECT_TRUE(ButtonCaptioned(TEXT("Connect"))->IsFrameEnabled());
		LiveLink.Client.SetSubjectEnabled({Second->GetGuid(), TEXT("CraneCam")}, false);
		RunFrames();
		EXPECT_FALSE(ButtonCaptioned(TEXT("Connect"))->IsFrameEnabled());
		LiveLink.Client.SetSubjectEnabled({Second->GetGuid(), TEXT("CraneCam")}, true);
		RunFrames();

		// Connecting chooses LiveLink again, which sets the unit conversion back to 1.
		TypeInto(SpinBoxLabelled<float>(TEXT("Unit Conversion")), TEXT("250"));
		EXPECT_EQ(UVantorFunctions::GetTrackingToWorldUnits(), 250.0f);
		ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(TEXT("Connect"))));
		RunFrames(2);
		EXPECT_NE(UVantorFunctions::GetTrackerConnectionState(), EUTrackerConnectionState::Stopped);
		EXPECT_EQ(UVantorFunctions::GetTrackingToWorldUnits(), 1.0f);

		EXPECT_FALSE(DropdownLabelled(TEXT("Tracking"))->IsFrameEnabled());
		EXPECT_FALSE(DropdownLabelled(TEXT("Source"))->IsFrameEnabled());
		EXPECT_FALSE(DropdownLabelled(TEXT("Subject"))->IsFrameEnabled());
		EXPECT_FALSE(CheckBoxLabelled(TEXT("Override Camera Lens Information"))->IsFrameEnabled());
		EXPECT_TRUE(SpinBoxLabelled<float>(TEXT("Unit Conversion"))->IsFrameEnabled());
		EXPECT_TRUE(SpinBoxLabelled<float>(TEXT("Comfort Tilt"))->IsFrameEnabled());
	}

	TEST_F(FSetupWindowTab, ComfortTiltShowsDegreesStopsAtNinetyAndLocksOnlyWhileATakeRecords)
	{
		OpenSetupTab();
		const TSharedRef<SSpinBox<float>> Tilt = SpinBoxLabelled<float>(TEXT("Comfort Tilt"));
		TypeInto(Tilt, TEXT("120"));
		EXPECT_EQ(UVantorFunctions::GetComfortTilt(), 90.0f);
		EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("90.0\u00b0")) || SlateTest::FindWidgetShowingText(TEXT("90.0 \u00b0")) || SlateTest::FindWidgetShowingText(TEXT("90 \u00b0")));
		TypeInto(Tilt, TEXT("-120"));
		EXPECT_EQ(UVantorFunctions::GetComfortTilt(), -90.0f);
		EXPECT_TRUE(FileHas(GlobalSettingsText(), "\"DeviceTilt\"\\s*:\\s*-90"));

		ASSERT_TRUE(Tessaly::API::REC_StartRecording());
		ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
		RunFrames();
		EXPECT_FALSE(SpinBoxLabelled<float>(TEXT("Comfort Tilt"))->IsFrameEnabled());
		EXPECT_TRUE(SpinBoxLabelled<float>(TEXT("Unit Conversion"))->IsFrameEnabled());
		Tessaly::API::REC_StopRecording();
		RunFrames();
		EXPECT_TRUE(SpinBoxLabelled<float>(TEXT("Comfort Tilt"))->IsFrameEnabled());
	}
}
