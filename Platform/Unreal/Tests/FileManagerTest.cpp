/*
 * Exercises the file manager and the file helper on real files. The cases that write put their
 * data in a temporary place of their own and delete it at the end, and they set up and read back
 * partly through the standard library, so the engine's calls are checked against an independent
 * view of the disk.
 */
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
	TEST(FileManager, GivesOutsideReadersAbsolutePathsFromTheBaseFolder)
	{
		IFileManager& Files = IFileManager::Get();
		// The ".." cancels the folder before it, and a path that is already absolute gets no base
		// folder in front.
		EXPECT_EQ(Files.ConvertToAbsolutePathForExternalAppForRead(TEXT("/Plugins/Vantor/../Vantor/Resources/config.ocio")),
			FString(TEXT("/Plugins/Vantor/Resources/config.ocio")));
		// The "./" has to go as well: the ending checked below has Resources followed directly by
		// the file.
		const FString Relative = Files.ConvertToAbsolutePathForExternalAppForRead(TEXT("Resources/./config.ocio"));
		EXPECT_TRUE(Relative.StartsWith(FPlatformProcess::BaseDir())) << TCHAR_TO_UTF8(*Relative);
		EXPECT_TRUE(Relative.EndsWith(TEXT("/Resources/config.ocio"))) << TCHAR_TO_UTF8(*Relative);
	}

	// A move with Replace puts the file over the one there in one step; without it an existing
	// target is left alone. The target's folder is made when missing.
	TEST(FileManager, MovesAFileOverAnotherOnlyWhenAskedToReplace)
	{
		// mkdtemp writes the folder's final name over the X characters, so this must be a writable
		// array.
		char Template[] = "/tmp/unreal-file-manager-XXXXXX";
		ASSERT_NE(::mkdtemp(Template), nullptr);
		const std::filesystem::path Root = Template;
		// The unnamed stream is closed at the end of the statement, so the text is on disk before
		// the next call looks at it.
		const auto Write = [](const std::filesystem::path& Path, const char* Text) { std::ofstream(Path, std::ios::binary) << Text; };
		const auto Read = [](const std::filesystem::path& Path) {
			std::ostringstream Text;
			Text << std::ifstream(Path, std::ios::binary).rdbuf();
			return Text.str();
		};
		// The returned string is a temporary: its characters may be used only within the call they
		// are passed to.
		const auto Path = [](const std::filesystem::path& File) { return FString(UTF8_TO_TCHAR(File.string().c_str())); };
		Write(Root / "new", "new");
		Write(Root / "old", "old");
		IFileManager& Files = IFileManager::Get();

		// The target comes first and the source second. With Replace false the call fails and
		// "old" keeps its text.
		EXPECT_FALSE(Files.Move(*Path(Root / "old"), *Path(Root / "new"), false));
		EXPECT_EQ(Read(Root / "old"), "old");
		// Leaving the last argument out means replacing. "old" now holds "new", which the later
		// move takes on to "sub/moved".
		EXPECT_TRUE(Files.Move(*Path(Root / "old"), *Path(Root / "new")));
		EXPECT_EQ(Read(Root / "old"), "new");
		EXPECT_FALSE(std::filesystem::exists(Root / "new"));
		EXPECT_TRUE(Files.Move(*Path(Root / "sub/moved"), *Path(Root / "old")));
		EXPECT_EQ(Read(Root / "sub/moved"), "new");
		// A source that does not exist gives false.
		EXPECT_FALSE(Files.Move(*Path(Root / "again"), *Path(Root / "missing")));
		std::filesystem::remove_all(Root);
	}

	TEST(FileManager, GivesAFilesSizeAndLastWriteTimeAndNothingForAMissingOne)
	{
		// The process id keeps programs running at the same time off each other's file.
		const std::filesystem::path File = std::filesystem::temp_directory_path() / ("FileManagerTest-" + std::to_string(::getpid()));
		std::ofstream(File) << "12345";
		const FString Name = UTF8_TO_TCHAR(File.c_str());
		IFileManager& Files = IFileManager::Get();
		EXPECT_EQ(Files.FileSize(*Name), 5);
		std::filesystem::last_write_time(File, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365));
		const FDateTime Stamp = Files.GetTimeStamp(*Name);
		// FDateTime counts ticks of 100 nanoseconds from year 1, so the Unix seconds are
		// multiplied by 10,000,000 and the ticks up to 1970 are added.
		const int32 ThisYear = FDateTime(static_cast<int64>(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count()) * 10'000'000
			+ FDateTime(1970, 1, 1).GetTicks()).GetYear();
		EXPECT_GE(Stamp.GetYear(), ThisYear - 1);
		EXPECT_LT(Stamp.GetYear(), ThisYear);

		std::filesystem::remove(File);
		// A missing file is told from an empty one by its size: -1, not 0.
		EXPECT_EQ(Files.FileSize(*Name), -1);
		EXPECT_EQ(Files.GetTimeStamp(*Name), FDateTime::MinValue());
	}

	// Arrays around the size a save writes at once come back byte for byte, and a shorter one
	// replaces a longer file whole.
	TEST(FileHelper, SavedArraysOfEverySizeAroundAWritesRunReadBackTheSame)
	{
		char Template[] = "/tmp/unreal-file-helper-XXXXXX";
		ASSERT_NE(::mkdtemp(Template), nullptr);
		const FString File = FString(UTF8_TO_TCHAR(Template)) + TEXT("/saved.bin");
		constexpr int32 Run = 64 * 1024;
		// The order matters: 196613 bytes are saved first and 0 next, so bytes left over from the
		// longer file would show at once.
		for (const int32 Size : {3 * Run + 5, 0, 1, Run - 1, Run, Run + 1, 2 * Run, 64 * Run + 3})
		{
			TArray<uint8> Bytes;
			Bytes.SetNumUninitialized(Size);
			// The product alone repeats every 256 bytes, which would hide swapped runs. The
			// quotient shifts the pattern: byte 0 is 0, while byte 65536 is 16.
			for (int32 Index = 0; Index < Size; ++Index) Bytes[Index] = uint8(Index * 31 + Index / 4093);
			ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes, *File)) << Size;
			TArray<uint8> Read;
			ASSERT_TRUE(FFileHelper::LoadFileToArray(Read, *File)) << Size;
			EXPECT_TRUE(Read == Bytes) << Size;
		}
		std::filesystem::remove_all(Template);
	}
}
