// A lens or camera profile whose package file cannot be written (read-only, as source control
// leaves a file not checked out, or immutable): the save says so, the core keeps the profile it
// had, the file keeps what it held and the package stays dirty.
#include "Equipment/ProfileAssetSession.h"
#include "TestFiles/ReadWhole.h"

#include "Converters/CoreTextConverters.h"
#include "UnwritableFile.h"
#include "Misc/PackageName.h"
#include "VantorFunctions.h"

#include "Tessaly/API/PkgApi.h"

#include <fstream>
#include <sstream>

using namespace Tessaly::API;

namespace
{
	class FProfileSaveFailure : public FProfileAssetSession
	{
	protected:
		static FString FileOf(const UObject& Asset)
		{
			return FPackageName::LongPackageNameToFilename(Asset.GetOutermost()->GetName(), FPackageName::GetAssetPackageExtension());
		}

		int32 WriteErrors(const FString& Filename) const
		{
			int32 Count = 0;
			for (const FLogCapture::FLine& Line : Log.Lines())
			{
				Count += Line.Category == FName(TEXT("VantorLog")) && Line.Verbosity == ELogVerbosity::Error && Line.Text.Contains(Filename) ? 1 : 0;
			}
			return Count;
		}
	};

	// What the test does to one kind of profile: make and first save it, change its manufacturer,
	// save it, read the core's manufacturer, and push a manufacturer through the core.
	struct FProfileKind
	{
		const TCHAR* Name;
		TFunction<UObject*(const FString& AssetName)> Make;
		TFunction<void(UObject&, const FString&)> SetManufacturer;
		TFunction<bool(UObject&)> Save;
		TFunction<FString(UObject&)> CoreManufacturer;
		TFunction<void(UObject&, const FString&)> SetInCore;
	};

	TEST_F(FProfileSaveFailure, AFileThatCannotBeWrittenLeavesTheCoreAndTheFileAsTheyWereAndThePackageDirty)
	{
		const FProfileKind Kinds[] = {
			{TEXT("lens"), [](const FString& AssetName) -> UObject* { return NewProfileAsset<UVantorLensProfile>(AssetName, TEXT("/Game/RefusedProfiles")); },
				[](UObject& Asset, const FString& Value) { CastChecked<UVantorLensProfile>(&Asset)->LensProfile.Manufacturer = Value; },
				[](UObject& Asset) { return CastChecked<UVantorLensProfile>(&Asset)->Save(false, true); },
				[](UObject& Asset) {
					Tessaly::LensProfile Core;
					EXPECT_TRUE(PKG_GetLensProfile(ToCoreAssetIdentifier(CastChecked<UVantorLensProfile>(&Asset)->ID), &Core));
					return CoreStringToFString(Core.Manufacturer);
				},
				[](UObject& Asset, const FString& Value) {
					const FVantorAssetIdentifier Id = CastChecked<UVantorLensProfile>(&Asset)->ID;
					FLensProfileSettings Settings = UVantorFunctions::GetLens(Id);
					Settings.Manufacturer = Value;
					UVantorFunctions::SetLens(Id, Settings);
				}},
			{TEXT("camera"), [](const FString& AssetName) -> UObject* { return NewProfileAsset<UVantorCameraProfile>(AssetName, TEXT("/Game/RefusedProfiles")); },
				[](UObject& Asset, const FString& Value) { CastChecked<UVantorCameraProfile>(&Asset)->CameraProfile.Manufacturer = Value; },
				[](UObject& Asset) { return CastChecked<UVantorCameraProfile>(&Asset)->Save(false, true); },
				[](UObject& Asset) {
					Tessaly::CameraProfile Core;
					EXPECT_TRUE(PKG_GetCameraProfile(ToCoreAssetIdentifier(CastChecked<UVantorCameraProfile>(&Asset)->ID), &Core));
					return CoreStringToFString(Core.Manufacturer);
				},
				[](UObject& Asset, const FString& Value) {
					const FVantorAssetIdentifier Id = CastChecked<UVantorCameraProfile>(&Asset)->ID;
					FCameraProfileSettings Settings = UVantorFunctions::GetCamera(Id);
					Settings.Manufacturer = Value;
					UVantorFunctions::SetCamera(Id, Settings);
				}},
		};
		for (const FProfileKind& Kind : Kinds)
		{
			for (const bool bImmutable : {false, true})
			{
				const FString Name = FString::Printf(TEXT("Refused_%s_%s"), Kind.Name, bImmutable ? TEXT("Immutable") : TEXT("ReadOnly"));
				SCOPED_TRACE(TCHAR_TO_UTF8(*Name));
				UObject* Asset = Kind.Make(Name);
				ASSERT_NE(Asset, nullptr);
				Kind.SetManufacturer(*Asset, TEXT("Saved"));
				ASSERT_TRUE(Kind.Save(*Asset));
				const FString File = FileOf(*Asset);
				const std::string Written = TestFiles::ReadWhole(TCHAR_TO_UTF8(*File));
				FUnwritableFile Unwritable(File, bImmutable);
				if (bImmutable && !Unwritable.Made()) GTEST_SKIP() << "this file system or user cannot make a file immutable";
				ASSERT_TRUE(Unwritable.Made());
				Kind.SetManufacturer(*Asset, TEXT("Changed"));

				EXPECT_FALSE(Kind.Save(*Asset));

				EXPECT_EQ(Kind.CoreManufacturer(*Asset), TEXT("Saved"));
				EXPECT_TRUE(Asset->GetOutermost()->IsDirty());
				EXPECT_EQ(TestFiles::ReadWhole(TCHAR_TO_UTF8(*File)), Written);
				EXPECT_EQ(WriteErrors(File), 1);

				// A change the core makes reaches the asset; its file still cannot take it.
				Asset->GetOutermost()->SetDirtyFlag(false);
				Kind.SetInCore(*Asset, TEXT("FromCore"));
				EXPECT_TRUE(Asset->GetOutermost()->IsDirty());
				EXPECT_EQ(TestFiles::ReadWhole(TCHAR_TO_UTF8(*File)), Written);
				EXPECT_EQ(WriteErrors(File), 2);
			}
		}
	}
}
