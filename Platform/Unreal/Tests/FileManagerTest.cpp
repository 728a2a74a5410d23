#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"

#include <gtest/gtest.h>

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
}
