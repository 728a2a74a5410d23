/*
 * Pins the values that the runtime's records hold when nothing has been set. Most records are
 * exported to text as a whole and compared with one literal per type, so a changed default, a
 * renamed field or a new one shows up in that record's row. The lens, the snapshot and the
 * timecode are checked field by field in plain tests. One more test explains the odd frame rate
 * value in the table.
 */
#include "EnginePrinters.h"
#include "UObject/UnrealType.h"
#include "VantorRuntimeStructs.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
	// Default-constructs a T and exports it through its reflected struct, so only reflected
	// properties appear in the text, in their reflected order.
	template <typename T>
	FString DefaultText()
	{
		// A const object without an initialiser needs a type whose constructor or member
		// initialisers set its members, so a record that left a plain member unset would be turned
		// down here by the language.
		const T Value;
		FString Text;
		// No defaults are given to compare against, and fields that are zero are written as well,
		// as "(Identifier=0)" in the table shows.
		T::StaticStruct()->ExportText(Text, &Value, nullptr, nullptr, PPF_None, nullptr);
		return Text;
	}

	struct FDefaultCase
	{
		// The address of one DefaultText instance; as these all share a signature, records of
		// different types fit in one table.
		FString (*Export)();
		const TCHAR* Expected;
	};

	class RecordDefaults : public testing::TestWithParam<FDefaultCase> {};

	TEST_P(RecordDefaults, AreThoseTheRecordsDeclare)
	{
		EXPECT_EQ(GetParam().Export(), FString(GetParam().Expected));
	}

	// Nested records appear in brackets, strings in quotes and enums by their short names. Long
	// literals are split over several TEXT pieces that the compiler joins, so a comma at a break
	// has to stay in one of the two pieces.
	INSTANTIATE_TEST_SUITE_P(All, RecordDefaults, testing::Values(
		FDefaultCase{&DefaultText<FVantorIdentifier>, TEXT("(Identifier=0)")},
		FDefaultCase{&DefaultText<FVantorAssetIdentifier>, TEXT("(Identifier=(Identifier=0),AssetPath=\"\")")},
		FDefaultCase{&DefaultText<FCurveVector3Pair>, TEXT("(ChosenType=Default,DefaultValue=(X=0.0,Y=0.0,Z=0.0),CurveValue=None,CurvePath=\"\")")},
		FDefaultCase{&DefaultText<FFrameRatePreset>, TEXT("(Name=\"30\",Numerator=30000,Denominator=1000,Value=30.000002)")},
		FDefaultCase{&DefaultText<FOutputFormat>,
			TEXT("(Name=\"Unnamed Format\",OutputDimensions=(SensorWidth=24.0,SensorHeight=13.5,SensorHorizontalOffset=0.0,SensorVerticalOffset=0.0,")
			TEXT("SensorAspectRatio=1.33),OutputResolution=(X=0.0,Y=0.0),Identifier=(Identifier=0))")},
		FDefaultCase{&DefaultText<FCameraProfileSettings>,
			TEXT("(Name=\"Unnamed Camera\",Manufacturer=\"\",Formats=(),ColorSpace=(ColorSpaceName=\"\"),AssetPath=\"\",SerialNumber=\"N/A\")")},
		FDefaultCase{&DefaultText<FPlatformTarget>, TEXT("(Type=None,Actor=None,Component=\"None\",Socket=\"None\")")},
		FDefaultCase{&DefaultText<FOptitrackTrackingSettings>,
			TEXT("(ConnectionType=Multicast,CoordinateSystem=Yup,RigidBodyId=0,ClientIP=\"127.0.0.1\",ServerIP=\"127.0.0.1\",MulticastIP=\"127.0.0.1\",")
			TEXT("ServerCommandPort=1510,ServerDataPort=1511)")},
		FDefaultCase{&DefaultText<FViconTrackingSettings>,
			TEXT("(MulticastAddress=\"\",LocalIP=\"\",SubjectName=\"\",CoordinateSystem=Zup,SegmentSpace=Global)")},
		FDefaultCase{&DefaultText<FLiveLinkTrackingSettings>,
			TEXT("(TrackingSourceName=\"\",TrackingSourceGUID=\"\",SubjectName=\"\",IsCameraRole=False,OverrideLensInformation=False)")},
		FDefaultCase{&DefaultText<FVideoRecordingSettings>, TEXT("(Type=ANIMATION_SEQUENCE,FrameRate=60,Format=MP4,VideoResolution=_1920x1080)")},
		FDefaultCase{&DefaultText<FReviewExportSettings>,
			TEXT("(FilePolicy=Prompt,FilePath=\"\",FilePrefix=\"\",bCreateSubFoldersForMultiExport=False,bUseMasterSequenceRelativeExportFrameTimes=False,")
			TEXT("bStartAtEmbeddedTimecode=False,FrameStart=0,FrameEnd=0,Type=FBX,FBXSettings=(bAscii=False,bYUp=True,bXForward=False,bInverseForward=False,")
			TEXT("bLeftHanded=False,UnitConversion=1.0),ImageSettings=(Width=300,JPGQuality=50))")},
		FDefaultCase{&DefaultText<FRecordingSettings>,
			TEXT("(RecordingSpeed=1.0,FrameRatePreset=(Identifier=0),RecordingName=\"\",Version=0,PreRollSeconds=0.0)")},
		FDefaultCase{&DefaultText<FCompanionAppSettings>,
			TEXT("(Port=8888,ServerName=\"Vantor CompanionApp Server\",StreamMode=NDI,Mode=ViewportAndControl)")},
		FDefaultCase{&DefaultText<FVantorHUDSettings>, TEXT("(bUseTimecode=False,bOverrideVantorViewport=False,bSyncWithTakeRecorder=False)")},
		FDefaultCase{&DefaultText<FVantorHUDConfiguration>, TEXT("(TopWidgets=(),BottomWidgets=(),MenuWidgets=())")},
		FDefaultCase{&DefaultText<FVantorHUDWidget>, TEXT("(Name=\"\",Fill=0.0,Position=TopLeft)")},
		FDefaultCase{&DefaultText<FCustomFbxProperty>,
			TEXT("(Name=\"New Property\",Type=IntType,IntValue=0,FloatValue=0.0,StringValue=\"\",IsVisibleInGUI=True)")},
		FDefaultCase{&DefaultText<FScalingSettings>, TEXT("(Space=LocalUpAligned,Scaling=(X=1.0,Y=1.0,Z=1.0))")},
		FDefaultCase{&DefaultText<FAxisInputSettings>,
			TEXT("(JoystickSpeed=1.0,AxisLock=(bLocationX=False,bLocationY=False,bLocationZ=False,bRotationYaw=False,bRotationPitch=False,bRotationRoll=False))")},
		FDefaultCase{&DefaultText<FAdditiveRecordingSettings>, TEXT("(Location=0,Rotation=0,FocusDistance=0,FocalLength=0,FStop=0,PreRollSeconds=0.0)")},
		FDefaultCase{&DefaultText<FSmoothingSettings>, TEXT("(Position=0.0,Rotation=0.0,FocalLength=0.0,FocusDistance=0.0,FStop=0.0)")},
		FDefaultCase{&DefaultText<FExtraMetadataInformation>, TEXT("(FocusDistance=0.0)")},
		FDefaultCase{&DefaultText<FShotTrackingData>, TEXT("(Scenes=(),CheckpointID=0,CheckpointName=\"\")")}));

	// A plain test beside the parameterised ones of the same name: those run under the prefix
	// All/RecordDefaults, so the suites don't clash.
	TEST(RecordDefaults, ADefaultLensIsA12MillimetrePrime)
	{
		const FLensProfileSettings Lens;
		EXPECT_EQ(Lens.ID.Identifier.Identifier, 0u);
		EXPECT_TRUE(Lens.ID.AssetPath.IsEmpty());
		EXPECT_EQ(Lens.Name, FString(TEXT("Unnamed Lens")));
		EXPECT_EQ(Lens.Manufacturer, FString(TEXT("Custom")));
		EXPECT_EQ(Lens.SerialNumber, FString(TEXT("N/A")));
		EXPECT_EQ(Lens.FocusType, EFocusType::Prime);
		EXPECT_EQ(Lens.LensType, ELensType::Spherical);
		// Both ends of the range are 12, which fits the Prime type checked above: there is no zoom
		// range.
		EXPECT_EQ(Lens.MinFocalLength, 12.0f);
		EXPECT_EQ(Lens.MaxFocalLength, 12.0f);
		EXPECT_EQ(Lens.MinFStop, 1.0f);
		EXPECT_EQ(Lens.MaxFStop, 22.0f);
		EXPECT_EQ(Lens.MinimumFocusDistance, 1.0f);
		EXPECT_EQ(Lens.MaximumFocusDistance, 10000.0f);
		EXPECT_EQ(Lens.DiaphragmBladeCount, 6);
		EXPECT_EQ(Lens.SqueezeRatio, 1.0f);
		EXPECT_EQ(Lens.DistortionMode, EDistortionMode::None);
		EXPECT_EQ(Lens.OverscanFactor, 1.0f);
		EXPECT_EQ(Lens.CxCy.ChosenType, ECurvePairType::Default);
		EXPECT_EQ(Lens.CxCy.DefaultValue, FVector2D(0.5, 0.5));
		EXPECT_EQ(Lens.FxFy.DefaultValue, FVector2D(1.0, 1.0));
		EXPECT_EQ(Lens.NodalPositionOffset.DefaultValue, FVector::ZeroVector);
		EXPECT_EQ(Lens.LensFilmbackDimensions, FVector2D(0.0, 0.0));
		EXPECT_EQ(Lens.FocusDistanceMappingCurve, nullptr);
		EXPECT_EQ(Lens.STMap, nullptr);
		EXPECT_EQ(Lens.STMaps.Num(), 0);
		EXPECT_FALSE(Lens.bUseAdvanced);
		EXPECT_FALSE(Lens.bUseLensFocalLength);
		// Left without a closing bracket because it is only the beginning of the text; fields
		// after P2 are not checked.
		const FString Model = FString(TEXT("(bUseAdvanced=False,K1=0.0,K2=0.0,K3=0.0,P1=0.0,P2=0.0"));
		FString Text;
		FLensProfileDistortionCameraModel::StaticStruct()->ExportText(Text, &Lens.DistortionModel, nullptr, nullptr, PPF_None, nullptr);
		// StartsWith ignores case unless told otherwise, so the exact comparison has to be asked
		// for.
		EXPECT_TRUE(Text.StartsWith(Model, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Text);
	}

	// Explains the 30.000002 in the table. Code that compares this value with 30 needs a
	// tolerance, although 30000 / 1000 is exactly 30.
	TEST(RecordDefaults, TheFrameRatePresetValueIsOneFloatStepAbove30)
	{
		const FFrameRatePreset Preset;
		EXPECT_NE(Preset.Value, 30.0f);
		// Floats between 16 and 32 are 2^-19, about 0.0000019, apart, so the next one after 30
		// prints as 30.000002. The 31 only gives the direction.
		EXPECT_EQ(Preset.Value, std::nextafter(30.0f, 31.0f));
	}

	TEST(RecordDefaults, ADefaultSnapshotIsExpandedWithIdentityRotations)
	{
		const FSnapshotData Snapshot;
		EXPECT_EQ(Snapshot.FixedFocusDistance, 10.0f);
		EXPECT_EQ(Snapshot.FocusMethod, EUCameraFocusMethod::None);
		EXPECT_EQ(Snapshot.PlatformMode, EUPlatformMode::None);
		// Identity is (0, 0, 0, 1). A quaternion of four zeros is no rotation at all, so these
		// members can't simply be zeroed.
		for (const FQuat& Rotation : {Snapshot.CameraRotation, Snapshot.ZeroRotation, Snapshot.TrackingRotation, Snapshot.JoystickRotation})
		{
			EXPECT_EQ(Rotation, FQuat::Identity);
		}
		EXPECT_EQ(Snapshot.ZeroPosition, FVector::ZeroVector);
		EXPECT_EQ(Snapshot.CameraPosition, FVector::ZeroVector);
		EXPECT_TRUE(Snapshot.bIsExpanded);
		// An unset reference has to be invalid and also carry no path, since a path to something
		// not loaded could be invalid too.
		EXPECT_FALSE(Snapshot.SceneLocation.IsValid());
		EXPECT_TRUE(Snapshot.SceneLocation.GetObjectPathString().IsEmpty());
		EXPECT_FALSE(Snapshot.MasterSequence.IsValid());
	}

	TEST(RecordDefaults, TheTimecodeStartsAtZeroWithoutDropFrame)
	{
		const FVantorTimecode Timecode;
		// Added up to check five numbers in one line: a single one that doesn't start at 0 makes
		// the sum differ.
		EXPECT_EQ(Timecode.Hours + Timecode.Minutes + Timecode.Seconds + Timecode.Frames + Timecode.SubFrames, 0);
		EXPECT_FALSE(Timecode.bDropFrameFormat);
	}
}
