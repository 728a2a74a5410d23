/*
 * Checks the converters between the core's lens, camera, output format, frame rate and identifier
 * records and their engine counterparts. Most tests send a record through the core's C API and
 * read it back before or after converting, so they cover what the core keeps as well as what the
 * converter writes. Stored records stay in the core under an id: a blank id creates one, a known
 * id replaces it. The recurring themes are fields that don't survive a round trip, fixed
 * capacities, and numbers the other side can't represent.
 */
#include "Converters/EquipmentConverters.h"
#include "EnginePrinters.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

using namespace Tessaly::API;

namespace
{
	// The core's record of a new lens, stored and read back through the C API.
	Tessaly::LensProfile StoreAndReadLens(const Tessaly::LensProfile& Lens, Tessaly::AssetIdentifier Id = {})
	{
		Tessaly::AssetIdentifier Stored;
		// With the default blank identifier the core picks a new one and returns it in Stored.
		// Passing an identifier from an earlier read writes over that same record.
		PKG_SetLensProfile(std::move(Id), &Lens, &Stored);
		Tessaly::LensProfile Read;
		// EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
		// returns a value. A failed read therefore returns a default record.
		EXPECT_TRUE(PKG_GetLensProfile(Stored, &Read));
		return Read;
	}

	Tessaly::LensProfile CalibratedLens()
	{
		// The values differ from field to field, so two swapped fields show up as a mismatch; the
		// distortion terms differ in both size and sign.
		Tessaly::LensProfile Lens(String("Cooke S4"), 18.0f, 100.0f, 1.4f, 16.0f, 1);
		Lens.Manufacturer = "Cooke";
		Lens.SerialNumber = "SN-42";
		Lens.BladeCount = 9;
		Lens.MinFocusRange = 30.0f;
		Lens.MaxFocusRange = 5000.0f;
		Lens.LensType = 1;
		Lens.DistortionMode = 1;
		Lens.SqueezeRatio = 1.8f;
		Lens.OverscanFactor = 1.2f;
		Lens.DistortionModel_K1 = 0.1f;
		Lens.DistortionModel_K2 = -0.02f;
		Lens.DistortionModel_K3 = 0.003f;
		Lens.DistortionModel_P1 = 0.0004f;
		Lens.DistortionModel_P2 = -0.0005f;
		Lens.DistortionModel_K2CurvePair.DefaultValue = 0.25f;
		Lens.DistortionModel_K2CurvePair.PairType = 1;
		Lens.UseAdvanced = 1;
		Lens.CxCyCurvePair.DefaultValue = {0.49f, 0.51f};
		Lens.FxFyCurvePair.DefaultValue = {1.1f, 1.2f};
		Lens.FxFyCurvePair.PairType = 1;
		Lens.NodalPositionOffsetCurvePair.DefaultValue = {1.0f, 2.0f, 3.0f};
		// The components are given w first: cos 15° is 0.9659258 and sin 15° is 0.2588190, so this
		// is a turn of 30° about the core's y axis.
		Lens.NodalRotationOffsetCurvePair.DefaultValue = Tessaly::Quaternion(0.9659258f, 0.0f, 0.2588190f, 0.0f);
		Lens.UseLensFilmback = 1;
		Lens.UseLensFocalLength = 1;
		Lens.LensFilmbackDimensions = {36.0f, 24.0f};
		return Lens;
	}

	// q and -q are the same rotation.
	void ExpectSameRotation(const Tessaly::Quaternion& A, const Tessaly::Quaternion& B)
	{
		// Works for unit quaternions: equal rotations give a dot product of 1 or -1. An all-zero
		// quaternion gives 0 and fails, so an unset rotation can't pass for a match.
		const float Dot = A.x * B.x + A.y * B.y + A.z * B.z + A.w * B.w;
		EXPECT_NEAR(std::fabs(Dot), 1.0f, 1e-5f);
	}

	TEST(EquipmentConverters, ALensFromTheCoreComesBackEqualApartFromWhatTheEngineRecordCannotHold)
	{
		// The lens goes from core to engine and back to core. The fields added below are the ones
		// expected to be lost on the way back, and are checked separately at the end.
		Tessaly::LensProfile Original = CalibratedLens();
		Original.NumOpticalElements = 14;
		Original.FocusDistanceMappingCurvePath = "/Game/Lens/FocusMap.FocusMap";
		Original.DistortionModel_K1CurvePair.Path = "/Game/Lens/K1.K1";
		Original.DistortionMapPath = "/Game/Lens/STMap.STMap";
		Original.DistortionMapPaths.Add("/Game/Lens/STMap_100.STMap_100");
		Original.DistortionMapFocusDistances.Add(100.0f);
		const Tessaly::LensProfile FromCore = StoreAndReadLens(Original);

		const FLensProfileSettings Engine = LensProfileToLensProfileSettings(FromCore);
		EXPECT_EQ(Engine.Name, FString(TEXT("Cooke S4")));
		EXPECT_EQ(Engine.Manufacturer, FString(TEXT("Cooke")));
		EXPECT_EQ(Engine.SerialNumber, FString(TEXT("SN-42")));
		EXPECT_EQ(Engine.DiaphragmBladeCount, 9);
		EXPECT_EQ(Engine.MinFocalLength, 18.0f);
		EXPECT_EQ(Engine.MaxFocalLength, 100.0f);
		EXPECT_EQ(Engine.MinimumFocusDistance, 30.0f);
		EXPECT_EQ(Engine.MaximumFocusDistance, 5000.0f);
		EXPECT_EQ(Engine.FocusType, EFocusType::Zoom);
		EXPECT_EQ(Engine.LensType, ELensType::Anamorphic);
		EXPECT_EQ(Engine.DistortionMode, EDistortionMode::Coefficients);
		EXPECT_TRUE(Engine.bUseAdvanced);
		// The core's UseAdvanced lands on the lens record's own flag. The flag of the same name
		// inside the distortion model stays false.
		EXPECT_FALSE(Engine.DistortionModel.bUseAdvanced);
		EXPECT_EQ(Engine.DistortionModel.K2Curve.ChosenType, ECurvePairType::Curve);
		EXPECT_EQ(Engine.DistortionModel.K1Curve.CurvePath, FString(TEXT("/Game/Lens/K1.K1")));
		EXPECT_EQ(Engine.FxFy.DefaultValue, FVector2D(1.1f, 1.2f));
		// Core (x, y, z) becomes engine (z, x, y), so (1, 2, 3) reads as (3, 1, 2).
		EXPECT_EQ(Engine.NodalPositionOffset.DefaultValue, FVector(3.0, 1.0, 2.0));
		EXPECT_EQ(Engine.FocusDistanceMappingCurvePath, FString(TEXT("/Game/Lens/FocusMap.FocusMap")));
		EXPECT_EQ(Engine.STMapPath, FString(TEXT("/Game/Lens/STMap.STMap")));
		// The core's parallel lists of paths and distances become one map keyed by distance. The
		// lookup needs the exact float, which holds because 100 is passed on unchanged. Fatal, as
		// the next line dereferences the result.
		ASSERT_NE(Engine.STMapPaths.Find(100.0f), nullptr);
		EXPECT_EQ(*Engine.STMapPaths.Find(100.0f), FString(TEXT("/Game/Lens/STMap_100.STMap_100")));
		EXPECT_EQ(Engine.ID.Identifier.Identifier, FromCore.AssetIdentifier.ID);
		// Core to engine loads no object: curves and ST maps are left empty.
		EXPECT_EQ(Engine.FocusDistanceMappingCurve, nullptr);
		EXPECT_EQ(Engine.DistortionModel.K1Curve.CurveValue, nullptr);
		EXPECT_EQ(Engine.STMap, nullptr);
		EXPECT_TRUE(Engine.STMaps.IsEmpty());

		const Tessaly::LensProfile Back = LensProfileSettingsToLensProfile(Engine);
		// Stored under the identifier that came back from the engine record, so it replaces the
		// first record; the identifier check below would fail if the id had been lost.
		const Tessaly::LensProfile Stored = StoreAndReadLens(Back, Back.AssetIdentifier);
		EXPECT_EQ(Stored.AssetIdentifier, FromCore.AssetIdentifier);
		EXPECT_EQ(Stored.Name, FromCore.Name);
		EXPECT_EQ(Stored.Manufacturer, FromCore.Manufacturer);
		EXPECT_EQ(Stored.SerialNumber, FromCore.SerialNumber);
		EXPECT_EQ(Stored.BladeCount, FromCore.BladeCount);
		EXPECT_EQ(Stored.MinFocalLength, FromCore.MinFocalLength);
		EXPECT_EQ(Stored.MaxFocalLength, FromCore.MaxFocalLength);
		EXPECT_EQ(Stored.MinFStop, FromCore.MinFStop);
		EXPECT_EQ(Stored.MaxFStop, FromCore.MaxFStop);
		EXPECT_EQ(Stored.MinFocusRange, FromCore.MinFocusRange);
		EXPECT_EQ(Stored.MaxFocusRange, FromCore.MaxFocusRange);
		EXPECT_EQ(Stored.FocusType, FromCore.FocusType);
		EXPECT_EQ(Stored.LensType, FromCore.LensType);
		EXPECT_EQ(Stored.DistortionMode, FromCore.DistortionMode);
		EXPECT_EQ(Stored.SqueezeRatio, FromCore.SqueezeRatio);
		EXPECT_EQ(Stored.OverscanFactor, FromCore.OverscanFactor);
		EXPECT_EQ(Stored.DistortionModel_K1, FromCore.DistortionModel_K1);
		EXPECT_EQ(Stored.DistortionModel_K2, FromCore.DistortionModel_K2);
		EXPECT_EQ(Stored.DistortionModel_K3, FromCore.DistortionModel_K3);
		EXPECT_EQ(Stored.DistortionModel_P1, FromCore.DistortionModel_P1);
		EXPECT_EQ(Stored.DistortionModel_P2, FromCore.DistortionModel_P2);
		// Compared with the literals from CalibratedLens, so a value that was already wrong after
		// the first trip can't match itself here.
		EXPECT_EQ(Stored.DistortionModel_K2CurvePair.DefaultValue, 0.25f);
		EXPECT_EQ(Stored.DistortionModel_K2CurvePair.PairType, 1);
		EXPECT_EQ(Stored.UseAdvanced, 1);
		EXPECT_EQ(Stored.CxCyCurvePair.DefaultValue.x, 0.49f);
		EXPECT_EQ(Stored.CxCyCurvePair.DefaultValue.y, 0.51f);
		EXPECT_EQ(Stored.FxFyCurvePair.DefaultValue.x, 1.1f);
		EXPECT_EQ(Stored.FxFyCurvePair.DefaultValue.y, 1.2f);
		EXPECT_EQ(Stored.FxFyCurvePair.PairType, 1);
		EXPECT_EQ(Stored.NodalPositionOffsetCurvePair.DefaultValue.x, 1.0f);
		EXPECT_EQ(Stored.NodalPositionOffsetCurvePair.DefaultValue.y, 2.0f);
		EXPECT_EQ(Stored.NodalPositionOffsetCurvePair.DefaultValue.z, 3.0f);
		// The rotation has been through Euler angles, which may change the sign and the last
		// digits of its components, so it is compared as a rotation.
		ExpectSameRotation(Stored.NodalRotationOffsetCurvePair.DefaultValue, FromCore.NodalRotationOffsetCurvePair.DefaultValue);
		EXPECT_EQ(Stored.UseLensFilmback, 1);
		EXPECT_EQ(Stored.UseLensFocalLength, 1);
		EXPECT_EQ(Stored.LensFilmbackDimensions.x, 36.0f);
		EXPECT_EQ(Stored.LensFilmbackDimensions.y, 24.0f);

		// What the engine record does not carry: the optical elements keep the core default, and
		// every path comes from a loaded object, of which a record read from the core has none.
		EXPECT_EQ(Stored.NumOpticalElements, Tessaly::LensProfile().NumOpticalElements);
		EXPECT_EQ(Stored.FocusDistanceMappingCurvePath.len(), 0u);
		EXPECT_EQ(Stored.DistortionModel_K1CurvePair.Path.len(), 0u);
		EXPECT_EQ(Stored.DistortionMapPath.len(), 0u);
		EXPECT_EQ(Stored.DistortionMapPaths.Count, 0);
	}

	TEST(EquipmentConverters, TakesEveryPathFromTheLoadedObjects)
	{
		FLensProfileSettings Engine;
		UCurveFloat* Mapping = NewObject<UCurveFloat>(GetTransientPackage(), TEXT("FocusMapping"));
		UCurveFloat* K1 = NewObject<UCurveFloat>(GetTransientPackage(), TEXT("K1Curve"));
		UCurveVector* FxFy = NewObject<UCurveVector>(GetTransientPackage(), TEXT("FxFyCurve"));
		UTexture2D* Single = NewObject<UTexture2D>(GetTransientPackage(), TEXT("STMap"));
		UTexture2D* Near = NewObject<UTexture2D>(GetTransientPackage(), TEXT("STMap_50"));
		Engine.FocusDistanceMappingCurve = Mapping;
		// A path that deliberately disagrees with the loaded curve. The result must be the curve's
		// own path, so this string has to be ignored.
		Engine.FocusDistanceMappingCurvePath = TEXT("/Game/Elsewhere.Elsewhere");
		Engine.DistortionModel.K1Curve.CurveValue = K1;
		Engine.FxFy.CurveValue = FxFy;
		Engine.STMap = Single;
		Engine.STMaps.Add(50.0f, Near);
		// An entry without a texture still takes a slot: it arrives as an empty path beside its
		// distance, which keeps the two lists in step.
		Engine.STMaps.Add(80.0f, nullptr);

		const Tessaly::LensProfile Lens = StoreAndReadLens(LensProfileSettingsToLensProfile(Engine));
		// The core holds UTF-8, so the engine path is converted for the comparison. The converted
		// buffer lasts until the end of the full expression, so it is used in place and not kept.
		EXPECT_STREQ(Lens.FocusDistanceMappingCurvePath.c_str(), TCHAR_TO_UTF8(*Mapping->GetPathName()));
		EXPECT_STREQ(Lens.DistortionModel_K1CurvePair.Path.c_str(), TCHAR_TO_UTF8(*K1->GetPathName()));
		EXPECT_STREQ(Lens.FxFyCurvePair.Path.c_str(), TCHAR_TO_UTF8(*FxFy->GetPathName()));
		EXPECT_STREQ(Lens.DistortionMapPath.c_str(), TCHAR_TO_UTF8(*Single->GetPathName()));
		// Fatal, because both slots are read below: slot 0 for the texture at 50, slot 1 for the
		// empty entry at 80.
		ASSERT_EQ(Lens.DistortionMapPaths.Count, 2);
		EXPECT_STREQ(Lens.DistortionMapPaths.Items[0].c_str(), TCHAR_TO_UTF8(*Near->GetPathName()));
		EXPECT_EQ(Lens.DistortionMapFocusDistances.Items[0], 50.0f);
		EXPECT_EQ(Lens.DistortionMapPaths.Items[1].len(), 0u);
		EXPECT_EQ(Lens.DistortionMapFocusDistances.Items[1], 80.0f);
	}

	TEST(EquipmentConverters, ACurveNamedButNotLoadedReachesTheCoreAsAnEmptyPathWithItsType)
	{
		FLensProfileSettings Engine;
		Engine.CxCy.ChosenType = ECurvePairType::Curve;
		// Only the name is set and no curve object. The chosen type must still cross, so the core
		// sees a pair of type 1 with no path.
		Engine.CxCy.CurvePath = TEXT("/Game/Lens/CxCy.CxCy");
		const Tessaly::LensProfile Lens = LensProfileSettingsToLensProfile(Engine);
		EXPECT_EQ(Lens.CxCyCurvePair.Path.len(), 0u);
		EXPECT_EQ(Lens.CxCyCurvePair.PairType, 1);
	}

	TEST(EquipmentConverters, TwoMapsAtOneFocusDistanceGiveTheLaterPath)
	{
		// The core's lists allow the same distance twice, but the engine map has one value per
		// key. The second entry at 120 replaces the first, leaving a single entry.
		Tessaly::LensProfile Lens;
		Lens.DistortionMapPaths.Add("/Game/First.First");
		Lens.DistortionMapFocusDistances.Add(120.0f);
		Lens.DistortionMapPaths.Add("/Game/Second.Second");
		Lens.DistortionMapFocusDistances.Add(120.0f);
		const FLensProfileSettings Engine = LensProfileToLensProfileSettings(StoreAndReadLens(Lens));
		ASSERT_EQ(Engine.STMapPaths.Num(), 1);
		EXPECT_EQ(*Engine.STMapPaths.Find(120.0f), FString(TEXT("/Game/Second.Second")));
	}

	TEST(EquipmentConverters, KeepsTheFirst256MapsInMapOrder)
	{
		FLensProfileSettings Engine;
		TArray<UTexture2D*> Textures;
		for (int32 Index = 0; Index < 300; ++Index)
		{
			Textures.Add(NewObject<UTexture2D>());
			// Distances fall from 1000 to 701, so insertion order is the reverse of sorted order.
			// Had the converter sorted by distance, the first entry would be 701.
			Engine.STMaps.Add(1000.0f - Index, Textures.Last());
		}
		const Tessaly::LensProfile Lens = StoreAndReadLens(LensProfileSettingsToLensProfile(Engine));
		ASSERT_EQ(Lens.DistortionMapPaths.Count, 256);
		ASSERT_EQ(Lens.DistortionMapFocusDistances.Count, 256);
		EXPECT_EQ(Lens.DistortionMapFocusDistances.Items[0], 1000.0f);
		// The last entry kept is index 255: 1000 - 255 = 745. The 44 maps after it are dropped.
		EXPECT_EQ(Lens.DistortionMapFocusDistances.Items[255], 745.0f);
		// Textures made without a name get unique ones, so this path matches just the texture
		// added at index 255.
		EXPECT_STREQ(Lens.DistortionMapPaths.Items[255].c_str(), TCHAR_TO_UTF8(*Textures[255]->GetPathName()));
	}

	TEST(EquipmentConverters, SwapsTheNodalOffsetAxesBothWays)
	{
		Tessaly::LensProfile Lens;
		Lens.NodalPositionOffsetCurvePair.DefaultValue = {1.0f, 2.0f, 3.0f};
		// Outward the axes rotate from (1, 2, 3) to (3, 1, 2), and the way back must apply the
		// inverse. Applying the same shuffle twice would give (2, 3, 1) and fail.
		const FLensProfileSettings Engine = LensProfileToLensProfileSettings(StoreAndReadLens(Lens));
		EXPECT_EQ(Engine.NodalPositionOffset.DefaultValue, FVector(3.0, 1.0, 2.0));
		const Tessaly::Vector Back = StoreAndReadLens(LensProfileSettingsToLensProfile(Engine)).NodalPositionOffsetCurvePair.DefaultValue;
		EXPECT_EQ(Back.x, 1.0f);
		EXPECT_EQ(Back.y, 2.0f);
		EXPECT_EQ(Back.z, 3.0f);
	}

	TEST(EquipmentConverters, AnIdentityNodalRotationIsNoEulerRotation)
	{
		Tessaly::LensProfile Lens;
		// Set explicitly, because a new lens profile starts with an all-zero rotation and not with
		// the identity; the next test covers that case.
		Lens.NodalRotationOffsetCurvePair.DefaultValue = Tessaly::Quaternion();
		const FLensProfileSettings Engine = LensProfileToLensProfileSettings(StoreAndReadLens(Lens));
		EXPECT_EQ(Engine.NodalRotationOffset.DefaultValue, FVector(0.0, 0.0, 0.0));
	}

	TEST(EquipmentConverters, AnUnsetNodalRotationComesBackAsTheIdentity)
	{
		// The core's default offset has four zero components; Euler angles cannot say "unset".
		const Tessaly::LensProfile Unset;
		const FLensProfileSettings Engine = LensProfileToLensProfileSettings(Unset);
		// All-zero components and the identity both read as zero angles, so the difference is gone
		// at this point and the way back can only give the identity, with w = 1.
		EXPECT_EQ(Engine.NodalRotationOffset.DefaultValue, FVector(0.0, 0.0, 0.0));
		const Tessaly::Quaternion Back = LensProfileSettingsToLensProfile(Engine).NodalRotationOffsetCurvePair.DefaultValue;
		EXPECT_EQ(Back.x, 0.0f);
		EXPECT_EQ(Back.y, 0.0f);
		EXPECT_EQ(Back.z, 0.0f);
		EXPECT_EQ(Back.w, 1.0f);
	}

	TEST(EquipmentConverters, ANodalRotationComesBackAsTheSameRotation)
	{
		// A quarter turn about the core's up axis, and one about a tilted axis.
		const Tessaly::Quaternion Rotations[] = {
			Tessaly::Quaternion(0.7071068f, 0.0f, 0.7071068f, 0.0f),
			Tessaly::Quaternion(0.5f, 0.5f, -0.5f, 0.5f),
			Tessaly::Quaternion(-0.8660254f, 0.0f, 0.0f, 0.5f),
		};
		// The second rotation has w = 0.5, a turn of 120° about an axis tilted between all three.
		// The third has a negative w, so it may come back with each sign flipped and still be the
		// same rotation.
		for (const Tessaly::Quaternion& Rotation : Rotations)
		{
			Tessaly::LensProfile Lens;
			Lens.NodalRotationOffsetCurvePair.DefaultValue = Rotation;
			const FLensProfileSettings Engine = LensProfileToLensProfileSettings(StoreAndReadLens(Lens));
			const Tessaly::LensProfile Back = StoreAndReadLens(LensProfileSettingsToLensProfile(Engine));
			ExpectSameRotation(Back.NodalRotationOffsetCurvePair.DefaultValue, Rotation);
		}
	}

	TEST(EquipmentConverters, TextBeyondAsciiReachesTheCoreAsUtf8AndComesBackTheSame)
	{
		FLensProfileSettings Engine;
		Engine.Name = TEXT("Objectif Ang\u00e9ni\u00e9 \u65e5\U0001F3AC");
		const Tessaly::LensProfile Lens = StoreAndReadLens(LensProfileSettingsToLensProfile(Engine));
		// The accented letter takes two bytes in UTF-8, the character U+65E5 three, and the one
		// above U+FFFF four. That last one needs a surrogate pair where TCHAR is 16 bits wide, so
		// it catches a conversion that handles one unit at a time.
		EXPECT_STREQ(Lens.Name.c_str(), "Objectif Ang\xC3\xA9ni\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x8E\xAC");
		EXPECT_EQ(LensProfileToLensProfileSettings(Lens).Name, Engine.Name);
	}

	TEST(EquipmentConverters, AnEmptyCoreStringIsAnEmptyFString)
	{
		// A default-constructed string and one built from empty text are both tried, as the two
		// may be held differently inside the core type.
		EXPECT_TRUE(CoreStringToFString(String()).IsEmpty());
		EXPECT_TRUE(CoreStringToFString(String("")).IsEmpty());
	}

	Tessaly::OutputFormat StoreAndReadFormat(const Tessaly::OutputFormat& Format)
	{
		// The format's own id decides what happens: 0 stores a new record, any other id writes to
		// that one. The returned id is used for the read, so both cases work.
		const uint32 Id = PKG_SetOutputFormat(Format.ID, &Format);
		EXPECT_NE(Id, 0u);
		Tessaly::OutputFormat Read;
		EXPECT_TRUE(PKG_GetOutputFormat(Id, &Read));
		return Read;
	}

	TEST(EquipmentConverters, AnOutputFormatCrossesWithItsResolutionTruncated)
	{
		FOutputFormat Engine;
		Engine.Name = TEXT("Full Frame");
		Engine.OutputDimensions.SensorWidth = 36.0f;
		Engine.OutputDimensions.SensorHeight = 24.0f;
		// The core keeps whole pixels and the fraction is cut off, not rounded: 1920.9 becomes
		// 1920, where rounding would give 1921.
		Engine.OutputResolution = FVector2D(1920.9, 1080.2);
		const Tessaly::OutputFormat FromCore = StoreAndReadFormat(FOutputFormatToOutputFormat(Engine));
		EXPECT_STREQ(FromCore.Name.c_str(), "Full Frame");
		EXPECT_EQ(FromCore.HResolution, 1920);
		EXPECT_EQ(FromCore.VResolution, 1080);

		const FOutputFormat Back = OutputFormatToFOutputFormat(FromCore);
		EXPECT_EQ(Back.Name, FString(TEXT("Full Frame")));
		EXPECT_EQ(Back.OutputDimensions.SensorWidth, 36.0f);
		EXPECT_EQ(Back.OutputDimensions.SensorHeight, 24.0f);
		// The aspect ratio is worked out from the sensor size on the way back: 36 / 24 = 1.5.
		EXPECT_EQ(Back.OutputDimensions.SensorAspectRatio, 1.5f);
		EXPECT_EQ(Back.OutputDimensions.SensorHorizontalOffset, 0.0f);
		EXPECT_EQ(Back.OutputResolution, FVector2D(1920.0, 1080.0));
		EXPECT_EQ(Back.Identifier.Identifier, FromCore.ID);
		// The first trip already removed the fraction, so a second trip must change nothing, the
		// id included.
		EXPECT_TRUE(StoreAndReadFormat(FOutputFormatToOutputFormat(Back)) == FromCore);
	}

	TEST(EquipmentConverters, AFormatOfNoHeightKeepsTheEngineAspectRatio)
	{
		Tessaly::OutputFormat Unknown;
		// An id the core doesn't hold. The call reports failure and the record stays at zero
		// height.
		EXPECT_FALSE(PKG_GetOutputFormat(987654u, &Unknown));
		const FOutputFormat Engine = OutputFormatToFOutputFormat(Unknown);
		// Width divided by a height of 0 has no usable result, so the ratio stays at the engine's
		// own default.
		EXPECT_EQ(Engine.OutputDimensions.SensorAspectRatio, FCameraFilmbackSettings().SensorAspectRatio);
		EXPECT_EQ(Engine.OutputDimensions.SensorHeight, 0.0f);
	}

	TEST(EquipmentConverters, AResolutionNoInt32HoldsStopsAtItsBound)
	{
		FOutputFormat Engine;
		// Both values are outside what a plain cast to int32 defines in C++. The large one stops
		// at the int32 maximum and the NaN becomes 0.
		Engine.OutputResolution = FVector2D(1.0e12, std::nan(""));
		const Tessaly::OutputFormat Core = FOutputFormatToOutputFormat(Engine);
		EXPECT_EQ(Core.HResolution, 2147483647);
		EXPECT_EQ(Core.VResolution, 0);
	}

	uint32 NewFormat(const char* Name)
	{
		// 24 by 12 gives an aspect ratio of 2, which the camera test relies on. The id 0 asks the
		// core for a new record.
		Tessaly::OutputFormat Format;
		Format.Name = Name;
		Format.Width = 24.0f;
		Format.Height = 12.0f;
		return PKG_SetOutputFormat(0, &Format);
	}

	TEST(EquipmentConverters, ACameraGetsEachOfItsFormatsFromTheCoreInOrder)
	{
		const uint32 Wide = NewFormat("Wide");
		const uint32 Tall = NewFormat("Tall");
		Tessaly::CameraProfile Camera;
		Camera.Name = "Alexa";
		Camera.Manufacturer = "Arri";
		Camera.SerialNumber = "A-1";
		Camera.ColorSpace = "ARRI Wide Gamut";
		// Tall was created second but is added first, so the order checked below is that of the
		// camera's list and not that of creation.
		Camera.OutputFormats.Add(Tall);
		Camera.OutputFormats.Add(Wide);
		Tessaly::AssetIdentifier Id;
		PKG_SetCameraProfile(Tessaly::AssetIdentifier(), &Camera, &Id);
		Tessaly::CameraProfile FromCore;
		ASSERT_TRUE(PKG_GetCameraProfile(Id, &FromCore));

		// The camera record holds format ids and nothing else about them, so the names and sizes
		// checked below must have been fetched from the core during the conversion. The formats
		// have to be stored before this call.
		const FCameraProfileSettings Engine = CameraProfileToCameraProfileSettings(FromCore);
		EXPECT_EQ(Engine.Name, FString(TEXT("Alexa")));
		EXPECT_EQ(Engine.Manufacturer, FString(TEXT("Arri")));
		EXPECT_EQ(Engine.SerialNumber, FString(TEXT("A-1")));
		EXPECT_EQ(Engine.ColorSpace.ColorSpaceName, FString(TEXT("ARRI Wide Gamut")));
		EXPECT_EQ(Engine.ID.Identifier.Identifier, Id.ID);
		EXPECT_TRUE(Engine.AssetPath.IsEmpty());
		ASSERT_EQ(Engine.Formats.Num(), 2);
		EXPECT_EQ(Engine.Formats[0].Name, FString(TEXT("Tall")));
		EXPECT_EQ(Engine.Formats[0].Identifier.Identifier, Tall);
		EXPECT_EQ(Engine.Formats[1].Name, FString(TEXT("Wide")));
		EXPECT_EQ(Engine.Formats[1].OutputDimensions.SensorAspectRatio, 2.0f);

		const Tessaly::CameraProfile Back = CameraProfileSettingsToCameraProfile(Engine);
		Tessaly::AssetIdentifier Again;
		PKG_SetCameraProfile(Back.AssetIdentifier, &Back, &Again);
		// The identifier survived the engine record, so this write updates the camera instead of
		// adding another.
		EXPECT_EQ(Again, Id);
		Tessaly::CameraProfile Stored;
		ASSERT_TRUE(PKG_GetCameraProfile(Id, &Stored));
		EXPECT_EQ(Stored.Name, FromCore.Name);
		EXPECT_EQ(Stored.Manufacturer, FromCore.Manufacturer);
		EXPECT_EQ(Stored.SerialNumber, FromCore.SerialNumber);
		EXPECT_EQ(Stored.ColorSpace, FromCore.ColorSpace);
		ASSERT_EQ(Stored.OutputFormats.Count, 2);
		EXPECT_EQ(Stored.OutputFormats.Items[0], Tall);
		EXPECT_EQ(Stored.OutputFormats.Items[1], Wide);
	}

	TEST(EquipmentConverters, AFormatIdTheCoreNoLongerKnowsGivesTheEmptyFormat)
	{
		Tessaly::CameraProfile Camera;
		Camera.OutputFormats.Add(987654u);
		const FCameraProfileSettings Engine = CameraProfileToCameraProfileSettings(Camera);
		// The entry is kept rather than skipped, so the positions of other formats in the list
		// would not shift. Its id reads 0 and no longer names the missing record.
		ASSERT_EQ(Engine.Formats.Num(), 1);
		EXPECT_TRUE(Engine.Formats[0].Name.IsEmpty());
		EXPECT_EQ(Engine.Formats[0].Identifier.Identifier, 0u);
		EXPECT_EQ(Engine.Formats[0].OutputResolution, FVector2D(0.0, 0.0));
	}

	TEST(EquipmentConverters, ACameraOfTwentyFormatsReachesTheCoreWithItsFirstSixteen)
	{
		FCameraProfileSettings Engine;
		Engine.Name = TEXT("Venice");
		for (int32 Index = 0; Index < 20; ++Index)
		{
			FOutputFormat Format;
			// Just the id is filled in, because that is the part of a format the core's camera
			// record stores.
			Format.Identifier.Identifier = NewFormat("Format");
			Engine.Formats.Add(Format);
		}
		const Tessaly::CameraProfile Core = CameraProfileSettingsToCameraProfile(Engine);
		Tessaly::AssetIdentifier Id;
		PKG_SetCameraProfile(Core.AssetIdentifier, &Core, &Id);
		Tessaly::CameraProfile Stored;
		ASSERT_TRUE(PKG_GetCameraProfile(Id, &Stored));
		// Formats 17 to 20 are dropped and the first sixteen keep their order.
		ASSERT_EQ(Stored.OutputFormats.Count, 16);
		for (int32 Index = 0; Index < 16; ++Index)
		{
			EXPECT_EQ(Stored.OutputFormats.Items[Index], Engine.Formats[Index].Identifier.Identifier);
		}
	}

	TEST(EquipmentConverters, AFrameRatePresetCrossesAndGetsItsSinglePrecisionValue)
	{
		Tessaly::FrameRatePreset Preset;
		Preset.Name = "23.976";
		Preset.Numerator = 24000;
		Preset.Denominator = 1001;
		const uint32 Id = PKG_SetFrameRatePreset(0, &Preset);
		Tessaly::FrameRatePreset FromCore;
		ASSERT_TRUE(PKG_GetFrameRatePreset(Id, &FromCore));

		const FFrameRatePreset Engine = FrameRatePresetToFFrameRatePreset(FromCore);
		EXPECT_EQ(Engine.Name, FString(TEXT("23.976")));
		EXPECT_EQ(Engine.Numerator, 24000);
		EXPECT_EQ(Engine.Denominator, 1001);
		// The value isn't part of what the test sets on the core preset; it follows from the
		// fraction. 24000 / 1001 is 23.976023976, and the nearest float is about 23.9760246. The
		// literal rounds to that same float, so an exact comparison is right.
		EXPECT_EQ(Engine.Value, 23.976025f);

		const Tessaly::FrameRatePreset Back = FFrameRatePresetToFrameRatePreset(Engine);
		// Writing under the existing id must return that id, otherwise the read below would fetch
		// the earlier record and prove nothing.
		ASSERT_EQ(PKG_SetFrameRatePreset(Id, &Back), Id);
		Tessaly::FrameRatePreset Stored;
		ASSERT_TRUE(PKG_GetFrameRatePreset(Id, &Stored));
		EXPECT_EQ(Stored.Name, FromCore.Name);
		EXPECT_EQ(Stored.Numerator, 24000u);
		EXPECT_EQ(Stored.Denominator, 1001u);
	}

	TEST(EquipmentConverters, TheDefaultCorePresetIsExactlyThirty)
	{
		EXPECT_EQ(FrameRatePresetToFFrameRatePreset(Tessaly::FrameRatePreset()).Value, 30.0f);
	}

	TEST(EquipmentConverters, ARateBelowOneReachesTheCoreAsOne)
	{
		FFrameRatePreset Engine;
		// Neither number makes a usable rate: each is raised to 1 separately, giving 1/1, so no
		// zero denominator is handed on.
		Engine.Numerator = -1;
		Engine.Denominator = 0;
		const Tessaly::FrameRatePreset Core = FFrameRatePresetToFrameRatePreset(Engine);
		EXPECT_EQ(Core.Numerator, 1u);
		EXPECT_EQ(Core.Denominator, 1u);
	}

	TEST(EquipmentConverters, AnAssetIdentifierCrossesWithItsPath)
	{
		FVantorAssetIdentifier Engine;
		Engine.Identifier.Identifier = 12;
		Engine.AssetPath = FText::FromString(TEXT("/Game/Lenses/Prime50.Prime50"));
		const Tessaly::AssetIdentifier Core = ToCoreAssetIdentifier(Engine);
		EXPECT_EQ(Core.ID, 12u);
		EXPECT_STREQ(Core.AssetPath.c_str(), "/Game/Lenses/Prime50.Prime50");
		const FVantorAssetIdentifier Back = CoreAssetIdentifierToFVantorAssetIdentifier(Core);
		EXPECT_EQ(Back.Identifier.Identifier, 12u);
		// The path is an FText on the engine side, and FText has no equality operator, so the
		// displayed text is compared through EqualTo.
		EXPECT_TRUE(Back.AssetPath.EqualTo(Engine.AssetPath));
	}
}
