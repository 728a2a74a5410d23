#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
	TEST(FileManager, GivesOutsideReadersAbsolutePathsFromTheBaseFolder)
	{
		IFileManager& Files = IFileManager::Get();
		EXPECT_EQ(Files.ConvertToAbsolutePathForExternalAppForRead(TEXT("/Plugins/Vantor/../Vantor/Resources/config.ocio")),
			FString(TEXT("/Plugins/Vantor/Resources/config.ocio")));
		const FString Relative = Files.ConvertToAbsolutePathForExternalAppForRead(TEXT("Resources/./config.ocio"));
		EXPECT_TRUE(Relative.StartsWith(FPlatformProcess::BaseDir())) << TCHAR_TO_UTF8(*Relative);
		EXPECT_TRUE(Relative.EndsWith(TEXT("/Resources/config.ocio"))) << TCHAR_TO_UTF8(*Relative);
	}

	TEST(FileManager, GivesAFilesSizeAndLastWriteTimeAndNothingForAMissingOne)
	{
		const std::filesystem::path File = std::filesystem::temp_directory_path() / ("FileManagerTest-" + std::to_string(::getpid()));
		std::ofstream(File) << "12345";
		const FString Name = UTF8_TO_TCHAR(File.c_str());
		IFileManager& Files = IFileManager::Get();
		EXPECT_EQ(Files.FileSize(*Name), 5);
		std::filesystem::last_write_time(File, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365));
		const FDateTime Stamp = Files.GetTimeStamp(*Name);
		const int32 ThisYear = FDateTime(static_cast<int64>(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count()) * 10'000'000
			+ FDateTime(1970, 1, 1).GetTicks()).GetYear();
		EXPECT_GE(Stamp.GetYear(), ThisYear - 1);
		EXPECT_LT(Stamp.GetYear(), ThisYear);

		std::filesystem::remove(File);
		EXPECT_EQ(Files.FileSize(*Name), -1);
		EXPECT_EQ(Files.GetTimeStamp(*Name), FDateTime::MinValue());
	}
}
