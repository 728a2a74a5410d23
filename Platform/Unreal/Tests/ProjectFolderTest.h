// A test in a fresh project folder with the editor booted: its packages are saved under that
// folder's Content, and those below its packages folder leave memory after it, as after an
// editor restart.
#pragma once

#include "EditorFrame.h"
#include "ForgetPackages.h"
#include "Misc/PackageName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class FProjectFolderTest : public testing::Test
{
protected:
	// The packages the test makes, "/Game/Some/Folder/".
	virtual const TCHAR* PackagesFolder() const = 0;

	void SetUp() override
	{
		char Template[] = "/tmp/project-folder-test-XXXXXX";
		ASSERT_NE(mkdtemp(Template), nullptr);
		Project = Template;
		setenv("UE_PROJECT_DIR", Project.c_str(), 1);
		Frame = MakeUnique<FEditorFrame>();
	}

	void TearDown() override
	{
		PackageTest::ForgetPackagesUnder(PackagesFolder());
		Frame.Reset();
		unsetenv("UE_PROJECT_DIR");
		std::error_code Error;
		std::filesystem::remove_all(Project, Error);
	}

	static std::filesystem::path FileOfPackage(const FString& PackageName)
	{
		FString Filename;
		EXPECT_TRUE(FPackageName::TryConvertLongPackageNameToFilename(PackageName, Filename, FPackageName::GetAssetPackageExtension()));
		return std::filesystem::path(TCHAR_TO_UTF8(*Filename));
	}

	static std::string ReadText(const std::filesystem::path& Path)
	{
		std::ifstream File(Path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
	}

	static void WriteText(const std::filesystem::path& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary | std::ios::trunc) << Text; }

	std::string Project;
	TUniquePtr<FEditorFrame> Frame;
};
