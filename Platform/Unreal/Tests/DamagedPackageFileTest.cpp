// Package files in a project's Content folder that were changed by hand or damaged: what loads of
// them, what the asset registry lists, and what a later save keeps.
#include "AssetRegistry/AssetRegistryModule.h"
#include "EditorLoadingAndSavingUtils.h"
#include "ItemFixture.h"
#include "LogCapture.h"
#include "Modules/ModuleManager.h"
#include "ProjectFolderTest.h"
#include "ReflectionFixture.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
	class FDamagedPackageFile : public FProjectFolderTest
	{
	protected:
		static constexpr const TCHAR* Folder = TEXT("/Game/Damaged/");

		const TCHAR* PackagesFolder() const override { return Folder; }

		static FString PackageOf(const FString& Name) { return FString(Folder) + Name; }

		static std::filesystem::path FileOf(const FString& Name) { return FileOfPackage(PackageOf(Name)); }

		// A package of one fixture named as the package, saved; Fill may add to it before the save.
		template <typename FillType>
		static UReflectionFixture* SaveFixture(const FString& Name, FillType Fill)
		{
			UPackage* Package = CreatePackage(*PackageOf(Name));
			UReflectionFixture* Fixture = NewObject<UReflectionFixture>(Package, UReflectionFixture::StaticClass(), FName(Name), RF_Public | RF_Standalone);
			Fill(*Fixture);
			EXPECT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Package}, false));
			return Fixture;
		}

		static UReflectionFixture* LoadFixture(const FString& Name)
		{
			return Cast<UReflectionFixture>(StaticLoadObject(UReflectionFixture::StaticClass(), nullptr, *(PackageOf(Name) + TEXT(".") + Name)));
		}

		static IAssetRegistry& Registry() { return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get(); }

		int32 WarningsContaining(const FString& Text) const
		{
			int32 Count = 0;
			for (const FLogCapture::FLine& Line : Log.Lines()) Count += Line.Verbosity <= ELogVerbosity::Warning && Line.Text.Contains(Text) ? 1 : 0;
			return Count;
		}

		FLogCapture Log;
	};

	TEST_F(FDamagedPackageFile, ObjectsWhoseClassPathNamesAnEnumAreLeftOutWithAWarningNamingThePackage)
	{
		SaveFixture(TEXT("Holder"), [](UReflectionFixture& Fixture) { Fixture.Level = 7; });
		PackageTest::ForgetPackagesUnder(Folder);
		const std::string Enum = TCHAR_TO_UTF8(*StaticEnum<EFixtureCount>()->GetPathName());
		const std::filesystem::path File = FileOf(TEXT("Holder"));
		WriteText(File, ReadText(File) + "Export " + Enum + " Counted\nEnd\nSubobject " + Enum + " Holder.Inner\nEnd\n");

		// The registry lists the fixture alone, and looking assets up by class survives the enum.
		TArray<FAssetData> Assets;
		Registry().GetAssetsByClass(UObject::StaticClass()->GetClassPathName(), Assets, true);
		TArray<FString> Names;
		for (const FAssetData& Asset : Assets)
		{
			if (Asset.PackageName == FName(PackageOf(TEXT("Holder")))) Names.Add(Asset.AssetName.ToString());
		}
		EXPECT_EQ(Names, TArray<FString>{TEXT("Holder")});
		EXPECT_EQ(WarningsContaining(PackageOf(TEXT("Holder")) + TEXT(": the asset Counted has the type ") + StaticEnum<EFixtureCount>()->GetPathName()), 1);

		const UReflectionFixture* Loaded = LoadFixture(TEXT("Holder"));
		ASSERT_NE(Loaded, nullptr);
		EXPECT_EQ(Loaded->Level, 7);
		TArray<UObject*> Inner;
		GetObjectsWithOuter(Loaded->GetOutermost(), Inner, true);
		EXPECT_EQ(Inner.Num(), 1);
		EXPECT_EQ(WarningsContaining(TEXT("is no class; the object Counted is not loaded")), 1);
		EXPECT_EQ(WarningsContaining(TEXT("is no class; the object Holder.Inner is not loaded")), 1);
	}

	TEST_F(FDamagedPackageFile, AnInnerObjectOfAnAbstractClassIsRefusedAndTheRestOfThePackageLoads)
	{
		SaveFixture(TEXT("Owner"), [](UReflectionFixture& Fixture) {
			NewObject<USubReflectionFixture>(&Fixture, USubReflectionFixture::StaticClass(), TEXT("Kept"))->Level = 3;
		});
		PackageTest::ForgetPackagesUnder(Folder);
		const std::filesystem::path File = FileOf(TEXT("Owner"));
		WriteText(File, ReadText(File) + "Subobject /Script/Engine.PrimitiveComponent Owner.Part\nEnd\nSubobject /Script/StandInFixtures.SubReflectionFixture Owner.Part.Within\nEnd\n");

		const UReflectionFixture* Loaded = LoadFixture(TEXT("Owner"));
		ASSERT_NE(Loaded, nullptr);
		const USubReflectionFixture* Kept = Cast<USubReflectionFixture>(StaticFindObjectFast(nullptr, const_cast<UReflectionFixture*>(Loaded), TEXT("Kept")));
		ASSERT_NE(Kept, nullptr);
		EXPECT_EQ(Kept->Level, 3);
		EXPECT_EQ(StaticFindObjectFast(nullptr, const_cast<UReflectionFixture*>(Loaded), TEXT("Part")), nullptr);
		EXPECT_EQ(WarningsContaining(TEXT("the class /Script/Engine.PrimitiveComponent is abstract; the object Owner.Part is not loaded")), 1);
		EXPECT_EQ(WarningsContaining(TEXT("the object Owner.Part.Within is inside an object that was not loaded")), 1);
	}

	// Each package's fixture references the next package's.
	void SaveChain(int32 Length)
	{
		TArray<UReflectionFixture*> Chain;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const FString Name = FString::Printf(TEXT("Link%d"), Index);
			Chain.Add(NewObject<UReflectionFixture>(CreatePackage(*(FString(TEXT("/Game/Damaged/")) + Name)), UReflectionFixture::StaticClass(), FName(Name), RF_Public | RF_Standalone));
		}
		for (int32 Index = 0; Index + 1 < Length; ++Index) Chain[Index]->Other = Chain[Index + 1];
		for (UReflectionFixture* Link : Chain) ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Link->GetOutermost()}, false));
		PackageTest::ForgetPackagesUnder(TEXT("/Game/Damaged/"));
	}

	int32 LinksLoaded(const UReflectionFixture* First)
	{
		int32 Count = 0;
		for (const UReflectionFixture* Link = First; Link; Link = Link->Other) ++Count;
		return Count;
	}

	TEST_F(FDamagedPackageFile, PackagesReferencingOneAnotherTenThousandDeepStopLoadingWithALineNamingTheFirstNotLoaded)
	{
		SaveChain(10000);

		const UReflectionFixture* First = LoadFixture(TEXT("Link0"));
		ASSERT_NE(First, nullptr);
		const int32 Loaded = LinksLoaded(First);
		EXPECT_GT(Loaded, 100);
		EXPECT_LT(Loaded, 10000);
		const FString NotLoaded = PackageOf(FString::Printf(TEXT("Link%d"), Loaded));
		EXPECT_TRUE(Log.Contains(TEXT("LogPackageFile"), ELogVerbosity::Error, NotLoaded + TEXT(" is not loaded: packages referencing one another are loaded")));
		EXPECT_EQ(FindObject<UPackage>(nullptr, *NotLoaded), nullptr);
	}

	TEST_F(FDamagedPackageFile, AChainOfAHundredPackagesLoadsWhole)
	{
		SaveChain(100);

		EXPECT_EQ(LinksLoaded(LoadFixture(TEXT("Link0"))), 100);
		EXPECT_EQ(WarningsContaining(TEXT("is not loaded")), 0);
	}

	TEST_F(FDamagedPackageFile, SavingAPackageWhoseLoadSkippedALineKeepsItsFileAsUnreadableBesideTheFreshOne)
	{
		SaveFixture(TEXT("Typo"), [](UReflectionFixture& Fixture) {
			Fixture.Level = 4;
			Fixture.MadeBy = TEXT("hand");
		});
		SaveFixture(TEXT("Clean"), [](UReflectionFixture&) {});
		PackageTest::ForgetPackagesUnder(Folder);
		const std::filesystem::path File = FileOf(TEXT("Typo"));
		std::string Damaged = ReadText(File);
		const size_t Level = Damaged.find("Level=4");
		ASSERT_NE(Level, std::string::npos);
		Damaged.replace(Level, 7, "Level=4x");
		WriteText(File, Damaged);

		UReflectionFixture* Typo = LoadFixture(TEXT("Typo"));
		UReflectionFixture* Clean = LoadFixture(TEXT("Clean"));
		ASSERT_NE(Typo, nullptr);
		ASSERT_NE(Clean, nullptr);
		Typo->MadeBy = TEXT("again");
		ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Typo->GetOutermost(), Clean->GetOutermost()}, false));

		std::filesystem::path Kept = File;
		Kept += ".unreadable";
		EXPECT_EQ(ReadText(Kept), Damaged);
		EXPECT_NE(ReadText(File).find("MadeBy=\"again\""), std::string::npos);
		EXPECT_EQ(WarningsContaining(PackageOf(TEXT("Typo")) + TEXT(" was not read whole; its file is kept as ")), 1);
		std::filesystem::path CleanKept = FileOf(TEXT("Clean"));
		CleanKept += ".unreadable";
		EXPECT_FALSE(std::filesystem::exists(CleanKept));

		// The fresh file holds what is in memory now: a second save keeps nothing more.
		Typo->MadeBy = TEXT("third");
		ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Typo->GetOutermost()}, false));
		EXPECT_EQ(ReadText(Kept), Damaged);
		EXPECT_EQ(WarningsContaining(TEXT(" was not read whole")), 1);
	}

	TEST_F(FDamagedPackageFile, APartlyReadPackageWhoseFileWasDeletedSinceIsSavedAfresh)
	{
		SaveFixture(TEXT("Gone"), [](UReflectionFixture& Fixture) { Fixture.Level = 4; });
		PackageTest::ForgetPackagesUnder(Folder);
		const std::filesystem::path File = FileOf(TEXT("Gone"));
		std::string Damaged = ReadText(File);
		const size_t Level = Damaged.find("Level=4");
		ASSERT_NE(Level, std::string::npos);
		Damaged.replace(Level, 7, "Level=4x");
		WriteText(File, Damaged);
		ASSERT_NE(LoadFixture(TEXT("Gone")), nullptr);
		PackageTest::ForgetPackagesUnder(Folder);
		std::filesystem::remove(File);

		UReflectionFixture* Fresh = SaveFixture(TEXT("Gone"), [](UReflectionFixture& Fixture) { Fixture.MadeBy = TEXT("fresh"); });

		EXPECT_FALSE(Fresh->GetOutermost()->IsDirty());
		EXPECT_NE(ReadText(File).find("MadeBy=\"fresh\""), std::string::npos);
		std::filesystem::path Kept = File;
		Kept += ".unreadable";
		EXPECT_FALSE(std::filesystem::exists(Kept));
	}
}
