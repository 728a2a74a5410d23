// Listeners hear of a package save once its file holds what was saved, and never of a save the
// file system refused.
#include "EditorFrame.h"
#include "Engine/Texture2D.h"
#include "HAL/PlatformFileManager.h"
#include "TestFiles/ReadWhole.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
	// Records each post-save event as the listener finds it, including the file's contents and the
	// package's dirty flag at that moment. The fixture adds the listener before a test and takes
	// it off afterwards, and the tests compare the recorded entries with the saves they made. A
	// successful save must add one entry, a refused one none.
	struct FHeardSave
	{
		FString PackageFileName;
		UPackage* Package = nullptr;
		bool bProcedural = false;
		bool bPackageDirty = true;
		std::string FileThen;
	};

	class FPackageSaved : public testing::Test
	{
	protected:
		void SetUp() override
		{
			std::filesystem::create_directories(Root);
			// The lambda holds a pointer to the fixture, so the handle is kept for TearDown to
			// remove it before the fixture is destroyed.
			Handle = UPackage::PackageSavedWithContextEvent.AddLambda([this](const FString& PackageFileName, UPackage* Package, FObjectPostSaveContext Context) {
				// The file is read and the dirty flag taken here, inside the event. Checked after
				// the save returned, they would not show whether the event came before or after
				// the write.
				Heard.Add({PackageFileName, Package, Context.IsProceduralSave(), Package->IsDirty(), TestFiles::ReadWhole(TCHAR_TO_UTF8(*PackageFileName))});
			});
		}

		// Runs even when an assertion ends the test early, so the listener and the folder do not
		// outlast a failed test.
		void TearDown() override
		{
			UPackage::PackageSavedWithContextEvent.Remove(Handle);
			std::filesystem::remove_all(Root);
		}

		static bool Save(UPackage* Package, const std::filesystem::path& Path)
		{
			FSavePackageArgs Args;
			Args.TopLevelFlags = RF_Public | RF_Standalone;
			return UPackage::SavePackage(Package, nullptr, UTF8_TO_TCHAR(Path.c_str()), Args);
		}

		FEditorFrame Frame;
		const std::filesystem::path Root = std::filesystem::temp_directory_path() / ("PackageSaved-" + std::to_string(getpid()));
		TArray<FHeardSave> Heard;
		FDelegateHandle Handle;
	};

	TEST_F(FPackageSaved, ListenersHearASaveOnceItsFileHoldsItAndThePackageIsClean)
	{
		UPackage* Package = CreatePackage(TEXT("/Game/PackageSavedTest/Written"));
		NewObject<UTexture2D>(Package, TEXT("Plate"), RF_Public | RF_Standalone);
		// Set by hand so that the clean state recorded by the listener must be the work of the
		// save.
		Package->SetDirtyFlag(true);
		const std::filesystem::path Path = Root / "Written.uasset";

		ASSERT_TRUE(Save(Package, Path));

		ASSERT_EQ(Heard.Num(), 1);
		EXPECT_EQ(Heard[0].PackageFileName, FString(UTF8_TO_TCHAR(Path.c_str())));
		EXPECT_EQ(Heard[0].Package, Package);
		EXPECT_FALSE(Heard[0].bProcedural);
		EXPECT_FALSE(Heard[0].bPackageDirty);
		EXPECT_NE(Heard[0].FileThen.find("Plate"), std::string::npos) << "the file was written before";

		{
			// Marks the saves in this block as procedural; the context handed to the listener must
			// say so.
			UE::StandIn::FScopedProceduralSaves Procedural;
			ASSERT_TRUE(Save(Package, Path));
		}
		ASSERT_EQ(Heard.Num(), 2);
		EXPECT_TRUE(Heard[1].bProcedural);
		Package->MarkAsGarbage();
	}

	TEST_F(FPackageSaved, ASaveTheFileSystemRefusesIsNeverHeardOf)
	{
		struct FCase
		{
			const char* Name;
			const char* PackageFile;
			bool bReadOnly;
			const TCHAR* PackageName;
		};
		const FCase Cases[] = {
			{"read-only package file", "ReadOnly.uasset", true, TEXT("/Game/PackageSavedTest/ReadOnly")},
			{"plain file in the folder's place", "Folder/Refused.uasset", false, TEXT("/Game/PackageSavedTest/FolderInTheWay")},
		};
		IPlatformFile& Platform = FPlatformFileManager::Get().GetPlatformFile();
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const std::filesystem::path Path = Root / Case.PackageFile;
			// For the read-only case the obstacle is the package file itself. For
			// Folder/Refused.uasset it is the parent, so a plain file named Folder stands where a
			// directory is needed.
			const std::filesystem::path InTheWay = Case.bReadOnly ? Path : Path.parent_path();
			std::ofstream(InTheWay) << "old";
			if (Case.bReadOnly)
			{
				ASSERT_TRUE(Platform.SetReadOnly(UTF8_TO_TCHAR(InTheWay.c_str()), true));
			}
			UPackage* Package = CreatePackage(Case.PackageName);
			NewObject<UTexture2D>(Package, TEXT("Plate"), RF_Public | RF_Standalone);
			Package->SetDirtyFlag(true);

			EXPECT_FALSE(Save(Package, Path));

			// The array is never cleared between the cases, so it must still be empty after both
			// refusals.
			EXPECT_TRUE(Heard.IsEmpty());
			EXPECT_TRUE(Package->IsDirty());
			// Only the read-only case set the attribute, so only that case clears it.
			if (Case.bReadOnly) Platform.SetReadOnly(UTF8_TO_TCHAR(InTheWay.c_str()), false);
			Package->MarkAsGarbage();
		}
	}
}
