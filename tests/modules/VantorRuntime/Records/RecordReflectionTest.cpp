/*
 * Pins the reflected shape of the runtime's record structs against tables of expected values. Each
 * row of RecordCases drives two parameterized tests: one compares name, path, tooltip and a
 * one-line signature of all fields, the other sends default values through property text and back.
 * A second table type checks single metadata entries of single fields, in one group for the lens
 * records and one for the others. Plain tests at the end cover what the tables cannot express:
 * absent metadata, unreflected members, display names and lookup of nested properties. A change to
 * a field's order, type, access or listed metadata therefore needs the matching row changed too.
 */
#include "EnginePrinters.h"
#include "UObject/UnrealType.h"
#include "VantorRuntimeStructs.h"

#include <gtest/gtest.h>

namespace
{
	// "-" none, "e" edit, "rw" edit and Blueprint read-write, "ro" Blueprint read-only,
	// "vro" visible and Blueprint read-only, "v" visible only; "i" before it when keyable.
	FString AccessOf(const FProperty& Property)
	{
		// CPF_Edit is set for both editable and visible-only properties; CPF_EditConst is what
		// tells the two apart.
		const bool bEdit = Property.HasAnyPropertyFlags(CPF_Edit);
		const bool bVisible = Property.HasAnyPropertyFlags(CPF_EditConst);
		const bool bBlueprint = Property.HasAnyPropertyFlags(CPF_BlueprintVisible);
		const bool bReadOnly = Property.HasAnyPropertyFlags(CPF_BlueprintReadOnly);
		// The prefix is settled first because it is independent of the access rights. K1 of the
		// distortion model, for example, is keyable, editable and writable from Blueprint, which
		// gives "i" plus "rw".
		FString Access = Property.HasAnyPropertyFlags(CPF_Interp) ? TEXT("i") : TEXT("");
		if (!bEdit && !bBlueprint) return Access + TEXT("-");
		// Must come before the plain edit case, since a visible-only property carries CPF_Edit too
		// and would otherwise be reported as editable. The codes with a question mark stand for
		// flag combinations that no row expects, so such a property makes the signature comparison
		// fail with a readable hint.
		if (bEdit && bVisible) return Access + (bBlueprint ? (bReadOnly ? TEXT("vro") : TEXT("v?")) : TEXT("v"));
		if (bEdit) return Access + (bBlueprint ? (bReadOnly ? TEXT("e?") : TEXT("rw")) : TEXT("e"));
		// Reached when the property is visible to Blueprint but not shown in the editor's details,
		// as with a read-only path field, which yields "ro".
		return Access + (bReadOnly ? TEXT("ro") : TEXT("w?"));
	}

	// Flattens a struct into one string of name:type:access entries, so that a single comparison
	// covers the presence, order, type and flags of every field. A struct with one hidden uint32
	// named Identifier gives "Identifier:uint32:-".
	FString Signature(const UStruct* Struct)
	{
		FString Out;
		for (TFieldIterator<FProperty> It(Struct); It; ++It)
		{
			// The separator goes before each entry but the first, so there is no trailing space
			// for the expected strings to match.
			if (!Out.IsEmpty()) Out += TEXT(" ");
			// The iterator yields a property pointer, so one dereference gives the pointer and the
			// second gives the reference that AccessOf takes.
			Out += It->GetName() + TEXT(":") + It->GetCPPType() + TEXT(":") + AccessOf(**It);
		}
		return Out;
	}

	// One expected record. The members are pointers to literals and functions, so rows are cheap
	// to copy and nothing in them needs freeing.
	struct FRecordCase
	{
		// The accessor function is stored rather than its result, so building the table during
		// static initialization does not touch the reflection system; the struct is looked up when
		// a test runs.
		UScriptStruct* (*Struct)();
		// The reflected name, which drops the F prefix of the C++ type: FOutputFormat appears as
		// OutputFormat.
		const TCHAR* Name;
		// Expected output of Signature, with the fields in the order the iterator visits them.
		const TCHAR* Fields;
		const TCHAR* ToolTip;
		// Whether the BlueprintType key is present at all, whatever its value.
		// FExtraMetadataInformation is the one row that expects it to be absent.
		bool bBlueprintType;
	};

	// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the
	// namespace of the type. Without it, a failing case would be printed as raw bytes instead of
	// the record's name.
	void PrintTo(const FRecordCase& Case, std::ostream* Stream) { *Stream << TCHAR_TO_UTF8(Case.Name); }

	// Long field lists are split over adjacent literals, which the compiler joins without adding
	// anything. Each piece that is followed by another therefore ends in a space; losing it would
	// fuse two entries and fail the comparison. A struct nested in another, such as
	// FFrameRatePreset's neighbours in a profile, is listed by type name in the outer row and
	// checked field by field in its own.
	const FRecordCase RecordCases[] = {
		{&FVantorIdentifier::StaticStruct, TEXT("VantorIdentifier"), TEXT("Identifier:uint32:-"), TEXT(""), true},
		{&FVantorAssetIdentifier::StaticStruct, TEXT("VantorAssetIdentifier"), TEXT("Identifier:FVantorIdentifier:- AssetPath:FText:-"), TEXT(""), true},
		{&FCurveFloatPair::StaticStruct, TEXT("CurveFloatPair"),
			TEXT("ChosenType:ECurvePairType:e DefaultValue:float:e CurveValue:UCurveFloat*:e CurvePath:FString:-"), TEXT("Settings for the CurveFloatPair."), true},
		{&FCurveVector2Pair::StaticStruct, TEXT("CurveVector2Pair"),
			TEXT("ChosenType:ECurvePairType:e DefaultValue:FVector2D:e CurveValue:UCurveVector*:e CurvePath:FString:-"), TEXT("Settings for the CurveVector2Pair."), true},
		{&FCurveVector3Pair::StaticStruct, TEXT("CurveVector3Pair"),
			TEXT("ChosenType:ECurvePairType:e DefaultValue:FVector:e CurveValue:UCurveVector*:e CurvePath:FString:-"), TEXT("Settings for the CurveVector3Pair."), true},
		{&FLensProfileSettings::StaticStruct, TEXT("LensProfileSettings"),
			TEXT("bUseAdvanced:bool:- Name:FString:rw Manufacturer:FString:rw SerialNumber:FString:rw FocusType:EFocusType:rw LensType:ELensType:rw ")
			TEXT("SqueezeRatio:float:rw MinFocalLength:float:rw MaxFocalLength:float:rw MinFStop:float:rw MaxFStop:float:rw MinimumFocusDistance:float:rw ")
			TEXT("MaximumFocusDistance:float:ro DiaphragmBladeCount:int32:rw FocusDistanceMappingCurve:UCurveFloat*:rw FocusDistanceMappingCurvePath:FString:ro ")
			TEXT("CxCy:FCurveVector2Pair:rw FxFy:FCurveVector2Pair:rw bUseLensFocalLength:bool:rw bUseLensFilmback:bool:rw LensFilmbackDimensions:FVector2D:rw ")
			TEXT("NodalPositionOffset:FCurveVector3Pair:rw NodalRotationOffset:FCurveVector3Pair:rw DistortionMode:EDistortionMode:rw ")
			TEXT("STMaps:TMap<float,UTexture2D*>:rw STMap:UTexture2D*:rw STMapPaths:TMap<float,FString>:ro STMapPath:FString:ro ")
			TEXT("DistortionModel:FLensProfileDistortionCameraModel:rw OverscanFactor:float:rw"),
			TEXT("Settings to describe a LensProfile."), true},
		{&FLensProfileDistortionCameraModel::StaticStruct, TEXT("LensProfileDistortionCameraModel"),
			TEXT("bUseAdvanced:bool:- K1:float:irw K2:float:irw K3:float:irw P1:float:irw P2:float:irw K1Curve:FCurveFloatPair:rw K2Curve:FCurveFloatPair:rw ")
			TEXT("K3Curve:FCurveFloatPair:rw P1Curve:FCurveFloatPair:rw P2Curve:FCurveFloatPair:rw"),
			TEXT("Settings for the Lens Distortion Model used on Lenses."), true},
		{&FCameraProfileSettings::StaticStruct, TEXT("CameraProfileSettings"),
			TEXT("Name:FString:rw Manufacturer:FString:rw Formats:TArray<FOutputFormat>:rw ColorSpace:FColorProfileSettings:rw AssetPath:FString:ro SerialNumber:FString:rw"),
			TEXT("Settings to describe a CameraProfile."), true},
		{&FOutputFormat::StaticStruct, TEXT("OutputFormat"),
			TEXT("Name:FString:rw OutputDimensions:FCameraFilmbackSettings:rw OutputResolution:FVector2D:rw Identifier:FVantorIdentifier:-"), TEXT("Output Format settings."), true},
		{&FFrameRatePreset::StaticStruct, TEXT("FrameRatePreset"),
			TEXT("Name:FString:rw Numerator:int32:rw Denominator:int32:rw Value:float:vro"), TEXT("Settings to describe a Frame rate."), true},
		{&FColorProfileSettings::StaticStruct, TEXT("ColorProfileSettings"), TEXT("ColorSpaceName:FString:rw"), TEXT("Settings to describe a ColorProfile."), true},
		{&FPlatformTarget::StaticStruct, TEXT("PlatformTarget"),
			TEXT("Type:EUPlatformType:rw Actor:TWeakObjectPtr<AActor>:rw Component:FName:rw Socket:FName:rw"), TEXT("Platform target settings."), true},
		{&FSnapshotData::StaticStruct, TEXT("SnapshotData"),
			TEXT("Name:FString:rw SceneLocation:FAssetData:rw MasterSequence:TWeakObjectPtr<ULevelSequence>:rw LensProfile:FVantorAssetIdentifier:rw ")
			TEXT("OutputFormat:FVantorIdentifier:rw CameraProfile:FVantorAssetIdentifier:rw FocusMethod:EUCameraFocusMethod:rw FixedFocusDistance:float:rw ")
			TEXT("FocusTargetOffset:float:rw FocusTarget:FPlatformTarget:rw FocalLength:float:rw FStop:float:rw MasterSequenceTime:float:rw ")
			TEXT("PlatformMode:EUPlatformMode:rw PlatformTarget:FPlatformTarget:e ZeroPosition:FVector:rw CameraPosition:FVector:rw CameraRotation:FQuat:rw ")
			TEXT("ZeroRotation:FQuat:rw TrackingRotation:FQuat:rw JoystickRotation:FQuat:rw LockSettings:FAxisLockSettings:rw"),
			TEXT("Data for a Vantor Snapshot."), true},
		{&FAxisLockSettings::StaticStruct, TEXT("AxisLockSettings"),
			TEXT("bLocationX:bool:rw bLocationY:bool:rw bLocationZ:bool:rw bRotationYaw:bool:rw bRotationPitch:bool:rw bRotationRoll:bool:rw"),
			TEXT("Settings for Axis Locking."), true},
		{&FReviewExportSettings::StaticStruct, TEXT("ReviewExportSettings"),
			TEXT("FilePolicy:EUReviewExportFileAction:rw FilePath:FString:rw FilePrefix:FString:rw bCreateSubFoldersForMultiExport:bool:rw ")
			TEXT("bUseMasterSequenceRelativeExportFrameTimes:bool:rw bStartAtEmbeddedTimecode:bool:rw FrameStart:int32:rw FrameEnd:int32:rw ")
			TEXT("Type:EUReviewExportType:rw FBXSettings:FReviewFBXExportSettings:rw ImageSettings:FReviewImageExportSettings:rw"),
			TEXT("Settings for a recording export."), true},
		{&FReviewFBXExportSettings::StaticStruct, TEXT("ReviewFBXExportSettings"),
			TEXT("bAscii:bool:rw bYUp:bool:rw bXForward:bool:rw bInverseForward:bool:rw bLeftHanded:bool:rw UnitConversion:float:rw"), TEXT("Settings for a FBX export."), true},
		{&FReviewImageExportSettings::StaticStruct, TEXT("ReviewImageExportSettings"), TEXT("Width:int32:rw JPGQuality:int32:rw"), TEXT("Settings for a Image export."), true},
		{&FRecordingSettings::StaticStruct, TEXT("RecordingSettings"),
			TEXT("RecordingSpeed:float:rw FrameRatePreset:FVantorIdentifier:rw RecordingName:FString:rw Version:int32:rw PreRollSeconds:float:rw"),
			TEXT("Settings for Vantor recordings."), true},
		{&FVideoRecordingSettings::StaticStruct, TEXT("VideoRecordingSettings"),
			TEXT("Type:ERecordingType:rw FrameRate:int32:rw Format:EOpenCvVideoFormat:rw VideoResolution:EVideoResolution:rw"), TEXT("Settings for Viewport recording."), true},
		{&FCompanionAppSettings::StaticStruct, TEXT("CompanionAppSettings"),
			TEXT("Port:int32:rw ServerName:FString:rw StreamMode:EUStreamMode:rw Mode:EUCompanionAppMode:rw"), TEXT("Companion app settings."), true},
		{&FVantorHUDSettings::StaticStruct, TEXT("VantorHUDSettings"),
			TEXT("bUseTimecode:bool:rw bOverrideVantorViewport:bool:rw bSyncWithTakeRecorder:bool:rw"), TEXT("Settings for the Vantor HUD."), true},
		{&FVantorHUDConfiguration::StaticStruct, TEXT("VantorHUDConfiguration"),
			TEXT("TopWidgets:TArray<FVantorHUDWidget>:rw BottomWidgets:TArray<FVantorHUDWidget>:rw MenuWidgets:TArray<FVantorHUDWidget>:rw"),
			TEXT("Settings to describe the HUD configuration within the Vantor viewport."), true},
		{&FVantorHUDWidget::StaticStruct, TEXT("VantorHUDWidget"), TEXT("Name:FString:rw Fill:float:rw Position:EHUDPosition:rw"),
			TEXT("Settings to describe a HUD widget within the Vantor viewport."), true},
		{&FOptitrackTrackingSettings::StaticStruct, TEXT("OptitrackTrackingSettings"),
			TEXT("ConnectionType:EUNatNetConnectionType:rw CoordinateSystem:EUNatNetCoordinateSystem:rw RigidBodyId:int32:rw ClientIP:FString:rw ")
			TEXT("ServerIP:FString:rw MulticastIP:FString:rw ServerCommandPort:int32:rw ServerDataPort:int32:rw"),
			TEXT("Optitrack tracking settings."), true},
		{&FViconTrackingSettings::StaticStruct, TEXT("ViconTrackingSettings"),
			TEXT("MulticastAddress:FString:rw LocalIP:FString:rw SubjectName:FString:rw CoordinateSystem:EUViconCoordinateSystem:rw SegmentSpace:EUViconSegmentSpace:rw"),
			TEXT("Vicon tracking settings."), true},
		{&FLiveLinkTrackingSettings::StaticStruct, TEXT("LiveLinkTrackingSettings"),
			TEXT("TrackingSourceName:FString:rw TrackingSourceGUID:FString:rw SubjectName:FString:rw IsCameraRole:bool:rw OverrideLensInformation:bool:rw"),
			TEXT("Livelink tracking settings."), true},
		{&FCustomFbxProperty::StaticStruct, TEXT("CustomFbxProperty"),
			TEXT("Name:FString:rw Type:EUCustomFbxPropertyType:rw IntValue:int32:rw FloatValue:float:rw StringValue:FString:rw IsVisibleInGUI:bool:rw"),
			TEXT("Settings for a custom FBX property."), true},
		{&FScalingSettings::StaticStruct, TEXT("ScalingSettings"), TEXT("Space:EUSpace:rw Scaling:FVector:rw"), TEXT("Scaling settings."), true},
		{&FAxisInputSettings::StaticStruct, TEXT("AxisInputSettings"), TEXT("JoystickSpeed:float:rw AxisLock:FAxisLockSettings:rw"), TEXT("Settings for Axis the input."), true},
		{&FAdditiveRecordingSettings::StaticStruct, TEXT("AdditiveRecordingSettings"),
			TEXT("Location:uint8:rw Rotation:uint8:rw FocusDistance:uint8:rw FocalLength:uint8:rw FStop:uint8:rw PreRollSeconds:float:rw"),
			TEXT("Settings for Additive recording."), true},
		{&FSmoothingSettings::StaticStruct, TEXT("SmoothingSettings"),
			TEXT("Position:float:rw Rotation:float:rw FocalLength:float:rw FocusDistance:float:rw FStop:float:rw"), TEXT("Settings to describe Smoothing settings."), true},
		{&FExtraMetadataInformation::StaticStruct, TEXT("ExtraMetadataInformation"), TEXT("FocusDistance:float:-"),
			TEXT("Data to be used as extra information with a Metadata Track."), false},
		{&FSceneInfo::StaticStruct, TEXT("SceneInfo"), TEXT("SceneName:FString:- SceneID:uint64:-"), TEXT("Settings to describe a Halvard Shottracked scene."), true},
		{&FShotTrackingData::StaticStruct, TEXT("ShotTrackingData"), TEXT("Scenes:TArray<FSceneInfo>:- CheckpointID:uint64:- CheckpointName:FString:v"),
			TEXT("Data for Halvard Shottracking."), true},
	};

	// Adds no state of its own; it exists to give the tests below a row of the table as their
	// parameter.
	class Records : public testing::TestWithParam<FRecordCase> {};

	// Checks identity first (name, path, lookup), then the contents, so a failure shows whether
	// the wrong struct was found or the right one has changed.
	TEST_P(Records, AreReflectedWithTheirFieldsInOrder)
	{
		const FRecordCase& Case = GetParam();
		UScriptStruct* Struct = Case.Struct();
		EXPECT_EQ(Struct->GetName(), FString(Case.Name));
		// The path is the script package followed by the name, for instance
		// /Script/VantorRuntime.OutputFormat.
		EXPECT_EQ(Struct->GetPathName(), FString(TEXT("/Script/VantorRuntime.")) + Case.Name);
		// Looking the path up must return the same object, not an equal one, so the comparison is
		// by pointer.
		EXPECT_EQ(FindReflectedField(Struct->GetPathName()), Struct);
		// The field iterator also visits inherited properties by default. With no parent struct,
		// everything in the signature belongs to the record itself.
		EXPECT_EQ(Struct->GetSuperStruct(), nullptr);
		EXPECT_EQ(Signature(Struct), FString(Case.Fields));
		EXPECT_EQ(Struct->GetMetaData(TEXT("ToolTip")), FString(Case.ToolTip));
		// Compares presence with the expected flag, so the row that expects false is a real check
		// and not a skipped one.
		EXPECT_EQ(Struct->HasMetaData(TEXT("BlueprintType")), Case.bBlueprintType);
	}

	// Runs two passes over a default-constructed record: each property alone, which names the
	// culprit on failure, and then the struct as a whole, which also tests the separators and
	// nesting between fields.
	TEST_P(Records, RoundTripEachPropertyThroughText)
	{
		UScriptStruct* Struct = GetParam().Struct();
		// The type is known only at run time, so byte arrays sized by the reflection data serve as
		// storage for the two instances.
		TArray<uint8> Source;
		TArray<uint8> Target;
		Source.SetNumZeroed(Struct->GetStructureSize());
		Target.SetNumZeroed(Struct->GetStructureSize());
		// Constructs the record in place. Until this has run, the buffers are plain zero bytes and
		// must not be used as a record.
		Struct->InitializeStruct(Source.GetData());
		Struct->InitializeStruct(Target.GetData());
		for (TFieldIterator<FProperty> It(Struct); It; ++It)
		{
			FString Text;
			// The index 0 selects the first element of the property, which is the whole of it
			// unless it is a fixed-size array.
			It->ExportText_InContainer(0, Text, Source.GetData(), nullptr, nullptr, PPF_None);
			// A null result means the exported text could not be parsed. The property name and the
			// text are added to the message because the row alone does not say which field failed.
			ASSERT_NE(It->ImportText_InContainer(*Text, Target.GetData(), nullptr, PPF_None), nullptr) << TCHAR_TO_UTF8(*It->GetName()) << " " << TCHAR_TO_UTF8(*Text);
			// Identical compares by the property's own rules, so strings and arrays are compared
			// by content rather than by the addresses they hold.
			EXPECT_TRUE(It->Identical(It->ContainerPtrToValuePtr(Source.GetData()), It->ContainerPtrToValuePtr(Target.GetData()))) << TCHAR_TO_UTF8(*It->GetName());
		}
		FString Whole;
		Struct->ExportText(Whole, Source.GetData(), nullptr, nullptr, PPF_None, nullptr);
		// Reads into the same target that the first pass filled. The struct's name is passed for
		// use in import error messages.
		ASSERT_NE(Struct->ImportText(*Whole, Target.GetData(), nullptr, PPF_None, nullptr, Struct->GetName()), nullptr) << TCHAR_TO_UTF8(*Whole);
		EXPECT_TRUE(Struct->CompareScriptStruct(Source.GetData(), Target.GetData()));
		// The byte arrays free their memory but know nothing of the strings, arrays and texts
		// constructed in it, so the destructors have to be run here, while the buffers still
		// exist.
		Struct->DestroyStruct(Source.GetData());
		Struct->DestroyStruct(Target.GetData());
	}

	// Creates one instance of each of the two tests above per table row, numbered by position: the
	// first row becomes All/Records.AreReflectedWithTheirFieldsInOrder/0. Inserting a row in the
	// middle therefore renumbers those after it.
	INSTANTIATE_TEST_SUITE_P(All, Records, testing::ValuesIn(RecordCases));

	// One expected metadata entry: a field of a struct, a key, and the exact text stored under
	// that key.
	struct FMetaCase
	{
		UScriptStruct* (*Struct)();
		const TCHAR* Field;
		const TCHAR* Key;
		// Compared as text and not as a number or expression, so "2" and "2.0" are different
		// values here.
		const TCHAR* Value;
	};

	// Prints field and key, for example SqueezeRatio.ClampMin, but not the struct. Fields of the
	// same name in different records, such as Name, look alike in this output.
	void PrintTo(const FMetaCase& Case, std::ostream* Stream) { *Stream << TCHAR_TO_UTF8(Case.Field) << "." << TCHAR_TO_UTF8(Case.Key); }

	// Shared by the two instantiations below. The plain tests that use the same suite name do not
	// derive from it; they run as RecordMetaData, while the parameterized ones run as
	// Lens/RecordMetaData and Settings/RecordMetaData.
	class RecordMetaData : public testing::TestWithParam<FMetaCase> {};

	TEST_P(RecordMetaData, CarriesTheEditorMetadata)
	{
		const FMetaCase& Case = GetParam();
		const FProperty* Property = Case.Struct()->FindPropertyByName(Case.Field);
		// Stops a misspelled or removed field here, before the pointer is used.
		ASSERT_NE(Property, nullptr);
		// Presence is tested apart from the value because GetMetaData alone does not tell a
		// missing key from one stored without a value, as flag-like keys such as ForceUnits are.
		ASSERT_TRUE(Property->HasMetaData(Case.Key));
		EXPECT_EQ(Property->GetMetaData(Case.Key), FString(Case.Value));
	}

	// Rows for the lens record, its distortion model and the curve pair. Edit conditions must
	// match character for character: "!bUseAdvanced" and "bUseAdvanced == false" mean the same to
	// the editor, but each row has to use the spelling of its own field. The same holds for
	// limits, where SqueezeRatio has "1" and MinFocalLength has "1.0".
	INSTANTIATE_TEST_SUITE_P(Lens, RecordMetaData, testing::Values(
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("SqueezeRatio"), TEXT("ClampMin"), TEXT("1")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("SqueezeRatio"), TEXT("ClampMax"), TEXT("2.0")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("SqueezeRatio"), TEXT("EditCondition"), TEXT("LensType == ELensType::Anamorphic")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("SqueezeRatio"), TEXT("EditConditionHides"), TEXT("")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("SqueezeRatio"), TEXT("Category"), TEXT("Lens Setting")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("SqueezeRatio"), TEXT("ToolTip"), TEXT("The amount of squeeze to apply (Anamorphic Lens only)")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("bUseAdvanced"), TEXT("ToolTip"),
			TEXT("This is used to show/hide properties based on whether the user is using simple/advanced properties")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MinFocalLength"), TEXT("DisplayName"), TEXT("Min Focal Length")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MinFocalLength"), TEXT("ClampMin"), TEXT("1.0")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MinFocalLength"), TEXT("ClampMax"), TEXT("500.0")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MinFocalLength"), TEXT("Units"), TEXT("mm")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MinFocalLength"), TEXT("ForceUnits"), TEXT("")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MaxFocalLength"), TEXT("EditCondition"), TEXT("FocusType == EFocusType::Zoom")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MinFStop"), TEXT("DisplayName"), TEXT("Min FStop")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MaxFStop"), TEXT("ClampMin"), TEXT("1")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MinimumFocusDistance"), TEXT("DisplayName"), TEXT("Near Focus")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MinimumFocusDistance"), TEXT("Units"), TEXT("cm")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("MaximumFocusDistance"), TEXT("ToolTip"),
			TEXT("Note: This is currently not serialized via CORE, but is used. Instead this is just a hardcoded value. Left here if we want it in the future.")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("DiaphragmBladeCount"), TEXT("ClampMin"), TEXT("4")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("DiaphragmBladeCount"), TEXT("ClampMax"), TEXT("16")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("FocusDistanceMappingCurve"), TEXT("HideEditConditionToggle"), TEXT("")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("FocusDistanceMappingCurve"), TEXT("Category"), TEXT("Encoder Communication")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("FocusDistanceMappingCurvePath"), TEXT("Category"), TEXT("Curves")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("FxFy"), TEXT("EditCondition"), TEXT("bUseLensFocalLength && bUseAdvanced")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("bUseLensFilmback"), TEXT("EditCondition"), TEXT("bUseLensFocalLength == true && bUseAdvanced")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("STMaps"), TEXT("DisplayName"), TEXT("Multi-STMap")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("STMaps"), TEXT("EditCondition"), TEXT("DistortionMode == EDistortionMode::STMap && bUseAdvanced")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("STMap"), TEXT("EditCondition"), TEXT("DistortionMode == EDistortionMode::STMap && bUseAdvanced == false")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("STMapPaths"), TEXT("Category"), TEXT("Vantor")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("DistortionModel"), TEXT("EditCondition"), TEXT("DistortionMode == EDistortionMode::Coefficients")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("OverscanFactor"), TEXT("ClampMax"), TEXT("2")},
		FMetaCase{&FLensProfileSettings::StaticStruct, TEXT("OverscanFactor"), TEXT("EditCondition"), TEXT("DistortionMode != EDistortionMode::None")},
		FMetaCase{&FLensProfileDistortionCameraModel::StaticStruct, TEXT("K1"), TEXT("EditCondition"), TEXT("!bUseAdvanced")},
		FMetaCase{&FLensProfileDistortionCameraModel::StaticStruct, TEXT("K1"), TEXT("Category"), TEXT("Lens Distortion|Camera Model")},
		FMetaCase{&FLensProfileDistortionCameraModel::StaticStruct, TEXT("P2"), TEXT("ToolTip"), TEXT("Tangential parameter #2.")},
		FMetaCase{&FLensProfileDistortionCameraModel::StaticStruct, TEXT("K3Curve"), TEXT("EditCondition"), TEXT("bUseAdvanced")},
		FMetaCase{&FCurveFloatPair::StaticStruct, TEXT("ChosenType"), TEXT("Category"), TEXT("General")}));

	// Runs the same test body over the remaining records. The prefix has to differ from the one
	// above, since it is what keeps the two groups of generated tests apart.
	INSTANTIATE_TEST_SUITE_P(Settings, RecordMetaData, testing::Values(
		FMetaCase{&FCameraProfileSettings::StaticStruct, TEXT("Formats"), TEXT("TitleProperty"), TEXT("Name")},
		FMetaCase{&FCameraProfileSettings::StaticStruct, TEXT("SerialNumber"), TEXT("Category"), TEXT("Device Info")},
		FMetaCase{&FOutputFormat::StaticStruct, TEXT("Name"), TEXT("ToolTip"), TEXT("Name for the preset.")},
		FMetaCase{&FOutputFormat::StaticStruct, TEXT("OutputResolution"), TEXT("ClampMin"), TEXT("0")},
		FMetaCase{&FAdditiveRecordingSettings::StaticStruct, TEXT("FStop"), TEXT("Bitmask"), TEXT("")},
		FMetaCase{&FAdditiveRecordingSettings::StaticStruct, TEXT("Location"), TEXT("BitmaskEnum"), TEXT("/Script/VantorRuntime.EUAdditiveRecordingState")},
		FMetaCase{&FSmoothingSettings::StaticStruct, TEXT("FocusDistance"), TEXT("ToolTip"), TEXT("Standard deviation of bell curve in seconds. >0")},
		FMetaCase{&FReviewImageExportSettings::StaticStruct, TEXT("JPGQuality"), TEXT("ToolTip"), TEXT("needs to be > 0")},
		FMetaCase{&FSceneInfo::StaticStruct, TEXT("SceneID"), TEXT("ToolTip"), TEXT("OrvikIdentifier of type - uint64")},
		FMetaCase{&FShotTrackingData::StaticStruct, TEXT("CheckpointID"), TEXT("ToolTip"), TEXT("OrvikIdentifier of type - uint64")},
		FMetaCase{&FShotTrackingData::StaticStruct, TEXT("CheckpointName"), TEXT("Category"), TEXT("Halvard/Vantor")},
		FMetaCase{&FSnapshotData::StaticStruct, TEXT("PlatformTarget"), TEXT("Category"), TEXT("Vantor")}));

	// The tables can only state that a key exists, so absence is checked here, with fields whose
	// close relatives do carry the key.
	TEST(RecordMetaData, LeavesOutWhatThePartsDoNotGive)
	{
		const UScriptStruct* Lens = FLensProfileSettings::StaticStruct();
		// SqueezeRatio has an edit condition but not this flag, whereas FocusDistanceMappingCurve
		// has it; the flag must not come along with every condition.
		EXPECT_FALSE(Lens->FindPropertyByName(TEXT("SqueezeRatio"))->HasMetaData(TEXT("HideEditConditionToggle")));
		// This field has a tooltip but is not exposed to the editor or Blueprint, so having some
		// metadata must not bring a category with it.
		EXPECT_FALSE(Lens->FindPropertyByName(TEXT("bUseAdvanced"))->HasMetaData(TEXT("Category")));
		// The field of the same name in FOutputFormat does have a tooltip, which shows that
		// metadata is kept per struct and not per field name.
		EXPECT_FALSE(FCameraProfileSettings::StaticStruct()->FindPropertyByName(TEXT("Name"))->HasMetaData(TEXT("ToolTip")));
		// The identity of the package is not reflected, so it is neither shown nor written.
		EXPECT_EQ(Lens->FindPropertyByName(TEXT("ID")), nullptr);
		// A null result says that reflection does not know the name; it says nothing about whether
		// the C++ struct has such a member.
		EXPECT_EQ(FCameraProfileSettings::StaticStruct()->FindPropertyByName(TEXT("ID")), nullptr);
		EXPECT_EQ(FSnapshotData::StaticStruct()->FindPropertyByName(TEXT("bIsExpanded")), nullptr);
	}

	// GetDisplayNameText uses the DisplayName entry when there is one and otherwise derives a
	// label from the property name by splitting it at the capitals.
	TEST(RecordMetaData, DisplayNamesFallBackToTheEditorSpelling)
	{
		const UScriptStruct* Lens = FLensProfileSettings::StaticStruct();
		// This label comes from an explicit DisplayName entry, which the lens rows above also
		// check.
		EXPECT_EQ(Lens->FindPropertyByName(TEXT("MinFocalLength"))->GetDisplayNameText().ToString(), FString(TEXT("Min Focal Length")));
		EXPECT_EQ(Lens->FindPropertyByName(TEXT("SqueezeRatio"))->GetDisplayNameText().ToString(), FString(TEXT("Squeeze Ratio")));
		// For a bool the leading b is dropped before the split, so bUseLensFilmback becomes "Use
		// Lens Filmback" and not "b Use Lens Filmback".
		EXPECT_EQ(Lens->FindPropertyByName(TEXT("bUseLensFilmback"))->GetDisplayNameText().ToString(), FString(TEXT("Use Lens Filmback")));
	}

	// Follows the path from the lens to a curve pair, to its default value, to the components,
	// using names at each step. Renaming any of these fields would break such a lookup at run
	// time, without a compile error.
	TEST(RecordMetaData, TheCurvePairChildrenAreFoundByName)
	{
		// CastField gives null if the property is missing or is not a struct, so the single check
		// below covers both cases.
		const FStructProperty* CxCy = CastField<FStructProperty>(FLensProfileSettings::StaticStruct()->FindPropertyByName(TEXT("CxCy")));
		ASSERT_NE(CxCy, nullptr);
		// Expectations rather than assertions, so that every missing child is reported in one run.
		for (const TCHAR* Child : {TEXT("ChosenType"), TEXT("DefaultValue"), TEXT("CurveValue")}) EXPECT_NE(CxCy->Struct->FindPropertyByName(Child), nullptr);
		// DefaultValue is an FVector2D in this kind of pair, itself a struct, so a second cast is
		// needed to reach its X and Y. In FCurveFloatPair the field of that name is a float, and
		// the same cast would give null.
		const FStructProperty* Value = CastField<FStructProperty>(CxCy->Struct->FindPropertyByName(TEXT("DefaultValue")));
		ASSERT_NE(Value, nullptr);
		EXPECT_NE(Value->Struct->FindPropertyByName(TEXT("X")), nullptr);
		EXPECT_NE(Value->Struct->FindPropertyByName(TEXT("Y")), nullptr);
	}
}
