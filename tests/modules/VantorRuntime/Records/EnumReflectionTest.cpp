/*
 * Pins what reflection reports for the runtime's enums: names, values, C++ form, tooltips, display
 * names and editor metadata. Two tables drive most of it: a row holds a StaticEnum function and
 * the literals expected of it, and the parameterised tests call that function and compare.
 * EnumeratorsOf turns a reflected enum into one line of text, so that a row can state its
 * enumerators at once. Two plain tests at the end cover the bit-mask metadata of the additive
 * recording settings and an enum property written to and read from text. A renamed, renumbered or
 * added enumerator has to be changed in its row too.
 */
#include "EnginePrinters.h"
#include "UObject/UnrealType.h"
#include "VantorRuntimeStructs.h"

#include <gtest/gtest.h>

namespace
{
	// One row of the enum table. It is filled from function addresses and literals alone, so
	// building the table at start-up looks up no reflected type.
	struct FEnumCase
	{
		// Called only when a test runs. It is a plain function pointer because StaticEnum is a
		// template, with one instance for each enum type.
		UEnum* (*Enum)();
		const TCHAR* Name;
		// Short names with their values, in reflected order and parted by single spaces, such as
		// "Prime=0 Zoom=1". It has to take the form that EnumeratorsOf builds, and the closing
		// _MAX entry is left out.
		const TCHAR* Enumerators;
		bool bBlueprintType;
		const TCHAR* ToolTip;
	};

	// Found by gtest through the parameter's namespace, so it has to stay beside FEnumCase. A
	// failing case is then shown as, say, EFocusType, where gtest would otherwise print the raw
	// bytes of the struct.
	void PrintTo(const FEnumCase& Case, std::ostream* Stream) { *Stream << TCHAR_TO_UTF8(Case.Name); }

	// Joins the entries in index order. ECurvePairType has three of them, Default, Curve and the
	// closing _MAX, so the loop takes indices 0 and 1 and returns "Default=0 Curve=1". An enum
	// with nothing but _MAX gives an empty text.
	FString EnumeratorsOf(const UEnum* Enum)
	{
		FString Out;
		// The last entry is the engine's "_MAX".
		for (int32 Index = 0; Index + 1 < Enum->NumEnums(); ++Index)
		{
			// The space goes before each entry but the first, so the result has none at its end to
			// upset the comparison.
			if (!Out.IsEmpty()) Out += TEXT(" ");
			// The cast makes the argument match %lld on platforms where int64 is another type than
			// long long.
			Out += FString::Printf(TEXT("%s=%lld"), *Enum->GetNameStringByIndex(Index), (long long)Enum->GetValueByIndex(Index));
		}
		return Out;
	}

	// Expected values are written out by hand and not taken from the enums, so that a changed
	// number shows up as a failure. That matters for EUAdditiveRecordingState, whose values serve
	// as mask bits. The order of the rows is free, but the order of the enumerators within a row
	// is not.
	const FEnumCase EnumCases[] = {
		{&StaticEnum<ECurvePairType>, TEXT("ECurvePairType"), TEXT("Default=0 Curve=1"), false, TEXT("Enum that allows swapping from a digit value or curve value type.")},
		{&StaticEnum<EFocusType>, TEXT("EFocusType"), TEXT("Prime=0 Zoom=1"), true, TEXT("Enum that describes the Focus type.")},
		{&StaticEnum<ELensType>, TEXT("ELensType"), TEXT("Spherical=0 Anamorphic=1"), true, TEXT("Enum that describes the Lens type.")},
		{&StaticEnum<EDistortionMode>, TEXT("EDistortionMode"), TEXT("None=0 Coefficients=1 STMap=2"), true, TEXT("Enum that describes the Distortion mode.")},
		{&StaticEnum<EUPlatformType>, TEXT("EUPlatformType"), TEXT("None=0 Component=1 Socket=2"), true, TEXT("Enum that describes the Platforming type.")},
		{&StaticEnum<EUTrackingMode>, TEXT("EUTrackingMode"), TEXT("None=0 ARKit=1 Vive=2 Optitrack=3 LiveLink=4 Vicon=5 Custom=6"), true,
			TEXT("Enum that describes the Tracking mode.")},
		{&StaticEnum<EUTrackerConnectionState>, TEXT("EUTrackerConnectionState"), TEXT("Stopped=0 Running=1 Connected=2"), true,
			TEXT("Enum that describes the current Tracking state.")},
		{&StaticEnum<EUCompanionAppConnectionState>, TEXT("EUCompanionAppConnectionState"), TEXT("Stopped=0 Running=1 Connected=2"), true,
			TEXT("Enum that describes the current connection state of the Companion app.")},
		{&StaticEnum<EUCompanionAppMode>, TEXT("EUCompanionAppMode"), TEXT("ViewportAndControl=0 ControlOnly=1"), true,
			TEXT("Enum that describes the Companion app control mode.")},
		{&StaticEnum<EUStreamMode>, TEXT("EUStreamMode"), TEXT("NDI=0"), true, TEXT("Enum that describes the streaming mode for Vantor.")},
		{&StaticEnum<EUNatNetConnectionType>, TEXT("EUNatNetConnectionType"), TEXT("Multicast=0 Unicast=1"), true,
			TEXT("Enum that describes the connection type for Optitrack.")},
		{&StaticEnum<EUNatNetCoordinateSystem>, TEXT("EUNatNetCoordinateSystem"), TEXT("Zup=0 Yup=1"), true, TEXT("Enum that describes the Optitrack coordinate system.")},
		{&StaticEnum<EUViconCoordinateSystem>, TEXT("EUViconCoordinateSystem"), TEXT("Zup=0 Yup=1 Xup=2"), true, TEXT("Enum that describes the coordinate system for Vicon.")},
		{&StaticEnum<EUViconSegmentSpace>, TEXT("EUViconSegmentSpace"), TEXT("Global=0 Local=1 Static=2"), true, TEXT("Enum that describes the segment space for Vicon.")},
		{&StaticEnum<EUSpace>, TEXT("EUSpace"), TEXT("Local=0 LocalUpAligned=1 Global=2"), true, TEXT("Enum that describes the Scaling space.")},
		{&StaticEnum<EUPlatformMode>, TEXT("EUPlatformMode"), TEXT("None=0 Location=1 LocationAndRotation=2"), true, TEXT("Enum that describes the Platforming mode.")},
		{&StaticEnum<EUCameraFocusMethod>, TEXT("EUCameraFocusMethod"), TEXT("None=0 Manual=1 Tracking=2"), false, TEXT("Enum for the type of Focus method to use.")},
		{&StaticEnum<EUExposureMode>, TEXT("EUExposureMode"), TEXT("Unreal=0 Physical=1"), true, TEXT("Enum that describes the Exposure mode.")},
		{&StaticEnum<EUApplicationMode>, TEXT("EUApplicationMode"), TEXT("VirtualCamera=0 Simulcam=1"), true, TEXT("Enum that describes the Application mode.")},
		{&StaticEnum<EUProjectTimebase>, TEXT("EUProjectTimebase"),
			TEXT("MatchProjectSetting=0 MatchGenlock=1 FPS_23_976=2 FPS_24=3 FPS_25=4 FPS_29_97=5 FPS_30=6 FPS_48=7 FPS_50=8 FPS_59_94=9 FPS_60=10"), true,
			TEXT("Enum that describes a framerate for Project timebase.")},
		{&StaticEnum<EUAdditiveRecordingState>, TEXT("EUAdditiveRecordingState"), TEXT("None=0 Keep=1 Add=2"), true, TEXT("Enum to describe a Additive recording state.")},
		{&StaticEnum<EUCameraProperty>, TEXT("EUCameraProperty"),
			TEXT("ForwardMovement=0 RightMovement=1 UpMovement=2 FocusDistance=3 FocalLength=4 TiltRotation=5 PanRotation=6"), true,
			TEXT("Enum to describe a type of property to be used on a Camera binding.")},
		{&StaticEnum<EUCustomFbxPropertyType>, TEXT("EUCustomFbxPropertyType"), TEXT("IntType=0 FloatType=1 StringType=2"), true, TEXT("Enum to describe a custom FBX property type.")},
		{&StaticEnum<EUReviewExportFileAction>, TEXT("EUReviewExportFileAction"), TEXT("Prompt=0 Overwrite=1 Autorename=2"), true,
			TEXT("Enum to describe the recording export file action.")},
		{&StaticEnum<EUReviewExportType>, TEXT("EUReviewExportType"), TEXT("FBX=0 PNG=1 JPG=2 Native=3"), true, TEXT("Enum to describe the recording export type.")},
		{&StaticEnum<ERecordingType>, TEXT("ERecordingType"), TEXT("ANIMATION_SEQUENCE=0 ANIMATION_SEQUENCE_VIEWPORT_STREAM=1"), true,
			TEXT("Enum to describe the type of Vantor recording.")},
		{&StaticEnum<EOpenCvVideoFormat>, TEXT("EOpenCvVideoFormat"), TEXT("MP4=0 AVI=1 MOV=2"), true,
			TEXT("Enum to describe the type of video format for use with Viewport recording.")},
		{&StaticEnum<EVideoResolution>, TEXT("EVideoResolution"),
			TEXT("_426x240=0 _640x360=1 _854x480=2 _1280x720=3 _1920x1080=4 _2560x1440=5 _3840x2160=6"), true, TEXT("Enum to describe all available video resolutions.")},
		{&StaticEnum<EHUDPosition>, TEXT("EHUDPosition"), TEXT("TopLeft=0 TopCenter=1 TopRight=2 BottomLeft=3 BottomRight=4"), true,
			TEXT("Enum to describe the current position of a Vantor HUD Widget.")},
		{&StaticEnum<EPlaybackState>, TEXT("EPlaybackState"), TEXT("Forward=0 Backwards=1 Paused=2"), true, TEXT("Enum that describes the Playback state for Playback.")},
		{&StaticEnum<EPlayheadPosition>, TEXT("EPlayheadPosition"), TEXT("AtStart=0 AtEnd=1 InRange=2"), true, TEXT("Enum that describes the Playhead position for Playback.")},
		{&StaticEnum<EAutodetectSyncStatus>, TEXT("EAutodetectSyncStatus"), TEXT("Invalid=0 NotScanning=1 Scanning=2 Valid=3"), true,
			TEXT("Enum that describes the current status of the SyncManager autodetect.")},
		{&StaticEnum<EVantorCustomTimeStepSynchronizationState>, TEXT("EVantorCustomTimeStepSynchronizationState"), TEXT("Closed=0 Error=1 Synchronized=2 Synchronizing=3"),
			true, TEXT("Enum to describe possible states of CustomTimeStep.")},
		{&StaticEnum<EVantorTimecodeProviderSynchronizationState>, TEXT("EVantorTimecodeProviderSynchronizationState"),
			TEXT("Closed=0 Error=1 Synchronized=2 Synchronizing=3"), true, TEXT("Enum to describe possible states of TimecodeProvider.")},
		{&StaticEnum<FRecordingProperties>, TEXT("FRecordingProperties"), TEXT("Name=0 Rating=1 Date=2 FrameRate=3 Duration=4"), true,
			TEXT("Enum to describe a type of property to be used on a recording.")},
	};

	class Enums : public testing::TestWithParam<FEnumCase> {};

	// Reaches each enum in two ways, through StaticEnum and by its path in the module's script
	// package, and expects one and the same object. The name in the row serves three checks: the
	// enum's own name, the end of its path and the start of its _MAX entry.
	TEST_P(Enums, AreReflectedWithTheirValuesAndToolTips)
	{
		const FEnumCase& Case = GetParam();
		const UEnum* Enum = Case.Enum();
		EXPECT_EQ(Enum->GetName(), FString(Case.Name));
		EXPECT_EQ(FindReflectedField(FString(TEXT("/Script/VantorRuntime.")) + Case.Name), Enum);
		// An enum class is reflected with this form; a plain or namespaced enum has another one,
		// even if its names and values agree.
		EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
		EXPECT_EQ(EnumeratorsOf(Enum), FString(Case.Enumerators));
		// EnumeratorsOf leaves the last entry out without looking at it, so this line proves that
		// it really is _MAX and that no real enumerator was skipped.
		EXPECT_EQ(Enum->GetNameStringByIndex(Enum->NumEnums() - 1), FString(Case.Name) + TEXT("_MAX"));
		// Compared in both directions: a row with false, such as ECurvePairType, also fails if its
		// enum gains the BlueprintType mark.
		EXPECT_EQ(Enum->HasMetaData(TEXT("BlueprintType")), Case.bBlueprintType);
		EXPECT_EQ(Enum->GetMetaData(TEXT("ToolTip")), FString(Case.ToolTip));
	}

	// Display names are expected to be the short names unchanged, so FPS_23_976 is shown with its
	// underscores. The one exception is LocalUpAligned, which is shown as three words.
	TEST_P(Enums, ShowTheirEnumeratorNamesExceptTheUpAlignedSpace)
	{
		const UEnum* Enum = GetParam().Enum();
		for (int32 Index = 0; Index + 1 < Enum->NumEnums(); ++Index)
		{
			// Both the enum and the value are compared, because the value 1 occurs in other enums
			// too, as in EFocusType, where it is Zoom and keeps its plain name.
			const bool bUpAligned = Enum == StaticEnum<EUSpace>() && Enum->GetValueByIndex(Index) == int64(EUSpace::LocalUpAligned);
			const FString Expected = bUpAligned ? FString(TEXT("Local Up Aligned")) : Enum->GetNameStringByIndex(Index);
			EXPECT_EQ(Enum->GetDisplayNameTextByIndex(Index).ToString(), Expected);
		}
	}

	// Runs both tests above for each row, so a new row is covered by them without further code.
	INSTANTIATE_TEST_SUITE_P(All, Enums, testing::ValuesIn(EnumCases));

	// Names an enumerator by its value and not by its index, so a row stays right if the
	// enumerators are reordered but keep their numbers.
	struct FEnumeratorToolTipCase
	{
		UEnum* (*Enum)();
		int64 Value;
		const TCHAR* ToolTip;
	};

	class EnumeratorToolTips : public testing::TestWithParam<FEnumeratorToolTipCase> {};

	TEST_P(EnumeratorToolTips, AreTheEnumeratorsOwn)
	{
		const FEnumeratorToolTipCase& Case = GetParam();
		const UEnum* Enum = Case.Enum();
		// Tooltips are asked for by index, so the value is first turned into one; here, as in
		// EUTrackingMode with Custom=6, the two happen to agree.
		EXPECT_EQ(Enum->GetToolTipTextByIndex(Enum->GetIndexByValue(Case.Value)).ToString(), FString(Case.ToolTip));
	}

	// A selection and not a full list: EUTrackingMode, for one, has rows for the values 6 and 0
	// only. The texts repeat the tooltips as declared, so a change of wording there has to be made
	// here too.
	INSTANTIATE_TEST_SUITE_P(All, EnumeratorToolTips, testing::Values(
		FEnumeratorToolTipCase{&StaticEnum<ECurvePairType>, 0, TEXT("Constant value.")},
		FEnumeratorToolTipCase{&StaticEnum<ECurvePairType>, 1, TEXT("")},
		FEnumeratorToolTipCase{&StaticEnum<EUPlatformType>, 1, TEXT("Platform to a specific Component.")},
		FEnumeratorToolTipCase{&StaticEnum<EUPlatformType>, 2, TEXT("Platform to a specific Socket.")},
		FEnumeratorToolTipCase{&StaticEnum<EUTrackingMode>, 6, TEXT("Control tracking via Blueprint nodes.")},
		FEnumeratorToolTipCase{&StaticEnum<EUTrackingMode>, 0, TEXT("")},
		FEnumeratorToolTipCase{&StaticEnum<EUTrackerConnectionState>, 1, TEXT("Waiting for a connection.")},
		FEnumeratorToolTipCase{&StaticEnum<EUCompanionAppConnectionState>, 1, TEXT("Waiting for a connection.")},
		FEnumeratorToolTipCase{&StaticEnum<EUCompanionAppMode>, 0, TEXT("Stream the viewport and allow ARKit control.")},
		FEnumeratorToolTipCase{&StaticEnum<EUCompanionAppMode>, 1, TEXT("Only allow ARKit control.")},
		FEnumeratorToolTipCase{&StaticEnum<EUStreamMode>, 0, TEXT("Send viewport stream via NDI.")},
		FEnumeratorToolTipCase{&StaticEnum<EUSpace>, 0, TEXT("Camera local space.")},
		FEnumeratorToolTipCase{&StaticEnum<EUSpace>, 1, TEXT("Camera local space, but rotated so local up matches world up, aka. yaw aligned.")},
		FEnumeratorToolTipCase{&StaticEnum<EUSpace>, 2, TEXT("Global world space.")},
		FEnumeratorToolTipCase{&StaticEnum<EUPlatformMode>, 1, TEXT("Only platform to the Location.")},
		FEnumeratorToolTipCase{&StaticEnum<EUPlatformMode>, 2, TEXT("Platform to the Location and Rotation.")},
		FEnumeratorToolTipCase{&StaticEnum<EUExposureMode>, 0, TEXT("Unreal exposure mode (default).")},
		FEnumeratorToolTipCase{&StaticEnum<EUExposureMode>, 1, TEXT("Pyhsical exposure mode.")},
		FEnumeratorToolTipCase{&StaticEnum<EUApplicationMode>, 0, TEXT("Virtual camera mode (default).")},
		FEnumeratorToolTipCase{&StaticEnum<EUApplicationMode>, 1, TEXT("Simulcam camera mode (default).")},
		FEnumeratorToolTipCase{&StaticEnum<EUProjectTimebase>, 0, TEXT("Matches the Project setting rate which is always 30 FPS")},
		FEnumeratorToolTipCase{&StaticEnum<EUProjectTimebase>, 1,
			TEXT("Matches the current genlock rate (if there is one) otherwise it will default to the 'MatchProjectSetting' rate")},
		FEnumeratorToolTipCase{&StaticEnum<EUAdditiveRecordingState>, 0, TEXT("Don't apply any new/existing data")},
		FEnumeratorToolTipCase{&StaticEnum<EUAdditiveRecordingState>, 1, TEXT("Should we keep the original data")},
		FEnumeratorToolTipCase{&StaticEnum<EUAdditiveRecordingState>, 2, TEXT("Should we add any new data")},
		FEnumeratorToolTipCase{&StaticEnum<EVantorCustomTimeStepSynchronizationState>, 0, TEXT("CustomTimeStep has not been initialized or has been shutdown.")},
		FEnumeratorToolTipCase{&StaticEnum<EVantorCustomTimeStepSynchronizationState>, 3, TEXT("CustomTimeStep is initialized and being prepared for synchronization.")},
		FEnumeratorToolTipCase{&StaticEnum<EVantorTimecodeProviderSynchronizationState>, 1, TEXT("Unrecoverable error occurred during Synchronization.")},
		FEnumeratorToolTipCase{&StaticEnum<EVantorTimecodeProviderSynchronizationState>, 2, TEXT("TimecodeProvider is currently synchronized with the source.")}));

	// The additive recording channels are stored as plain integers, so the editor learns from
	// metadata alone which enum names their bits. The test follows that link from the field to the
	// enum and then checks the bits.
	TEST(AdditiveRecordingState, IsABitFlagEnumThatTheMaskFieldsName)
	{
		UEnum* Enum = StaticEnum<EUAdditiveRecordingState>();
		EXPECT_TRUE(Enum->HasMetaData(TEXT("Bitflags")));
		// Tells the editor that the values are masks already. Without it a value counts as a bit
		// position, so Keep=1 would set 1 << 1 = 2 and Add=2 would set 1 << 2 = 4.
		EXPECT_EQ(Enum->GetMetaData(TEXT("UseEnumValuesAsMaskValuesInEditor")), FString(TEXT("true")));
		// The field's BitmaskEnum text is resolved to an enum object, so a text that names another
		// enum, or none, fails on the next line.
		const FProperty* Location = FAdditiveRecordingSettings::StaticStruct()->FindPropertyByName(TEXT("Location"));
		EXPECT_EQ(FindReflectedField(Location->GetMetaData(TEXT("BitmaskEnum"))), Enum);
		// Values are the mask bits: Keep is 1, Add is 2, and a channel of 3 holds both.
		FAdditiveRecordingSettings Settings;
		// 3 is 1 | 2: masking with Keep leaves 1 and masking with Add leaves 2, so both checks
		// hold.
		Settings.Location = 3;
		EXPECT_TRUE(Settings.Location & uint8(EUAdditiveRecordingState::Keep));
		EXPECT_TRUE(Settings.Location & uint8(EUAdditiveRecordingState::Add));
		// Lookup by name takes the short form here and the form qualified with the enum's name in
		// the line after.
		EXPECT_EQ(Enum->GetValueByNameString(TEXT("Add")), 2);
		EXPECT_EQ(Enum->GetValueByNameString(TEXT("EUAdditiveRecordingState::Keep")), 1);
	}

	// Text form of an enum property: it is written without the enum's name, while reading also
	// takes the qualified form. The first check rests on LocalUpAligned being the default of a new
	// FScalingSettings.
	TEST(EnumProperties, WriteAndReadTheShortName)
	{
		const FProperty* Space = FScalingSettings::StaticStruct()->FindPropertyByName(TEXT("Space"));
		FScalingSettings Settings;
		FString Text;
		Space->ExportText_InContainer(0, Text, &Settings, nullptr, nullptr, PPF_None);
		EXPECT_EQ(Text, FString(TEXT("LocalUpAligned")));
		// Import returns the place in the text where it stopped reading, or null if it could not
		// read a value, so non-null means success.
		ASSERT_NE(Space->ImportText_InContainer(TEXT("EUSpace::Global"), &Settings, nullptr, PPF_None), nullptr);
		EXPECT_EQ(Settings.Space, EUSpace::Global);
		// An unknown name leaves the value as it was.
		EXPECT_EQ(Space->ImportText_InContainer(TEXT("Sideways"), &Settings, nullptr, PPF_None), nullptr);
		EXPECT_EQ(Settings.Space, EUSpace::Global);
	}
}
