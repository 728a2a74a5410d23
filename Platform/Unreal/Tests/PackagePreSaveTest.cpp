// Every package save tells its listeners first, with the package and a context that says whether
// the save is procedural; what a listener changes then is what the file holds.
#include "EditorFrame.h"
#include "Engine/Texture2D.h"
#include "TestFiles/ReadWhole.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "UObject/UObjectHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
	// Saves real packages to a temporary file and compares what a pre-save listener recorded with
	// what the file then holds; a second test checks how a package's objects are listed. Each save
	// in the first test goes through one helper, and the listener adds an entry to a shared array,
	// so the array's length counts the saves heard. The listener also renames the texture, which
	// shows in the file only if the event comes before the write.
	bool Save(UPackage* Package, const std::filesystem::path& Path)
	{
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		return UPackage::SavePackage(Package, nullptr, UTF8_TO_TCHAR(Path.c_str()), Args);
	}

	TEST(PackagePreSave, ListenersHearEachSaveBeforeItIsWrittenAndLearnWhetherItIsProcedural)
	{
		FEditorFrame Frame;
		UPackage* Package = CreatePackage(TEXT("/Game/PreSaveTest/Lens"));
		UTexture2D* Texture = NewObject<UTexture2D>(Package, TEXT("Plate"), RF_Public | RF_Standalone);
		// The process ID in the name keeps test processes running side by side from writing the
		// same file.
		const std::filesystem::path Path = std::filesystem::temp_directory_path() / ("PackagePreSave-" + std::to_string(getpid()) + ".uasset");

		struct FHeard
		{
			UPackage* Package;
			bool bProcedural;
			FString Filename;
			TArray<UObject*> Objects;
		};
		TArray<FHeard> Heard;
		const FDelegateHandle Handle = UPackage::PreSavePackageWithContextEvent.AddLambda([&](UPackage* Saved, FObjectPreSaveContext Context)
		{
			FHeard Entry{Saved, Context.IsProceduralSave(), Context.GetTargetFilename(), {}};
			// The objects are listed before the rename below, but the entry holds pointers, so
			// comparing it with the texture later still works.
			GetObjectsWithPackage(Saved, Entry.Objects, false);
			Heard.Add(Entry);
			// Changed before the write: the file holds it.
			Texture->Rename(TEXT("RenamedBeforeTheWrite"));
		});

		ASSERT_TRUE(Save(Package, Path));
		ASSERT_EQ(Heard.Num(), 1);
		EXPECT_EQ(Heard[0].Package, Package);
		EXPECT_FALSE(Heard[0].bProcedural) << "a save the user starts";
		EXPECT_EQ(Heard[0].Filename, FString(UTF8_TO_TCHAR(Path.c_str())));
		EXPECT_EQ(Heard[0].Objects, TArray<UObject*>{Texture});
		EXPECT_NE(TestFiles::ReadWhole(Path).find("RenamedBeforeTheWrite"), std::string::npos);

		{
			// Saves count as procedural only while this object lives. The save after the block
			// shows that the setting ends with it: entry 1 is procedural, entry 2 is not.
			UE::StandIn::FScopedProceduralSaves Procedural;
			ASSERT_TRUE(Save(Package, Path));
		}
		ASSERT_TRUE(Save(Package, Path));
		ASSERT_EQ(Heard.Num(), 3);
		EXPECT_TRUE(Heard[1].bProcedural);
		EXPECT_FALSE(Heard[2].bProcedural);

		// The lambda refers to locals of this test, so it is taken off before they go. The fourth
		// save then leaves the count at 3.
		UPackage::PreSavePackageWithContextEvent.Remove(Handle);
		ASSERT_TRUE(Save(Package, Path));
		EXPECT_EQ(Heard.Num(), 3);
		std::filesystem::remove(Path);
	}

	TEST(PackagePreSave, ThePackagesObjectsAreListedWithOrWithoutNestedOnesAndLessExcludedFlags)
	{
		FEditorFrame Frame;
		UPackage* Package = CreatePackage(TEXT("/Game/PreSaveTest/Listed"));
		UTexture2D* Outer = NewObject<UTexture2D>(Package, TEXT("Outer"), RF_Public | RF_Standalone);
		// Its outer is the other texture, not the package, which makes it the nested object that
		// the first argument of Listed lets in or keeps out.
		UTexture2D* Inner = NewObject<UTexture2D>(Outer, TEXT("Inner"));
		UTexture2D* Passing = NewObject<UTexture2D>(Package, TEXT("Passing"), RF_Transient);
		// In no promised order: the registry's, which the slots freed by earlier objects decide.
		const auto Sorted = [](std::vector<UObject*> Objects) {
			// Sorts by address. The order means nothing in itself, but both sides of each
			// comparison pass through here, so equal sets compare equal.
			std::sort(Objects.begin(), Objects.end());
			return Objects;
		};
		const auto Listed = [Package, &Sorted](bool bNested, EObjectFlags Excluded) {
			TArray<UObject*> Objects;
			GetObjectsWithPackage(Package, Objects, bNested, Excluded);
			return Sorted(std::vector<UObject*>(Objects.GetData(), Objects.GetData() + Objects.Num()));
		};
		// Without nested objects Inner drops out. None of the three carries the excluded flag, so
		// the transient texture stays.
		EXPECT_EQ(Listed(false, RF_ClassDefaultObject), Sorted({Outer, Passing}));
		EXPECT_EQ(Listed(true, RF_Transient), Sorted({Outer, Inner}));
	}
}
