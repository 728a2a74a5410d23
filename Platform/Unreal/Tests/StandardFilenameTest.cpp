// FPaths::MakeStandardFilename: a path the engine stores, relative to the program's folder by
// way of the root, naming the same folder from there.
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(StandardFilename, AFullPathBecomesRelativeToTheBaseFolderAndNamesTheSameFolder)
{
	// The name has a space in it, and the folder is really created because the equivalence check
	// below needs one that exists.
	const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "Standard Filename" / "Content";
	std::filesystem::create_directories(Folder);
	struct FCase
	{
		FString Given;
		FString Full;
	};
	const FString Full = FString(UTF8_TO_TCHAR(Folder.c_str())) + TEXT("/");
	// Three spellings of one folder: as it is, with backslashes, and with doubled slashes around
	// Content. They must all lead back to the same full path.
	const FCase Cases[] = {{Full, Full}, {Full.Replace(TEXT("/"), TEXT("\\")), Full}, {Full.Replace(TEXT("/Content/"), TEXT("//Content//")), Full}};
	for (const FCase& Case : Cases)
	{
		FString Standard = Case.Given;
		FPaths::MakeStandardFilename(Standard);
		EXPECT_TRUE(Standard.StartsWith(TEXT("../"))) << TCHAR_TO_UTF8(*Standard);
		EXPECT_FALSE(Standard.Contains(TEXT("//"))) << TCHAR_TO_UTF8(*Standard);
		EXPECT_EQ(FPaths::ConvertRelativePathToFull(Standard), Case.Full) << TCHAR_TO_UTF8(*Standard);
		// Joins the result to the base folder and lets the file system decide whether both name
		// one folder, independently of FPaths.
		const std::filesystem::path FromBase = std::filesystem::path(TCHAR_TO_UTF8(FPlatformProcess::BaseDir())) / TCHAR_TO_UTF8(*Standard);
		EXPECT_TRUE(std::filesystem::equivalent(FromBase, Folder)) << FromBase;
	}
	// An empty path stays empty instead of turning into a path to some folder.
	FString Empty;
	FPaths::MakeStandardFilename(Empty);
	EXPECT_TRUE(Empty.IsEmpty());
	// Removes the parent too, as create_directories made both levels.
	std::filesystem::remove_all(Folder.parent_path());
}
