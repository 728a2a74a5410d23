// A read-only package file: the platform file reports and changes the attribute, and a save
// never writes over the file while it is set.
#include "EditorFrame.h"
#include "Engine/Texture2D.h"
#include "HAL/PlatformFileManager.h"
#include "LogCapture.h"
#include "TestFiles/ReadWhole.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
	// Checks the read-only attribute first on a plain file through the platform file, then on a
	// package file through the save. The second test saves a package, adds a texture, and tries
	// again with the attribute set and then cleared. The file's text after the first save is the
	// baseline: it must be unchanged after the refused save and contain the new texture's name
	// after the last one.
	bool Save(UPackage* Package, const FString& Filename)
	{
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		return UPackage::SavePackage(Package, nullptr, *Filename, Args);
	}

	TEST(PackageReadOnly, TheAttributeIsReportedAndChangedOnTheFile)
	{
		IPlatformFile& Platform = FPlatformFileManager::Get().GetPlatformFile();
		const std::filesystem::path Path = std::filesystem::temp_directory_path() / ("PackageReadOnly-" + std::to_string(getpid()) + ".uasset");
		const FString Filename = UTF8_TO_TCHAR(Path.c_str());
		// A file that does not exist counts as not read-only, and setting the attribute on it
		// fails instead of creating it.
		EXPECT_FALSE(Platform.IsReadOnly(*Filename));
		EXPECT_FALSE(Platform.SetReadOnly(*Filename, true)) << "no such file";

		// The temporary stream closes at the end of the statement, so the file exists before the
		// next check.
		std::ofstream(Path) << "x";
		EXPECT_FALSE(Platform.IsReadOnly(*Filename));
		ASSERT_TRUE(Platform.SetReadOnly(*Filename, true));
		EXPECT_TRUE(Platform.IsReadOnly(*Filename));
		using std::filesystem::perms;
		// Masks out the three write bits, so the check fails if owner, group or others can still
		// write, whatever the read bits are.
		EXPECT_EQ(std::filesystem::status(Path).permissions() & (perms::owner_write | perms::group_write | perms::others_write), perms::none) << "nobody may write it";
		ASSERT_TRUE(Platform.SetReadOnly(*Filename, false));
		EXPECT_FALSE(Platform.IsReadOnly(*Filename));
		std::filesystem::remove(Path);
	}

	TEST(PackageReadOnly, ASaveLeavesAReadOnlyFileAsItIsUntilTheAttributeIsCleared)
	{
		FEditorFrame Frame;
		IPlatformFile& Platform = FPlatformFileManager::Get().GetPlatformFile();
		UPackage* Package = CreatePackage(TEXT("/Game/ReadOnlyTest/Kept"));
		NewObject<UTexture2D>(Package, TEXT("First"), RF_Public | RF_Standalone);
		const std::filesystem::path Path = std::filesystem::temp_directory_path() / ("PackageReadOnly-" + std::to_string(getpid()) + "-Kept.uasset");
		const FString Filename = UTF8_TO_TCHAR(Path.c_str());
		ASSERT_TRUE(Save(Package, Filename));
		const std::string Saved = TestFiles::ReadWhole(TCHAR_TO_UTF8(*Filename));
		ASSERT_NE(Saved.find("First"), std::string::npos);

		// Makes the package differ from its file. Without it, a save that wrongly wrote over the
		// file could leave the same contents and go unnoticed.
		NewObject<UTexture2D>(Package, TEXT("Second"), RF_Public | RF_Standalone);
		ASSERT_TRUE(Platform.SetReadOnly(*Filename, true));
		// Capturing starts after the first save, so the error looked for below can only come from
		// later steps.
		FLogCapture Log;
		EXPECT_FALSE(Save(Package, Filename));
		EXPECT_EQ(TestFiles::ReadWhole(TCHAR_TO_UTF8(*Filename)), Saved);
		EXPECT_TRUE(Log.Lines().ContainsByPredicate([](const FLogCapture::FLine& Line) { return Line.Verbosity == ELogVerbosity::Error && Line.Text.Contains(TEXT("read-only")); }));

		// The refusal is not lasting: the same package, still holding both textures, saves once
		// the attribute is gone.
		ASSERT_TRUE(Platform.SetReadOnly(*Filename, false));
		EXPECT_TRUE(Save(Package, Filename));
		EXPECT_NE(TestFiles::ReadWhole(TCHAR_TO_UTF8(*Filename)).find("Second"), std::string::npos);
		std::filesystem::remove(Path);
	}
}
