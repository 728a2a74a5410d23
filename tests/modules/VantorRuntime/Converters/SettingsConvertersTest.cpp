/*
 * Checks the converters for tracking, recording, export and custom FBX property settings. Tracker
 * settings go through the core's get and set calls, which share one record for the whole process;
 * the other groups are converted directly, without storing. Engine fields are wider or typed as
 * enums where the core uses small unsigned numbers, so many checks pin down what happens outside
 * the range: a value stops at the bound, falls back to a default or, for the recording version,
 * keeps its low bits.
 */
#include "Converters/SettingsConverters.h"
#include "EnginePrinters.h"

#include "Tessaly/API/TrackApi.h"

#include <gtest/gtest.h>

using namespace Tessaly::API;

namespace
{
	Tessaly::TrackerSettings CoreTrackerSettings()
	{
		Tessaly::TrackerSettings Settings;
		// The call hands back the pointer it was given, which also shows that it succeeded. EXPECT
		// is used because the helper returns a value.
		EXPECT_EQ(TRACK_GetTrackerSettings(&Settings), &Settings);
		return Settings;
	}

	TEST(SettingsConverters, TheTrackingSubRecordsComeBackFromTheCoreAsTheyWereSent)
	{
		// Starts from the core's current record, so settings outside the three sub-records are
		// sent back as they were.
		Tessaly::TrackerSettings Settings = CoreTrackerSettings();
		FOptitrackTrackingSettings Optitrack = OptitrackSettingsToFOptitrackTrackingSettings(Settings.Optitrack);
		FLiveLinkTrackingSettings LiveLink = LiveLinkSettingsToFLiveLinkTrackingSettings(Settings.LiveLink);
		FViconTrackingSettings Vicon = ViconSettingsToFViconTrackingSettings(Settings.Vicon);
		EXPECT_EQ(Optitrack.CoordinateSystem, EUNatNetCoordinateSystem::Yup);
		// These are the core's starting values. Tests that store tracker settings change the
		// shared record, so in one process this test has to run before them.
		EXPECT_EQ(Optitrack.ServerCommandPort, 1510);
		EXPECT_EQ(Vicon.MulticastAddress, FString(TEXT("239.0.0.0:44801")));
		EXPECT_EQ(Vicon.CoordinateSystem, EUViconCoordinateSystem::Yup);

		Optitrack.ConnectionType = EUNatNetConnectionType::Unicast;
		Optitrack.CoordinateSystem = EUNatNetCoordinateSystem::Zup;
		Optitrack.RigidBodyId = 7;
		Optitrack.ClientIP = TEXT("10.0.0.2");
		Optitrack.ServerIP = TEXT("10.0.0.1");
		Optitrack.MulticastIP = TEXT("239.255.42.99");
		Optitrack.ServerCommandPort = 1600;
		Optitrack.ServerDataPort = 1601;
		LiveLink.TrackingSourceName = TEXT("Mocap");
		LiveLink.TrackingSourceGUID = TEXT("6F9619FF8B86D011B42D00C04FC964FF");
		LiveLink.SubjectName = TEXT("Camera_01");
		LiveLink.IsCameraRole = true;
		LiveLink.OverrideLensInformation = true;
		Vicon.MulticastAddress = TEXT("239.1.1.1:44801");
		Vicon.LocalIP = TEXT("192.168.1.5:801");
		Vicon.SubjectName = TEXT("Rig");
		Vicon.CoordinateSystem = EUViconCoordinateSystem::Xup;
		Vicon.SegmentSpace = EUViconSegmentSpace::Static;
		Settings.Optitrack = FOptitrackTrackingSettingsToOptitrackSettings(Optitrack);
		Settings.LiveLink = FLiveLinkTrackingSettingsToLiveLinkSettings(LiveLink);
		Settings.Vicon = FViconTrackingSettingsToViconSettings(Vicon);
		ASSERT_TRUE(TRACK_SetTrackerSettings(&Settings));

		const Tessaly::TrackerSettings Stored = CoreTrackerSettings();
		// Compares the complete core record, so a value the core adjusted while storing would fail
		// here, before the engine side is looked at.
		EXPECT_TRUE(Stored == Settings);
		const FOptitrackTrackingSettings OptitrackBack = OptitrackSettingsToFOptitrackTrackingSettings(Stored.Optitrack);
		const FLiveLinkTrackingSettings LiveLinkBack = LiveLinkSettingsToFLiveLinkTrackingSettings(Stored.LiveLink);
		const FViconTrackingSettings ViconBack = ViconSettingsToFViconTrackingSettings(Stored.Vicon);
		// The three arrays must stay in the same order: the pointers are untyped, so a mismatch
		// would read one struct through another's layout.
		const UScriptStruct* Structs[] = {FOptitrackTrackingSettings::StaticStruct(), FLiveLinkTrackingSettings::StaticStruct(),
			FViconTrackingSettings::StaticStruct()};
		const void* Sent[] = {&Optitrack, &LiveLink, &Vicon};
		const void* Received[] = {&OptitrackBack, &LiveLinkBack, &ViconBack};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			FString SentText, ReceivedText;
			// Exporting through reflection compares the structs property by property without
			// listing them, so a property added later is covered too.
			Structs[Index]->ExportText(SentText, Sent[Index], nullptr, nullptr, PPF_None, nullptr);
			Structs[Index]->ExportText(ReceivedText, Received[Index], nullptr, nullptr, PPF_None, nullptr);
			// FString's == ignores case, so the case-sensitive form is needed to notice text that
			// came back in different case.
			EXPECT_TRUE(SentText.Equals(ReceivedText, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*ReceivedText);
		}
	}

	TEST(SettingsConverters, OptitrackPortsOutsideSixteenBitsStopAtTheirBounds)
	{
		Tessaly::TrackerSettings Settings = CoreTrackerSettings();
		FOptitrackTrackingSettings Optitrack;
		Optitrack.ServerCommandPort = 70000;
		Optitrack.ServerDataPort = -5;
		Settings.Optitrack = FOptitrackTrackingSettingsToOptitrackSettings(Optitrack);
		// Both ports stop at the 16-bit bounds. Wrapping would turn 70000 into 4464, a port that
		// looks valid but is the wrong one.
		EXPECT_EQ(Settings.Optitrack.ServerCommandPort, 65535);
		EXPECT_EQ(Settings.Optitrack.ServerDataPort, 0);
		ASSERT_TRUE(TRACK_SetTrackerSettings(&Settings));
		// The core keeps no port 0: it raises it to 1.
		const Tessaly::TrackerSettings Stored = CoreTrackerSettings();
		EXPECT_EQ(Stored.Optitrack.ServerCommandPort, 65535);
		EXPECT_EQ(Stored.Optitrack.ServerDataPort, 1);
	}

	TEST(SettingsConverters, UnknownOptitrackBytesReadAsMulticastAndYUp)
	{
		Tessaly::OptitrackTrackingSettings Core;
		// Values with no matching engine enumerator. Each falls back by itself, so one unknown
		// byte doesn't affect the other field.
		Core.ConnectionType = 2;
		Core.CoordinateSystem = 7;
		const FOptitrackTrackingSettings Engine = OptitrackSettingsToFOptitrackTrackingSettings(Core);
		EXPECT_EQ(Engine.ConnectionType, EUNatNetConnectionType::Multicast);
		EXPECT_EQ(Engine.CoordinateSystem, EUNatNetCoordinateSystem::Yup);
	}

	TEST(SettingsConverters, RecordingSettingsKeepTheLowSixteenBitsOfTheVersionAndAppendIt)
	{
		FRecordingSettings Engine;
		Engine.RecordingSpeed = 0.5f;
		Engine.FrameRatePreset.Identifier = 4;
		Engine.RecordingName = TEXT("Scene 12");
		// 65537 is 65536 + 1, so keeping the low sixteen bits leaves 1. Unlike the ports above,
		// the version wraps and doesn't stop at 65535.
		Engine.Version = 65537;
		Engine.PreRollSeconds = 2.5f;
		const Tessaly::RecordingSettings Core = FRecordingSettingsToRecordingSettings(Engine);
		EXPECT_EQ(Core.RecordingSpeed, 0.5f);
		EXPECT_EQ(Core.FrameRatePreset, 4u);
		EXPECT_EQ(Core.Version, 1);
		EXPECT_EQ(Core.PreRollSeconds, 2.5f);
		EXPECT_EQ(Core.AppendVersionNumber, 1);
		// The engine record sets no append flag, yet the core's is 1 after conversion, so the take
		// name gets its suffix: "Scene 12" with version 1 gives "Scene 12_v1".
		EXPECT_STREQ(Core.GetTakeName().c_str(), "Scene 12_v1");
	}

	TEST(SettingsConverters, ExportSettingsKeepTheCoreThreadCountAndMemoryBudget)
	{
		FReviewExportSettings Engine;
		Engine.FilePolicy = EUReviewExportFileAction::Autorename;
		Engine.FilePath = TEXT("/tmp/exports");
		Engine.FilePrefix = TEXT("Take_");
		Engine.bCreateSubFoldersForMultiExport = true;
		Engine.bStartAtEmbeddedTimecode = true;
		Engine.FrameStart = 10;
		Engine.FrameEnd = 250;
		Engine.Type = EUReviewExportType::Native;
		Engine.FBXSettings.bAscii = true;
		Engine.FBXSettings.bYUp = false;
		Engine.FBXSettings.bLeftHanded = true;
		Engine.FBXSettings.UnitConversion = 0.01f;
		Engine.ImageSettings.Width = 1280;
		Engine.ImageSettings.JPGQuality = 90;
		const Tessaly::ReviewExportSettings Core = FReviewExportSettingsToReviewExportSettings(Engine);
		EXPECT_EQ(Core.Type, 3);
		// The test sets neither the thread count nor the memory budget on the engine record; the
		// converted record must still carry these core values rather than zero.
		EXPECT_EQ(Core.MaxNumExportThreads, 16);
		EXPECT_EQ(Core.MaxExportRamUseMB, 1024u);
		EXPECT_EQ(Core.FilePolicy, 2);
		EXPECT_STREQ(Core.FilePath.c_str(), "/tmp/exports");
		EXPECT_STREQ(Core.FilePrefix.c_str(), "Take_");
		EXPECT_EQ(Core.bCreateSubFoldersForMultiExport, 1);
		// Left unset above while its two neighbours are on, so a flag copied to the wrong field
		// would show.
		EXPECT_EQ(Core.bUseMasterSequenceRelativeExportFrameTimes, 0);
		EXPECT_EQ(Core.bStartAtEmbeddedTimecode, 1);
		EXPECT_EQ(Core.FrameStart, 10u);
		EXPECT_EQ(Core.FrameEnd, 250u);
		EXPECT_EQ(Core.FBXSettings.bAscii, 1);
		EXPECT_EQ(Core.FBXSettings.bYUp, 0);
		EXPECT_EQ(Core.FBXSettings.bLeftHanded, 1);
		EXPECT_EQ(Core.FBXSettings.UnitConversion, 0.01f);
		EXPECT_EQ(Core.ImageSettings.Width, 1280);
		EXPECT_EQ(Core.ImageSettings.JPGQuality, 90);
	}

	TEST(SettingsConverters, ExportTypesAndFilePoliciesMapByName)
	{
		// Listed in the order of the core's numbers 0, 1 and 2, so the index doubles as the
		// expected value. Native is 3 and is covered by the previous test.
		const EUReviewExportType Types[] = {EUReviewExportType::FBX, EUReviewExportType::PNG, EUReviewExportType::JPG};
		for (uint8 Index = 0; Index < 3; ++Index)
		{
			FReviewExportSettings Engine;
			Engine.Type = Types[Index];
			// The policy is cast from the index, so this holds as long as the first three
			// enumerators keep the values 0 to 2.
			Engine.FilePolicy = static_cast<EUReviewExportFileAction>(Index);
			const Tessaly::ReviewExportSettings Core = FReviewExportSettingsToReviewExportSettings(Engine);
			EXPECT_EQ(Core.Type, Index);
			EXPECT_EQ(Core.FilePolicy, Index);
		}
	}

	TEST(SettingsConverters, OutOfRangeExportNumbersStopAtTheCoreBoundsInsteadOfWrapping)
	{
		FReviewExportSettings Engine;
		Engine.FrameStart = -3;
		Engine.FrameEnd = -1;
		Engine.ImageSettings.Width = 70000;
		Engine.ImageSettings.JPGQuality = 356;
		const Tessaly::ReviewExportSettings Core = FReviewExportSettingsToReviewExportSettings(Engine);
		// Negative frames stop at 0. The core's frame numbers are unsigned, so a plain cast of -3
		// would become a huge frame number.
		EXPECT_EQ(Core.FrameStart, 0u);
		EXPECT_EQ(Core.FrameEnd, 0u);
		// 70000 stops at the 16-bit maximum; wrapping would give 4464, a believable but wrong
		// width.
		EXPECT_EQ(Core.ImageSettings.Width, 65535);
		// 356 would wrap to the valid-looking 100; 255 is refused by the export's own check.
		EXPECT_EQ(Core.ImageSettings.JPGQuality, 255);
	}

	TEST(SettingsConverters, ACustomPropertyCrossesBothWays)
	{
		FCustomFbxProperty Engine;
		Engine.Name = TEXT("Lens Note");
		Engine.Type = EUCustomFbxPropertyType::StringType;
		// The type is a string, but the integer and float are filled in as well: all three values
		// must cross whatever the type says.
		Engine.IntValue = -4;
		Engine.FloatValue = 2.5f;
		Engine.StringValue = TEXT("Soft focus");
		Engine.IsVisibleInGUI = false;
		const Tessaly::CustomFbxProperty Core = FCustomFbxPropertyToCustomFbxProperty(Engine);
		EXPECT_STREQ(Core.Name.c_str(), "Lens Note");
		EXPECT_EQ(Core.Type, 2);
		EXPECT_EQ(Core.IntValue, -4);
		EXPECT_EQ(Core.FloatValue, 2.5f);
		EXPECT_STREQ(Core.StringValue.c_str(), "Soft focus");
		EXPECT_EQ(Core.IsVisibleInGUI, 0);

		const FCustomFbxProperty Back = CustomFbxPropertyToFCustomFbxProperty(Core);
		FString SentText, ReceivedText;
		FCustomFbxProperty::StaticStruct()->ExportText(SentText, &Engine, nullptr, nullptr, PPF_None, nullptr);
		FCustomFbxProperty::StaticStruct()->ExportText(ReceivedText, &Back, nullptr, nullptr, PPF_None, nullptr);
		// Compared as exported text, again with case, and the text received is printed on failure
		// to show which property differs.
		EXPECT_TRUE(SentText.Equals(ReceivedText, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*ReceivedText);
	}

	TEST(SettingsConverters, ACustomPropertyTypeBeyondFloatIsAString)
	{
		Tessaly::CustomFbxProperty Core;
		Core.Type = 5;
		// Any non-zero byte counts as visible, not just 1.
		Core.IsVisibleInGUI = 7;
		const FCustomFbxProperty Engine = CustomFbxPropertyToFCustomFbxProperty(Core);
		EXPECT_EQ(Engine.Type, EUCustomFbxPropertyType::StringType);
		EXPECT_TRUE(Engine.IsVisibleInGUI);
		// The name was never set here, so this is the core record's default name passed through
		// the conversion.
		EXPECT_EQ(Engine.Name, FString(TEXT("New Property")));
	}
}
