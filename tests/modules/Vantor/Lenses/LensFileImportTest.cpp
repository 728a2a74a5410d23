// ".ulens" lens files imported as lens profiles with their curve assets: files written to a
// temporary folder, the real core underneath, curves and lenses read back from the core and from
// their package files, the update question answered by script.
#include "ProfileAssets/ProfileAssetsSession.h"

#include "ContentBrowserModule.h"
#include "Curves/CurveFloat.h"
#include "Engine/Texture2D.h"
#include "Lenses/LensHelper.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/MessageDialog.h"
#include "VantorFunctions.h"

#include "Tessaly/API/RecApi.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

namespace
{
	const TCHAR* const ImportFailure = TEXT("Failed to import .ulens file!");
	// Ends with a slash because CurvePath appends the asset name directly.
	const FString CurveFolder = TEXT("/Game/Vantor/LensProfiles/Curves/");

	// Each axis may differ by less than 1e-5. That covers decimals that pass through a float:
	// 23.76 is then off by less than 1e-6.
	bool Near(const FVector2D& A, const FVector2D& B)
	{
		return FMath::Abs(A.X - B.X) < 1e-5 && FMath::Abs(A.Y - B.Y) < 1e-5;
	}

	// Builds a full object path, package and object sharing the name: "X" gives
	// "/Game/Vantor/LensProfiles/Curves/X.X".
	FString CurvePath(const FString& Name)
	{
		return CurveFolder + Name + TEXT(".") + Name;
	}

	// The assets made in memory while it lives, as the asset registry hears of them.
	struct FAssetsMadeCount
	{
		explicit FAssetsMadeCount(IAssetRegistry& InRegistry) : Registry(InRegistry)
		{
			// The lambda holds this object's address, so the destructor has to remove it before
			// the counter is gone.
			Handle = Registry.OnInMemoryAssetCreated().AddLambda([this](UObject*) { ++Count; });
		}
		~FAssetsMadeCount() { Registry.OnInMemoryAssetCreated().Remove(Handle); }
		// A copy would share the handle, and its destructor would end the original's counting.
		FAssetsMadeCount(const FAssetsMadeCount&) = delete;
		FAssetsMadeCount& operator=(const FAssetsMadeCount&) = delete;

		// Held by reference, so the registry must outlive the counter.
		IAssetRegistry& Registry;
		FDelegateHandle Handle;
		// Counts from construction on. A loop may set it back to 0 to count each of its cases
		// alone.
		int32 Count = 0;
	};
}

// Each test writes lens files into Files, imports them through LensHelper and compares the core's
// settings, the asset objects and the package files. All three are checked because an import can
// succeed in one and leave another behind. Dialog answers are scripted before the import that asks
// for them.
class FLensFileImport : public FProfileAssetsSession
{
protected:
	void SetUp() override
	{
		// The base session comes first, as the cleanup below works on its packages and content
		// folder.
		FProfileAssetsSession::SetUp();
		RemoveImportedAssets();
		// The process id keeps test processes that run at the same time out of each other's files.
		Files = std::filesystem::temp_directory_path() / ("LensFileImport-" + std::to_string(::getpid()));
		std::filesystem::create_directories(Files);
		// Clears what was recorded earlier, so that tests can compare syncs and dialogs with exact
		// counts.
		UE::StandIn::ResetContentBrowserSyncs();
		UE::StandIn::TakeShownDialogs();
	}

	void TearDown() override
	{
		std::error_code Error;
		// With an error code the removal does not throw, so the rest of the teardown still runs.
		std::filesystem::remove_all(Files, Error);
		RemoveImportedAssets();
		FProfileAssetsSession::TearDown();
	}

	// Assets have to go from memory as well as from disk. A lens left over would turn the next
	// import of its name into an update question, and a leftover curve would occupy the name a
	// test expects. Runs before and after each test, and a missing folder is no error.
	static void RemoveImportedAssets()
	{
		PackageTest::ForgetPackagesUnder(TEXT("/Game/Vantor/LensProfiles/"));
		std::error_code Error;
		std::filesystem::remove_all(std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectContentDir())) / "Vantor" / "LensProfiles", Error);
	}

	// Parsed from the file on each call, so a test may change its copy without touching another's.
	static nlohmann::json Sample()
	{
		std::ifstream File(std::string(VANTOR_SAMPLE_LENS_DIR) + "/Lens 50 (B).ulens");
		return nlohmann::json::parse(File);
	}

	// The temporary stream closes at the end of its statement, so the file is complete when the
	// import reads it. The file name matters: without a model name in the file it becomes the lens
	// name. Writing the same name again replaces the file.
	FString Write(const std::string& FileName, const std::string& Text) const
	{
		const std::filesystem::path Path = Files / FileName;
		std::ofstream(Path, std::ios::binary) << Text;
		return UTF8_TO_TCHAR(Path.c_str());
	}

	FString Write(const std::string& FileName, const nlohmann::json& Json) const { return Write(FileName, Json.dump()); }

	// The core's lens of that name; false when there is none.
	static bool CoreLens(const FString& Name, FLensProfileSettings& Out, FVantorAssetIdentifier* OutId = nullptr)
	{
		for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index)
		{
			const FVantorAssetIdentifier Id = UVantorFunctions::GetLensIDByIndex(Index);
			// Out and OutId are filled before the name is compared. After false they hold the last
			// lens looked at, so they count only when the result is true.
			Out = UVantorFunctions::GetLens(Id);
			if (OutId) *OutId = Id;
			if (Out.Name == Name) return true;
		}
		return false;
	}

	// The curve's package file, written.
	static bool CurveFileExists(const FString& ObjectPath)
	{
		FString PackageName = ObjectPath;
		int32 Dot = INDEX_NONE;
		// Package files are named without the object part: "/Game/X.X" is looked up as "/Game/X".
		// A path without a dot is used whole.
		if (PackageName.FindChar(TCHAR('.'), Dot)) PackageName = PackageName.Left(Dot);
		return FPackageName::DoesPackageExist(PackageName);
	}

	// An empty array means a curve that does not load or one without keys. LoadObject may return
	// the copy in memory, so this proves nothing about the file on disk; CurveFileExists checks
	// that.
	static TArray<FRichCurveKey> Keys(const FString& ObjectPath)
	{
		const UCurveFloat* Curve = LoadObject<UCurveFloat>(nullptr, *ObjectPath);
		return Curve ? Curve->FloatCurve.Keys : TArray<FRichCurveKey>();
	}

	// Always K1, K2, K3, P1, P2, the order of the file's parameters. Tests index the result by
	// coefficient, so the order must not change.
	static TArray<FString> CoefficientCurvePaths(const FLensProfileSettings& Settings)
	{
		const FLensProfileDistortionCameraModel& Model = Settings.DistortionModel;
		return {Model.K1Curve.CurvePath, Model.K2Curve.CurvePath, Model.K3Curve.CurvePath, Model.P1Curve.CurvePath, Model.P2Curve.CurvePath};
	}

	int32 NumCoreLenses() const { return UVantorFunctions::GetNumLenses(); }

	// A folder on disk for the written lens files, created in SetUp and removed in TearDown.
	std::filesystem::path Files;
};

TEST_F(FLensFileImport, TheSampleBecomesALensNamedAfterItsFileWithKeyedCurvesSavedAndShown)
{
	const FString File = Write("Lens 50 (B).ulens", Sample());

	LensHelper::ImportULensFile(File);

	FLensProfileSettings Lens;
	FVantorAssetIdentifier Id;
	// Space and brackets each become an underscore, so "Lens 50 (B)" gives "Lens_50__B_". The
	// curve names add another one before the suffix.
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), Lens, &Id));
	EXPECT_EQ(Lens.SerialNumber, TEXT("B-5021"));
	EXPECT_EQ(Lens.LensType, ELensType::Spherical);
	EXPECT_TRUE(Lens.bUseAdvanced);
	EXPECT_EQ(Lens.DistortionMode, EDistortionMode::Coefficients);
	const char* Suffixes[5] = {"K1", "K2", "K3", "P1", "P2"};
	const TArray<FString> Paths = CoefficientCurvePaths(Lens);
	// One row per focus point, one column per coefficient. The import turns this round into one
	// curve per coefficient: K2 holds 0.031, 0.025 and 0.02 at focus 50, 200 and 1000.
	const double Parameters[3][5] = {{-0.12, 0.031, -0.004, 0.0011, -0.0007}, {-0.1, 0.025, -0.003, 0.0009, -0.0005}, {-0.08, 0.02, -0.002, 0.0006, -0.0003}};
	const float Focus[3] = {50.0f, 200.0f, 1000.0f};
	for (int32 Index = 0; Index < 5; ++Index)
	{
		const FString Expected = CurvePath(FString(TEXT("Lens_50__B__")) + UTF8_TO_TCHAR(Suffixes[Index]) + TEXT("DistortionCurve"));
		EXPECT_EQ(Paths[Index], Expected);
		EXPECT_TRUE(CurveFileExists(Expected)) << TCHAR_TO_UTF8(*Expected);
		const TArray<FRichCurveKey> CurveKeys = Keys(Expected);
		ASSERT_EQ(CurveKeys.Num(), 3) << TCHAR_TO_UTF8(*Expected);
		for (int32 Point = 0; Point < 3; ++Point)
		{
			// The focus distances are whole numbers that a float holds exactly, so they are
			// compared exactly, unlike the coefficients.
			EXPECT_EQ(CurveKeys[Point].Time, Focus[Point]);
			EXPECT_FLOAT_EQ(CurveKeys[Point].Value, float(Parameters[Point][Index]));
		}
	}
	// The core's settings name curves by path, while the asset points to the curve objects. Both
	// sides have to agree on the same curve.
	const UVantorLensProfile* Asset = UVantorLensProfile::GetLensFromID(Id);
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->LensProfile.DistortionModel.K1Curve.ChosenType, ECurvePairType::Curve);
	ASSERT_NE(Asset->LensProfile.DistortionModel.K1Curve.CurveValue, nullptr);
	EXPECT_EQ(Asset->LensProfile.DistortionModel.K1Curve.CurveValue->GetName(), TEXT("Lens_50__B__K1DistortionCurve"));
	EXPECT_TRUE(FPackageName::DoesPackageExist(Asset->GetOutermost()->GetName()));

	// Encoders: time the raw input, value the focus.
	EXPECT_EQ(Lens.FocusDistanceMappingCurvePath, CurvePath(TEXT("Lens_50__B__FocusDistanceMappingCurve")));
	const TArray<FRichCurveKey> Mapping = Keys(Lens.FocusDistanceMappingCurvePath);
	ASSERT_EQ(Mapping.Num(), 3);
	// The middle encoder point: raw input 0.5 maps to a focus of 200.
	EXPECT_EQ(Mapping[1].Time, 0.5f);
	EXPECT_EQ(Mapping[1].Value, 200.0f);

	// Nodal location, principal point, focal length and sensor as the file holds them.
	EXPECT_EQ(Lens.NodalPositionOffset.ChosenType, ECurvePairType::Default);
	EXPECT_TRUE(Lens.NodalPositionOffset.DefaultValue.Equals(FVector(1.5, -0.25, 3.0), 1e-5));
	EXPECT_TRUE(Near(Lens.CxCy.DefaultValue, FVector2D(0.502, 0.497)));
	EXPECT_TRUE(Near(Lens.FxFy.DefaultValue, FVector2D(2.104, 3.741)));
	EXPECT_TRUE(Lens.bUseLensFocalLength);
	EXPECT_TRUE(Near(Lens.LensFilmbackDimensions, FVector2D(23.76, 13.365)));

	const TArray<UE::StandIn::FContentBrowserSync>& Syncs = UE::StandIn::RecordedContentBrowserSyncs();
	// The content browser is asked once, and only for the lens; its curves are not part of the
	// selection.
	ASSERT_EQ(Syncs.Num(), 1);
	ASSERT_EQ(Syncs[0].Assets.Num(), 1);
	EXPECT_EQ(Syncs[0].Assets[0].GetAsset(), Asset);
	EXPECT_FALSE(Syncs[0].bAllowLockedBrowsers);
	EXPECT_TRUE(Syncs[0].bFocusContentBrowser);
	EXPECT_FALSE(Syncs[0].bNewSpawnBrowser);
	EXPECT_FALSE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, ImportFailure));
}

TEST_F(FLensFileImport, OneDistortionPointGivesConstantsAndTheModelNamesTheLensAndItsType)
{
	nlohmann::json Json = Sample();
	// Keeps only the middle one of the three focus points, so the constants expected below are the
	// sample's second row of parameters. A single point needs no curve.
	Json["distortion"] = nlohmann::json::array({Json["distortion"][1]});
	// A model name in the file wins over the file name and keeps its space as the lens name. Only
	// asset names have it replaced, as in "Wide_Anamorphic_K1DistortionCurve".
	Json["lensInfo"]["modelName"] = "Wide Anamorphic";
	Json["lensInfo"]["lensModel"] = "AnamorphicLensModel";
	// Without encoders there is nothing to map, so the lens ends up with an empty focus mapping
	// path.
	Json.erase("encoders");
	// Roll 30, pitch 10, yaw 20.
	const FQuat Rotation = FRotator(10.0, 20.0, 30.0).Quaternion();
	// The file lists a quaternion as X, Y, Z, W.
	Json["nodalOffset"][0]["zoomPoints"][0]["rotation"] = {Rotation.X, Rotation.Y, Rotation.Z, Rotation.W};

	LensHelper::ImportULensFile(Write("Ignored name.ulens", Json));

	FLensProfileSettings Lens;
	ASSERT_TRUE(CoreLens(TEXT("Wide Anamorphic"), Lens));
	EXPECT_EQ(Lens.LensType, ELensType::Anamorphic);
	EXPECT_EQ(Lens.DistortionMode, EDistortionMode::Coefficients);
	const FLensProfileDistortionCameraModel& Model = Lens.DistortionModel;
	const FCurveFloatPair* Pairs[5] = {&Model.K1Curve, &Model.K2Curve, &Model.K3Curve, &Model.P1Curve, &Model.P2Curve};
	const float Expected[5] = {-0.1f, 0.025f, -0.003f, 0.0009f, -0.0005f};
	for (int32 Index = 0; Index < 5; ++Index)
	{
		EXPECT_EQ(Pairs[Index]->ChosenType, ECurvePairType::Default);
		EXPECT_FLOAT_EQ(Pairs[Index]->DefaultValue, Expected[Index]);
		EXPECT_TRUE(Pairs[Index]->CurvePath.IsEmpty());
	}
	EXPECT_FALSE(CurveFileExists(CurvePath(TEXT("Wide_Anamorphic_K1DistortionCurve"))));
	EXPECT_TRUE(Lens.FocusDistanceMappingCurvePath.IsEmpty());
	// The offset holds roll, pitch and yaw in X, Y and Z, whereas FRotator takes pitch, yaw and
	// roll. So FRotator(10, 20, 30) comes back as (30, 10, 20), with a small tolerance for the way
	// through the quaternion.
	EXPECT_TRUE(Lens.NodalRotationOffset.DefaultValue.Equals(FVector(30.0, 10.0, 20.0), 1e-3)) << TCHAR_TO_UTF8(*Lens.NodalRotationOffset.DefaultValue.ToString());
}

TEST_F(FLensFileImport, AnSTMapFileKeepsOneMapPerDistinctFocusTheLaterReplacingTheEarlier)
{
	UTexture2D* Early = NewAsset<UTexture2D>(TEXT("STMapEarly"));
	UTexture2D* Late = NewAsset<UTexture2D>(TEXT("STMapLate"));
	ASSERT_TRUE(Early && Late);
	nlohmann::json Json = Sample();
	Json["dataMode"] = "STMap";
	// One focus point with a single zoom point, whose map is named by its asset path.
	const auto Point = [](double Focus, const FString& Map) {
		return nlohmann::json{{"focus", Focus}, {"zoomPoints", {{{"zoom", 50.0}, {"distortionMap", TCHAR_TO_UTF8(*Map)}}}}};
	};
	// Focus 100 comes twice. Early is taken first and Late replaces it, 300 keeps Early, and 500
	// names an asset that does not exist, so two entries remain.
	Json["stMaps"] = {Point(100.0, Early->GetPathName()), Point(300.0, Early->GetPathName()), Point(500.0, TEXT("/Game/Nowhere/Missing.Missing")),
		Point(100.0, Late->GetPathName())};

	LensHelper::ImportULensFile(Write("STMap Lens.ulens", Json));

	FLensProfileSettings Lens;
	FVantorAssetIdentifier Id;
	ASSERT_TRUE(CoreLens(TEXT("STMap_Lens"), Lens, &Id));
	EXPECT_EQ(Lens.DistortionMode, EDistortionMode::STMap);
	// The sample's distortion points are still in this file, but in this data mode no coefficient
	// curves come of them.
	for (const FString& Path : CoefficientCurvePaths(Lens)) EXPECT_TRUE(Path.IsEmpty());
	const UVantorLensProfile* Asset = UVantorLensProfile::GetLensFromID(Id);
	ASSERT_NE(Asset, nullptr);
	TArray<float> Focuses;
	for (const auto& Entry : Asset->LensProfile.STMaps) Focuses.Add(Entry.Key);
	// A path naming no texture gives no map, which the core keeps no entry for.
	EXPECT_EQ(Focuses, (TArray<float>{100.0f, 300.0f}));
	EXPECT_EQ(Asset->LensProfile.STMaps.FindRef(100.0f), Late);
	EXPECT_EQ(Asset->LensProfile.STMaps.FindRef(300.0f), Early);
	// FindRef gives null for a missing key as well as for a null map. The comparison of Focuses
	// above is what shows that there is no entry at all.
	EXPECT_EQ(Asset->LensProfile.STMaps.FindRef(500.0f), nullptr);
	EXPECT_EQ(Lens.STMapPaths.FindRef(100.0f), Late->GetPathName());
}

TEST_F(FLensFileImport, ImportingAgainAsksAndYesUpdatesTheCalibrationKeepingTheLensSettings)
{
	// An anamorphic zoom: the lens settings that keep a squeeze and a focal range.
	nlohmann::json Anamorphic = Sample();
	Anamorphic["lensInfo"]["lensModel"] = "AnamorphicLensModel";
	const FString File = Write("Lens 50 (B).ulens", Anamorphic);
	LensHelper::ImportULensFile(File);
	FLensProfileSettings First;
	FVantorAssetIdentifier Id;
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), First, &Id));
	UVantorLensProfile* Asset = UVantorLensProfile::GetLensFromID(Id);
	ASSERT_NE(Asset, nullptr);
	// Settings made on the asset after the import. The update has to carry them over instead of
	// falling back to defaults.
	Asset->LensProfile.FocusType = EFocusType::Zoom;
	Asset->LensProfile.SqueezeRatio = 1.5f;
	Asset->LensProfile.MinFocalLength = 18.0f;
	Asset->LensProfile.MaxFocalLength = 80.0f;
	Asset->LensProfile.MinFStop = 1.4f;
	Asset->LensProfile.MaxFStop = 16.0f;
	Asset->LensProfile.Manufacturer = TEXT("Glassworks");
	Asset->LensProfile.OverscanFactor = 1.2f;
	// Saved before the second import, so that the update starts from a lens that has these
	// settings.
	ASSERT_TRUE(Asset->Save(false, true));
	// Two calibration changes, a serial number and the first K1 value, show that the new file was
	// really taken over.
	nlohmann::json Json = Anamorphic;
	Json["lensInfo"]["serialNumber"] = "B-5022";
	Json["distortion"][0]["zoomPoints"][0]["parameters"][0] = -0.2;
	const int32 LensesBefore = NumCoreLenses();

	// The answer has to wait before the import runs, because the question comes up inside it.
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
	LensHelper::ImportULensFile(Write("Lens 50 (B).ulens", Json));

	const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Shown[0].Type, EAppMsgType::YesNo);
	EXPECT_EQ(Shown[0].Message, TEXT("A lens was found with the same name, would you like to update the lens now?"));
	// The lens was updated in place, not added a second time under the same name.
	EXPECT_EQ(NumCoreLenses(), LensesBefore);
	FLensProfileSettings Updated;
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), Updated));
	EXPECT_EQ(Updated.SerialNumber, TEXT("B-5022"));
	EXPECT_EQ(Updated.SqueezeRatio, 1.5f);
	EXPECT_EQ(Updated.MinFocalLength, 18.0f);
	EXPECT_EQ(Updated.MaxFocalLength, 80.0f);
	EXPECT_EQ(Updated.MinFStop, 1.4f);
	EXPECT_EQ(Updated.MaxFStop, 16.0f);
	EXPECT_EQ(Updated.Manufacturer, TEXT("Glassworks"));
	EXPECT_EQ(Updated.OverscanFactor, 1.2f);
	// The curve path is read from the updated lens, since an update may put its curves under other
	// names.
	const TArray<FRichCurveKey> K1 = Keys(Updated.DistortionModel.K1Curve.CurvePath);
	ASSERT_EQ(K1.Num(), 3);
	EXPECT_FLOAT_EQ(K1[0].Value, -0.2f);
	EXPECT_TRUE(CurveFileExists(Updated.DistortionModel.K1Curve.CurvePath));
}

TEST_F(FLensFileImport, AnSTMapUpdateKeepsTheLensCoefficientCurves)
{
	// The first import gives the lens its coefficient curves, which the later map import has
	// nothing to replace with.
	LensHelper::ImportULensFile(Write("Lens 50 (B).ulens", Sample()));
	FLensProfileSettings Before;
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), Before));
	UTexture2D* Map = NewAsset<UTexture2D>(TEXT("STMapUpdate"));
	ASSERT_NE(Map, nullptr);
	nlohmann::json Json = Sample();
	Json["dataMode"] = "STMap";
	Json["stMaps"] = {{{"focus", 100.0}, {"zoomPoints", {{{"zoom", 50.0}, {"distortionMap", TCHAR_TO_UTF8(*Map->GetPathName())}}}}}};

	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
	LensHelper::ImportULensFile(Write("Lens 50 (B).ulens", Json));

	FLensProfileSettings After;
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), After));
	EXPECT_EQ(After.DistortionMode, EDistortionMode::STMap);
	EXPECT_EQ(After.STMapPaths.FindRef(100.0f), Map->GetPathName());
	// Only a coefficient import replaces the coefficient curves.
	EXPECT_EQ(CoefficientCurvePaths(After), CoefficientCurvePaths(Before));
	// Equal paths alone would also hold if the update had deleted the curves as replaced ones, so
	// the keys are loaded too.
	for (const FString& Path : CoefficientCurvePaths(After)) EXPECT_EQ(Keys(Path).Num(), 3) << TCHAR_TO_UTF8(*Path);
}

TEST_F(FLensFileImport, AnsweringNoToTheUpdateChangesNothing)
{
	LensHelper::ImportULensFile(Write("Lens 50 (B).ulens", Sample()));
	FLensProfileSettings Before;
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), Before));
	nlohmann::json Json = Sample();
	// Either of these two changes would show up below if the refused file were partly applied.
	Json["lensInfo"]["serialNumber"] = "Changed";
	Json["distortion"][0]["zoomPoints"][0]["parameters"][0] = -0.9;

	UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
	LensHelper::ImportULensFile(Write("Lens 50 (B).ulens", Json));

	// Exactly one question: the first import found no lens of that name and asked nothing.
	EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), 1);
	FLensProfileSettings After;
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), After));
	EXPECT_EQ(After.SerialNumber, TEXT("B-5021"));
	TArray<FString> Paths = CoefficientCurvePaths(After);
	Paths.Add(After.FocusDistanceMappingCurvePath);
	// Builds the old list in the same order as Paths, five coefficients and then the focus
	// mapping, so the arrays compare entry by entry.
	EXPECT_EQ(Paths, [&] { TArray<FString> Old = CoefficientCurvePaths(Before); Old.Add(Before.FocusDistanceMappingCurvePath); return Old; }());
	for (const FString& Path : Paths)
	{
		// The lens still has its curves, in memory and on disk.
		EXPECT_EQ(Keys(Path).Num(), 3) << TCHAR_TO_UTF8(*Path);
		EXPECT_TRUE(CurveFileExists(Path)) << TCHAR_TO_UTF8(*Path);
	}
	// Still the sample's value, not the -0.9 of the refused file.
	EXPECT_FLOAT_EQ(Keys(After.DistortionModel.K1Curve.CurvePath)[0].Value, -0.12f);
	// No curve of the refused update was left behind.
	EXPECT_FALSE(CurveFileExists(CurvePath(TEXT("Lens_50__B__K1DistortionCurve1"))));
}

// Yes to the update, then a lens file that cannot be written or No to the question of the take
// that uses the lens: the lens, its file and its curves stay as they were, and the new curves go.
TEST_F(FLensFileImport, AnUpdateThatIsNotSavedKeepsTheLensWithItsCurvesAndLeavesNoNewCurve)
{
	// Both cases fail after the update was agreed to, when new curves may already exist, so
	// everything made up to then has to be undone.
	struct FCase
	{
		const char* Name;
		bool bReadOnly;
		const char* File;
		const TCHAR* Lens;
	};
	// Each case imports a lens of its own, so the first leaves nothing in the way of the second.
	// Lens is the file name after sanitising: "Read Only" becomes "Read_Only".
	const FCase Cases[] = {{"read-only lens file", true, "Read Only.ulens", TEXT("Read_Only")}, {"No to the take's question", false, "Used.ulens", TEXT("Used")}};
	IPlatformFile& Platform = FPlatformFileManager::Get().GetPlatformFile();
	const std::filesystem::path CurveFiles = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectContentDir())) / "Vantor" / "LensProfiles" / "Curves";
	// Comparing the whole set of names catches a new curve whatever it is called, and a missing
	// old one too. The iterator throws if the folder does not exist, so call it only after an
	// import has written curves.
	auto ListCurveFiles = [&CurveFiles] {
		std::set<std::string> Names;
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(CurveFiles)) Names.insert(Entry.path().filename().string());
		return Names;
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		LensHelper::ImportULensFile(Write(Case.File, Sample()));
		FLensProfileSettings Before;
		FVantorAssetIdentifier Id;
		ASSERT_TRUE(CoreLens(Case.Lens, Before, &Id));
		UVantorLensProfile* Asset = UVantorLensProfile::GetLensFromID(Id);
		ASSERT_NE(Asset, nullptr);
		// Kept as text, because the asset is forgotten at the end of the case and loaded again by
		// this path.
		const FString AssetPath = Asset->GetPathName();
		const FString LensFile = FPackageName::LongPackageNameToFilename(Asset->GetOutermost()->GetName(), FPackageName::GetAssetPackageExtension());
		if (Case.bReadOnly)
		{
			// The lens package can no longer be written, so saving the update fails.
			ASSERT_TRUE(Platform.SetReadOnly(*LensFile, true));
		}
		else
		{
			const FVantorAssetIdentifier Equipped = UVantorFunctions::GetEquippedLens();
			ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Id));
			// A short recording with the lens equipped makes a take that uses it, which brings up
			// the second question on update. The lens equipped before is put back afterwards.
			ASSERT_TRUE(Tessaly::API::REC_StartRecording());
			Tessaly::API::REC_StopRecording();
			ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Equipped));
		}
		const std::set<std::string> CurvesBefore = ListCurveFiles();
		nlohmann::json Json = Sample();
		Json["lensInfo"]["serialNumber"] = "Changed";
		Json["distortion"][0]["zoomPoints"][0]["parameters"][1] = 0.5;
		// Drops dialogs recorded so far, so that the count below covers only this update.
		UE::StandIn::TakeShownDialogs();
		// Answers are used in the order they are scripted: Yes to the update, then No to the
		// question about the take.
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
		if (!Case.bReadOnly) UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
		// The log is shared by both cases, so the failure lines are counted before and after.
		// Exactly one more is expected, not merely one somewhere.
		const int32 FailuresBefore = Log.Lines().FilterByPredicate([](const FLogCapture::FLine& Line) { return Line.Text == ImportFailure; }).Num();

		LensHelper::ImportULensFile(Write(Case.File, Json));

		EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), Case.bReadOnly ? 1 : 2);
		EXPECT_EQ(Log.Lines().FilterByPredicate([](const FLogCapture::FLine& Line) { return Line.Text == ImportFailure; }).Num(), FailuresBefore + 1);
		EXPECT_EQ(ListCurveFiles(), CurvesBefore);
		FLensProfileSettings After;
		ASSERT_TRUE(CoreLens(Case.Lens, After));
		EXPECT_EQ(After.SerialNumber, TEXT("B-5021"));
		EXPECT_EQ(CoefficientCurvePaths(After), CoefficientCurvePaths(Before));
		// The asset in memory must be put back as well as the core's lens, and it must not be left
		// dirty, or a later save could write the refused values.
		EXPECT_EQ(Asset->LensProfile.SerialNumber, TEXT("B-5021"));
		EXPECT_EQ(CoefficientCurvePaths(Asset->LensProfile), CoefficientCurvePaths(Before));
		EXPECT_FALSE(Asset->GetOutermost()->IsDirty());
		if (Case.bReadOnly)
		{
			ASSERT_TRUE(Platform.SetReadOnly(*LensFile, false));
		}

		// After a restart every curve the lens names loads.
		PackageTest::ForgetPackagesUnder(TEXT("/Game/Vantor/LensProfiles/"));
		// With the packages forgotten this reads the lens from its file. Asset must not be used
		// from here on.
		const UVantorLensProfile* Reloaded = LoadObject<UVantorLensProfile>(nullptr, *AssetPath);
		ASSERT_NE(Reloaded, nullptr);
		for (const FString& Path : CoefficientCurvePaths(Reloaded->LensProfile)) EXPECT_NE(LoadObject<UCurveFloat>(nullptr, *Path), nullptr) << TCHAR_TO_UTF8(*Path);
	}
}

TEST_F(FLensFileImport, TwoLensNamesThatSanitiseAlikeKeepEachOthersCurves)
{
	nlohmann::json Spaced = Sample();
	// Both model names sanitise to "Lens_50", but the lens names differ. So the second import asks
	// nothing and still has to find free curve names.
	Spaced["lensInfo"]["modelName"] = "Lens 50";
	nlohmann::json Dotted = Sample();
	Dotted["lensInfo"]["modelName"] = "Lens.50";
	Dotted["distortion"][0]["zoomPoints"][0]["parameters"][0] = -0.5;

	LensHelper::ImportULensFile(Write("a.ulens", Spaced));
	LensHelper::ImportULensFile(Write("b.ulens", Dotted));

	FLensProfileSettings First;
	FLensProfileSettings Second;
	ASSERT_TRUE(CoreLens(TEXT("Lens 50"), First));
	ASSERT_TRUE(CoreLens(TEXT("Lens.50"), Second));
	const TArray<FString> FirstPaths = CoefficientCurvePaths(First);
	const TArray<FString> SecondPaths = CoefficientCurvePaths(Second);
	for (int32 Index = 0; Index < 5; ++Index)
	{
		// Had the second import reused a path, it would have overwritten the first lens's curve.
		EXPECT_NE(FirstPaths[Index], SecondPaths[Index]);
		EXPECT_TRUE(CurveFileExists(FirstPaths[Index])) << TCHAR_TO_UTF8(*FirstPaths[Index]);
		EXPECT_EQ(Keys(FirstPaths[Index]).Num(), 3) << TCHAR_TO_UTF8(*FirstPaths[Index]);
	}
	// The first K1 value tells the two files apart: -0.12 in the sample, -0.5 in the changed copy.
	EXPECT_FLOAT_EQ(Keys(FirstPaths[0])[0].Value, -0.12f);
	EXPECT_FLOAT_EQ(Keys(SecondPaths[0])[0].Value, -0.5f);
	EXPECT_EQ(FirstPaths[0], CurvePath(TEXT("Lens_50_K1DistortionCurve")));
	EXPECT_TRUE(CurveFileExists(First.FocusDistanceMappingCurvePath));
}

TEST_F(FLensFileImport, YesDeletesTheReplacedCurvesButNoneAnotherLensUses)
{
	LensHelper::ImportULensFile(Write("Lens 50 (B).ulens", Sample()));
	FLensProfileSettings Before;
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), Before));
	// Another lens shares the first coefficient's curve.
	FLensProfileSettings Sharing;
	Sharing.Name = TEXT("Sharing Lens");
	Sharing.bUseAdvanced = true;
	Sharing.DistortionMode = EDistortionMode::Coefficients;
	Sharing.DistortionModel.K1Curve = Before.DistortionModel.K1Curve;
	// The asset needs the curve object itself, so it is loaded from the path that the core's
	// settings name.
	Sharing.DistortionModel.K1Curve.CurveValue = LoadObject<UCurveFloat>(nullptr, *Before.DistortionModel.K1Curve.CurvePath);
	ASSERT_NE(CreateLensProfileAsset(Sharing, TEXT("SharingLens"), Folder, false), nullptr);
	FLensProfileSettings SharingInCore;
	ASSERT_TRUE(CoreLens(TEXT("Sharing Lens"), SharingInCore));
	// The rest of the test means something only if both lenses really name the same curve.
	ASSERT_EQ(SharingInCore.DistortionModel.K1Curve.CurvePath, Before.DistortionModel.K1Curve.CurvePath);
	nlohmann::json Json = Sample();
	Json["distortion"][0]["zoomPoints"][0]["parameters"][1] = 0.5;

	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
	LensHelper::ImportULensFile(Write("Lens 50 (B).ulens", Json));

	FLensProfileSettings After;
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), After));
	const TArray<FString> Old = CoefficientCurvePaths(Before);
	const TArray<FString> New = CoefficientCurvePaths(After);
	for (int32 Index = 0; Index < 5; ++Index)
	{
		// An update does not write into the old curves but makes new ones, so even unchanged
		// coefficients get another path.
		EXPECT_NE(New[Index], Old[Index]);
		EXPECT_TRUE(CurveFileExists(New[Index])) << TCHAR_TO_UTF8(*New[Index]);
		// Index 0 is K1, the curve that the sharing lens still names. K2 to P2 had no other user.
		EXPECT_EQ(Keys(New[Index]).Num(), 3);
		// The shared curve stays; the others went with the update.
		EXPECT_EQ(CurveFileExists(Old[Index]), Index == 0) << TCHAR_TO_UTF8(*Old[Index]);
	}
	EXPECT_FLOAT_EQ(Keys(New[1])[0].Value, 0.5f);
	// The focus mapping curve is replaced and deleted by the same rule as the coefficients.
	EXPECT_FALSE(CurveFileExists(Before.FocusDistanceMappingCurvePath));
	EXPECT_TRUE(CurveFileExists(After.FocusDistanceMappingCurvePath));
	FLensProfileSettings Shared;
	ASSERT_TRUE(CoreLens(TEXT("Sharing Lens"), Shared));
	EXPECT_EQ(Keys(Shared.DistortionModel.K1Curve.CurvePath).Num(), 3);

	// Once more: the names the first update freed are taken again.
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
	LensHelper::ImportULensFile(Write("Lens 50 (B).ulens", Sample()));
	FLensProfileSettings Third;
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), Third));
	for (const FString& Path : CoefficientCurvePaths(Third)) EXPECT_EQ(Keys(Path).Num(), 3) << TCHAR_TO_UTF8(*Path);
	// K2's first name is free again after the update deleted its curve. K1 is left out here, as
	// the sharing lens still holds its old name.
	EXPECT_EQ(CoefficientCurvePaths(Third)[1], Old[1]);
	EXPECT_FLOAT_EQ(Keys(CoefficientCurvePaths(Third)[1])[0].Value, 0.031f);
}

TEST_F(FLensFileImport, AFileThatCannotBeImportedIsRefusedWholeBeforeAnyAssetIsTouched)
{
	// A valid import first, so that every refused file meets an existing lens of its name and has
	// something it could damage.
	LensHelper::ImportULensFile(Write("Lens 50 (B).ulens", Sample()));
	FLensProfileSettings Before;
	ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), Before));
	const int32 LensesBefore = NumCoreLenses();
	struct FCase
	{
		const char* What;
		std::string Text;
		// The line that names the refused text, for the rows of the lens texts' limit.
		const TCHAR* TooLong = nullptr;
	};
	// Applies one change to a fresh sample and returns the text, so each case differs from an
	// importable file in one respect only.
	const auto Changed = [](const auto& Change) {
		nlohmann::json Json = Sample();
		Change(Json);
		return Json.dump();
	};
	// Some faults sit in a later focus point, so checking only the first one would miss them. A
	// float ends near 3.4e38, which makes 1e39 already too large. The long texts are measured to
	// be one over the limit: "Lens 50 (B)" has 11 characters plus 246, "SphericalLensModel" has 18
	// plus 239, both 257.
	const FCase Cases[] = {
		{"empty text", ""},
		{"a JSON array", "[1, 2]"},
		{"broken JSON", "{\"lensInfo\": "},
		{"no lens info", Changed([](nlohmann::json& J) { J.erase("lensInfo"); })},
		{"no serial number", Changed([](nlohmann::json& J) { J["lensInfo"].erase("serialNumber"); })},
		{"a number for a string", Changed([](nlohmann::json& J) { J["lensInfo"]["modelName"] = 5; })},
		{"another data mode", Changed([](nlohmann::json& J) { J["dataMode"] = "Mesh"; })},
		{"a sensor of three numbers", Changed([](nlohmann::json& J) { J["lensInfo"]["sensorDimensions"] = {1, 2, 3}; })},
		{"a zoom point without its zoom", Changed([](nlohmann::json& J) { J["imageCenter"][0]["zoomPoints"][0].erase("zoom"); })},
		{"no lens model", Changed([](nlohmann::json& J) { J["lensInfo"]["lensModel"] = "CubicLensModel"; })},
		{"four coefficients in the last focus point", Changed([](nlohmann::json& J) { J["distortion"][2]["zoomPoints"][0]["parameters"] = {0.1, 0.2, 0.3, 0.4}; })},
		{"a focus point without a zoom point", Changed([](nlohmann::json& J) { J["distortion"][1]["zoomPoints"] = nlohmann::json::array(); })},
		{"a nodal focus point without a zoom point", Changed([](nlohmann::json& J) { J["nodalOffset"][0]["zoomPoints"] = nlohmann::json::array(); })},
		// Numbers the core would keep as infinite floats.
		{"a focal length beyond float range", Changed([](nlohmann::json& J) { J["focalLength"][0]["zoomPoints"][0]["fxFy"][0] = 1e300; })},
		{"a principal point beyond float range", Changed([](nlohmann::json& J) { J["imageCenter"][0]["zoomPoints"][0]["principalPoint"][1] = -1e39; })},
		{"a nodal location beyond float range", Changed([](nlohmann::json& J) { J["nodalOffset"][0]["zoomPoints"][0]["location"][2] = 1e300; })},
		{"a nodal rotation beyond float range", Changed([](nlohmann::json& J) { J["nodalOffset"][0]["zoomPoints"][0]["rotation"] = {1e300, 0.0, 0.0, 1.0}; })},
		{"a sensor beyond float range", Changed([](nlohmann::json& J) { J["lensInfo"]["sensorDimensions"][0] = -1e39; })},
		{"a later focus point's coefficient beyond float range", Changed([](nlohmann::json& J) { J["distortion"][2]["zoomPoints"][0]["parameters"][3] = 1e300; })},
		// Texts beyond 256 characters, each refused for its own length before anything is made, as
		// the line naming it shows: else the long model name would fail only once its curves were
		// made, and the long lens model as no known model.
		{"a model name of 257 characters", Changed([](nlohmann::json& J) { J["lensInfo"]["modelName"] = "Lens 50 (B)" + std::string(246, 'x'); }),
			TEXT("The .ulens file's \"modelName\" has 257 characters, more than 256.")},
		{"a serial number of 257 characters", Changed([](nlohmann::json& J) { J["lensInfo"]["serialNumber"] = std::string(257, '7'); }),
			TEXT("The .ulens file's \"serialNumber\" has 257 characters, more than 256.")},
		{"a lens model of 257 characters", Changed([](nlohmann::json& J) { J["lensInfo"]["lensModel"] = "SphericalLensModel" + std::string(239, ' '); }),
			TEXT("The .ulens file's \"lensModel\" has 257 characters, more than 256.")},
	};
	// Created after the valid import, whose own assets are therefore not counted.
	FAssetsMadeCount AssetsMade(Registry());
	for (const FCase& Case : Cases)
	{
		// A log for each case, so that the failure line of an earlier one cannot satisfy this one.
		FLogCapture CaseLog;
		// Set back for each case, so that an asset made is blamed on the file that caused it.
		AssetsMade.Count = 0;
		// The same name as the lens there: no question may be asked (an unscripted one fails).
		LensHelper::ImportULensFile(Write("Lens 50 (B).ulens", Case.Text));
		EXPECT_TRUE(CaseLog.Contains(TEXT("VantorLog"), ELogVerbosity::Error, ImportFailure)) << Case.What;
		if (Case.TooLong) { EXPECT_TRUE(CaseLog.Contains(TEXT("VantorLog"), ELogVerbosity::Error, Case.TooLong)) << Case.What; }
		EXPECT_EQ(AssetsMade.Count, 0) << Case.What << ": no curve is made for a refused file";
		EXPECT_EQ(NumCoreLenses(), LensesBefore) << Case.What;
		FLensProfileSettings After;
		ASSERT_TRUE(CoreLens(TEXT("Lens_50__B_"), After)) << Case.What;
		EXPECT_EQ(CoefficientCurvePaths(After), CoefficientCurvePaths(Before)) << Case.What;
		for (const FString& Path : CoefficientCurvePaths(Before)) EXPECT_EQ(Keys(Path).Num(), 3) << Case.What;
		EXPECT_TRUE(CurveFileExists(Before.FocusDistanceMappingCurvePath)) << Case.What;
		// A curve made next to the existing one would carry a number at the end of its name.
		EXPECT_FALSE(CurveFileExists(CurvePath(TEXT("Lens_50__B__K1DistortionCurve1")))) << Case.What;
	}
	FLogCapture MissingLog;
	LensHelper::ImportULensFile(UTF8_TO_TCHAR((Files / "Missing.ulens").c_str()));
	EXPECT_TRUE(MissingLog.Contains(TEXT("VantorLog"), ELogVerbosity::Error, ImportFailure));
	// Covers the whole test: neither the valid import nor any of the refused files asked a
	// question.
	EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), 0);
	// The one sync belongs to the valid import at the start; a refused file shows nothing in the
	// content browser.
	EXPECT_EQ(UE::StandIn::RecordedContentBrowserSyncs().Num(), 1);
}

TEST_F(FLensFileImport, ASerialNumberOf256CharactersAndTheLargestFloatsImport)
{
	nlohmann::json Json = Sample();
	// The longest text that is still accepted; 257 characters are refused.
	const std::string Serial(256, '7');
	Json["lensInfo"]["serialNumber"] = Serial;
	// Just under the largest float, about 3.4e38, so it has to arrive as a finite number.
	Json["focalLength"][0]["zoomPoints"][0]["fxFy"][0] = 3.0e38;
	LensHelper::ImportULensFile(Write("Long Serial.ulens", Json));

	FLensProfileSettings Lens;
	ASSERT_TRUE(CoreLens(TEXT("Long_Serial"), Lens));
	EXPECT_EQ(Lens.SerialNumber, UTF8_TO_TCHAR(Serial.c_str()));
	EXPECT_FLOAT_EQ(Lens.FxFy.DefaultValue.X, 3.0e38f);
}

TEST_F(FLensFileImport, TheNameNoneIsRefusedAndAnEmptyModelNameMeansTheFilesName)
{
	const int32 LensesBefore = NumCoreLenses();
	// "None" is the text of an empty FName, so it cannot serve as an asset name.
	LensHelper::ImportULensFile(Write("None.ulens", Sample()));
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Failed to import .ulens file, Using name 'None' is not allowed!")));
	EXPECT_EQ(NumCoreLenses(), LensesBefore);
	// The refusal comes before any curve is written.
	EXPECT_FALSE(CurveFileExists(CurvePath(TEXT("None_K1DistortionCurve"))));

	nlohmann::json Json = Sample();
	Json["lensInfo"]["modelName"] = "";
	LensHelper::ImportULensFile(Write("Unnamed Model.ulens", Json));
	FLensProfileSettings Lens;
	EXPECT_TRUE(CoreLens(TEXT("Unnamed_Model"), Lens));
	// Only the second file added a lens; the one named None left the count as it was.
	EXPECT_EQ(NumCoreLenses(), LensesBefore + 1);
}

TEST(LensHelper, SanitizeAssetNameReplacesEachOfItsThirtyCharacters)
{
	// The escapes stand for one quote and one backslash, and the last character is a space. The
	// length check guards against one being lost in an edit.
	const FString Invalid = TEXT("!@#$%^&*()=`~<>,./?;'\"\\:[]{}| ");
	ASSERT_EQ(Invalid.Len(), 30);
	for (int32 Index = 0; Index < Invalid.Len(); ++Index)
	{
		// Each character stands in the name twice, so replacing only the first occurrence would
		// fail: "a!b!" has to become "a_b_".
		FString Name = FString(TEXT("a")) + Invalid.Mid(Index, 1) + TEXT("b") + Invalid.Mid(Index, 1);
		// The name is changed in place, and false reports that it had to be changed.
		EXPECT_FALSE(LensHelper::SanitizeAssetName(Name)) << Index;
		EXPECT_EQ(Name, TEXT("a_b_")) << Index;
	}
	// Underscore, hyphen and plus are allowed, so the name stays as it is and the result is true.
	FString Plain = TEXT("Lens_50-B+1");
	EXPECT_TRUE(LensHelper::SanitizeAssetName(Plain));
	EXPECT_EQ(Plain, TEXT("Lens_50-B+1"));
}

TEST(LensHelper, AxisVectorsAndCoordinateConversion)
{
	// 0 to 2 are the positive X, Y and Z axes, 3 to 5 the negative ones in the same order.
	const FVector Expected[6] = {FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1), FVector(-1, 0, 0), FVector(0, -1, 0), FVector(0, 0, -1)};
	for (int32 Index = 0; Index < 6; ++Index) EXPECT_EQ(LensHelper::GetAxisVector(Index), Expected[Index]) << Index;

	const FTransform Transform(FRotator(10.0, 20.0, 30.0), FVector(1.0, 2.0, 3.0), FVector(1.0, 2.0, 3.0));
	// Axes 0, 1, 2 map each axis to itself, so rotation, translation and uneven scale all have to
	// come back unchanged.
	EXPECT_TRUE(LensHelper::ConvertCoordinateSystem(Transform, 0, 1, 2).Equals(Transform, 1e-6));
	const FTransform Moved(FVector(1.0, 2.0, 3.0));
	// Swaps X and Y: (1, 2, 3) becomes (2, 1, 3). Identity rotation and unit scale look the same
	// from either system, so they must not pick up anything from the swap.
	const FTransform Swapped = LensHelper::ConvertCoordinateSystem(Moved, 1, 0, 2);
	EXPECT_TRUE(Swapped.GetTranslation().Equals(FVector(2.0, 1.0, 3.0), 1e-9)) << TCHAR_TO_UTF8(*Swapped.GetTranslation().ToString());
	EXPECT_TRUE(Swapped.GetRotation().Equals(FQuat::Identity, 1e-9));
	EXPECT_TRUE(Swapped.GetScale3D().Equals(FVector::OneVector, 1e-9));
}
