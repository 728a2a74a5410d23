/*
 * Checks the option label tables against written-out literals: the labels and their order, the row
 * counts against the enums, and the frame rates and pixel sizes held in tables of their own. A
 * row's index stands for an enum value, so a row added, dropped or moved in one table alone would
 * shift the meaning of the rows after it. One parameterised test compares the labels table by
 * table; plain tests cover the counts, the rates, the sizes and the conversion from a tracking
 * mode row to its enum value.
 */
#include "EnginePrinters.h"
#include "Options/VantorOptionTables.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorRecordingStructs.h"

#include <gtest/gtest.h>

namespace
{
	// One table under test. Labels holds the table's address, not a copy, so the table is read
	// when the test body runs and has to live that long.
	struct FTableCase
	{
		const char* Table;
		const TArray<FString>* Labels;
		TArray<FString> Expected;
	};

	// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
	// FTableCase; without it a failing case would be shown as raw bytes instead of the table's
	// name.
	void PrintTo(const FTableCase& Case, std::ostream* Stream) { *Stream << Case.Table; }

	// The instantiation below prefixes this suite's name, giving All/OptionTables, so the plain
	// tests named OptionTables form a separate suite and don't share this fixture.
	class OptionTables : public testing::TestWithParam<FTableCase> {};

	TEST_P(OptionTables, ListTheirLabelsInEnumOrder)
	{
		// Compares whole arrays, so a missing, extra or swapped label fails as well as a misspelt
		// one.
		EXPECT_EQ(*GetParam().Labels, GetParam().Expected);
	}

	// The expected labels are spelled out instead of derived from the enums, so renaming or
	// reordering a label means changing it here too. A new table needs its own case, as nothing
	// here discovers tables.
	INSTANTIATE_TEST_SUITE_P(All, OptionTables, testing::Values(
		FTableCase{"TrackingMode", &TrackingModeOptions,
			{TEXT("ARKit (Companion App)"), TEXT("Vive Tracker"), TEXT("Optitrack"), TEXT("LiveLink"), TEXT("Vicon"), TEXT("Custom")}},
		FTableCase{"FocusMethod", &FocusMethodOptions, {TEXT("None"), TEXT("Manual"), TEXT("Tracking")}},
		FTableCase{"ApplicationMode", &ApplicationModeOptions, {TEXT("Virtual Camera")}},
		FTableCase{"ExposureMode", &ExposureModeOptions, {TEXT("Unreal Setting"), TEXT("Physical Simulation")}},
		FTableCase{"ProjectTimebase", &ProjectTimebaseOptions,
			{TEXT("Match Project Setting"), TEXT("Match Genlock"), TEXT("23.976 FPS"), TEXT("24 FPS"), TEXT("25 FPS"), TEXT("29.97 FPS"),
				TEXT("30 FPS"), TEXT("48 FPS"), TEXT("50 FPS"), TEXT("59.94 FPS"), TEXT("60 FPS")}},
		FTableCase{"CompanionAppMode", &CompanionAppModeOptions, {TEXT("Viewport & Control"), TEXT("Control Only")}},
		FTableCase{"StreamMode", &StreamModeOptions, {TEXT("NDI")}},
		FTableCase{"NatNetConnectionType", &NatNetConnectionTypeOptions, {TEXT("Multicast"), TEXT("Unicast")}},
		FTableCase{"NatNetCoordinateSystem", &NatNetCoordinateSystemOptions, {TEXT("Z-Up"), TEXT("Y-Up")}},
		FTableCase{"ViconCoordinateSystem", &ViconCoordinateSystemOptions, {TEXT("Z-Up"), TEXT("Y-Up"), TEXT("X-Up")}},
		FTableCase{"ViconSegmentSpace", &ViconSegmentSpaceOptions, {TEXT("Global"), TEXT("Local"), TEXT("Static")}},
		FTableCase{"CameraProperty", &CameraPropertyOptions,
			{TEXT("Forward Movement"), TEXT("Right Movement"), TEXT("Up Movement"), TEXT("Focus Distance"), TEXT("Focal Length"),
				TEXT("Tilt (Rotation)"), TEXT("Pan (Rotation)")}},
		FTableCase{"JoyType", &JoyTypeOptions, {TEXT("Button"), TEXT("Axis"), TEXT("DPad")}},
		FTableCase{"CustomFbxPropertyType", &CustomFbxPropertyTypeOptions, {TEXT("Int"), TEXT("Float"), TEXT("String")}},
		FTableCase{"ReviewExportFileAction", &ReviewExportFileActionOptions, {TEXT("Prompt"), TEXT("Overwrite"), TEXT("Autorename")}},
		FTableCase{"ReviewExportType", &ReviewExportTypeOptions, {TEXT("FBX"), TEXT("PNG"), TEXT("JPG")}},
		FTableCase{"RecordingType", &RecordingTypeOptions, {TEXT("Animation Sequence"), TEXT("Animation Sequence & Viewport Stream")}},
		FTableCase{"VideoResolution", &VideoResolutionOptions,
			{TEXT("426 x 240"), TEXT("640 x 360"), TEXT("854 x 480"), TEXT("1280 x 720"), TEXT("1920 x 1080"), TEXT("2560 x 1440"),
				TEXT("3840 x 2160")}},
		FTableCase{"OverlayKind", &OverlayKindOptions,
			{TEXT("Disabled"), TEXT("3x3Grid"), TEXT("2x2Grid"), TEXT("FocusRing"), TEXT("Crosshair"), TEXT("Rabatment")}}));

	// Where the last enum value is offered, the count is that value plus one: eleven time bases
	// mean FPS_60 is 10. The last three checks have no plus one, because one value has no row:
	// TrackingMode lacks its first value, None, while the other two lists stop just before Native
	// and Simulcam.
	TEST(OptionTables, EveryEnumValueHasItsRowExceptThoseNotOffered)
	{
		EXPECT_EQ(ProjectTimebaseOptions.Num(), int32(EUProjectTimebase::FPS_60) + 1);
		EXPECT_EQ(ProjectTimebaseFrameRates.Num(), int32(EUProjectTimebase::FPS_60) + 1);
		EXPECT_EQ(VideoResolutionOptions.Num(), int32(EVideoResolution::_3840x2160) + 1);
		EXPECT_EQ(VideoResolutionSizes.Num(), int32(EVideoResolution::_3840x2160) + 1);
		EXPECT_EQ(TrackingModeOptions.Num(), int32(EUTrackingMode::Custom));
		EXPECT_EQ(ReviewExportTypeOptions.Num(), int32(EUReviewExportType::Native));
		EXPECT_EQ(ApplicationModeOptions.Num(), int32(EUApplicationMode::Simulcam));
	}

	TEST(OptionTables, TimeBasesGiveTheirNamedRationalRates)
	{
		// Numerator and denominator in enum order. The first two rows are the Match entries, whose
		// table rate is 30/1.
		const TPair<int32, int32> Expected[] = {{30, 1}, {30, 1}, {24000, 1001}, {24, 1}, {25, 1}, {30000, 1001}, {30, 1}, {48, 1},
			{50, 1}, {60000, 1001}, {60, 1}};
		for (int32 Index = 0; Index < 11; ++Index)
		{
			EXPECT_EQ(ProjectTimebaseFrameRates[Index], Expected[Index]) << Index;
		}
	}

	// The comparisons are exact: 60000/1001 is 59.94005994..., which as a float has to equal
	// 59.94006f.
	TEST(OptionTables, NtscTimeBasesAreTheSinglePrecisionQuotient)
	{
		const auto Rate = [](EUProjectTimebase Timebase) { return ProjectTimebaseFrameRates[int32(Timebase)]; };
		// Both parts become float before the division; dividing the integers would give 59 for
		// 60000/1001.
		const auto Value = [&](EUProjectTimebase Timebase) { return float(Rate(Timebase).Key) / float(Rate(Timebase).Value); };
		EXPECT_EQ(ProjectTimebaseOptions[int32(EUProjectTimebase::FPS_59_94)], FString(TEXT("59.94 FPS")));
		// The extra parentheses keep the comma between the template arguments from splitting the
		// macro's arguments.
		EXPECT_EQ(Rate(EUProjectTimebase::FPS_59_94), (TPair<int32, int32>(60000, 1001)));
		EXPECT_EQ(Value(EUProjectTimebase::FPS_59_94), 59.94006f);
		EXPECT_EQ(ProjectTimebaseOptions[int32(EUProjectTimebase::FPS_23_976)], FString(TEXT("23.976 FPS")));
		EXPECT_EQ(Value(EUProjectTimebase::FPS_23_976), 23.976025f);
		EXPECT_EQ(Rate(EUProjectTimebase::FPS_29_97), (TPair<int32, int32>(30000, 1001)));
		EXPECT_EQ(Value(EUProjectTimebase::FPS_29_97), 29.97003f);
		EXPECT_EQ(Rate(EUProjectTimebase::MatchGenlock), (TPair<int32, int32>(30, 1)));
	}

	TEST(OptionTables, VideoResolutionsGiveTheirPixelSizes)
	{
		// Checks the first row, the last and one between them, so that sizes shifted against the
		// enum are noticed.
		EXPECT_EQ(VideoResolutionSizes[int32(EVideoResolution::_1920x1080)], (TPair<int32, int32>(1920, 1080)));
		EXPECT_EQ(VideoResolutionOptions[int32(EVideoResolution::_1920x1080)], FString(TEXT("1920 x 1080")));
		EXPECT_EQ(VideoResolutionSizes[int32(EVideoResolution::_426x240)], (TPair<int32, int32>(426, 240)));
		EXPECT_EQ(VideoResolutionSizes[int32(EVideoResolution::_3840x2160)], (TPair<int32, int32>(3840, 2160)));
	}

	// The list leaves out None, so row 0 is enum value 1 and row 5 is Custom, value 6. An index
	// outside the six rows, such as 6 or -1, gives ARKit.
	TEST(OptionTables, TrackingModeEntriesSelectTheModeAfterNone)
	{
		EXPECT_EQ(TrackingModeFromOptionIndex(0), EUTrackingMode::ARKit);
		EXPECT_EQ(TrackingModeFromOptionIndex(5), EUTrackingMode::Custom);
		EXPECT_EQ(TrackingModeFromOptionIndex(6), EUTrackingMode::ARKit);
		EXPECT_EQ(TrackingModeFromOptionIndex(-1), EUTrackingMode::ARKit);
	}
}
