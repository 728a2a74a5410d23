// A package save the file system refuses: an immutable package file, a plain file where the
// package's folder should be. The save reports it, the package stays dirty, the file in the way
// stays as it was and nothing is left beside it.
#include "EditorFrame.h"
#include "Engine/Texture2D.h"
#include "LogCapture.h"
#include "TestFiles/ImmutableFile.h"
#include "TestFiles/ReadWhole.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
	TEST(PackageSaveFailure, ARefusedFileLeavesThePackageDirtyAndTheFileInTheWayAlone)
	{
		struct FCase
		{
			const char* Name;
			const char* PackageFile;
			// The plain file in the way, written before the save.
			const char* InTheWay;
			bool bImmutable;
			const TCHAR* PackageName;
		};
		const FCase Cases[] = {
			{"immutable package file", "Refused.uasset", "Refused.uasset", true, TEXT("/Game/SaveFailureTest/Immutable")},
			{"plain file in the folder's place", "Folder/Refused.uasset", "Folder", false, TEXT("/Game/SaveFailureTest/FolderInTheWay")},
		};
		FEditorFrame Frame;
		const std::filesystem::path Root = std::filesystem::temp_directory_path() / ("PackageSaveFailure-" + std::to_string(getpid()));
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			std::filesystem::remove_all(Root);
			std::filesystem::create_directories(Root);
			const std::filesystem::path Path = Root / Case.PackageFile;
			std::ofstream(Root / Case.InTheWay) << "old";
			std::optional<TestFiles::ImmutableFile> Immutable;
			if (Case.bImmutable && !Immutable.emplace(Root / Case.InTheWay).Made()) GTEST_SKIP() << "this file system or user cannot make a file immutable";
			UPackage* Package = CreatePackage(Case.PackageName);
			NewObject<UTexture2D>(Package, TEXT("Texture"), RF_Public | RF_Standalone);
			Package->SetDirtyFlag(true);
			FSavePackageArgs Args;
			Args.TopLevelFlags = RF_Public | RF_Standalone;
			FLogCapture Log;

			EXPECT_FALSE(UPackage::SavePackage(Package, nullptr, UTF8_TO_TCHAR(Path.c_str()), Args));

			EXPECT_TRUE(Package->IsDirty());
			EXPECT_EQ(TestFiles::ReadWhole(Root / Case.InTheWay), "old");
			EXPECT_FALSE(std::filesystem::exists(Path.string() + ".tmp"));
			EXPECT_TRUE(Log.Lines().ContainsByPredicate([&Case](const FLogCapture::FLine& Line) {
				return Line.Verbosity == ELogVerbosity::Error && Line.Text.Contains(Case.PackageName);
			}));
			Package->MarkAsGarbage();
		}
		std::filesystem::remove_all(Root);
	}
}
