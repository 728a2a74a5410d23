#include "HAL/FileManager.h"

#include "Misc/Paths.h"

#include <chrono>
#include <filesystem>

namespace
{
	class FLocalFileManager final : public IFileManager
	{
	public:
		FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) override
		{
			return FPaths::ConvertRelativePathToFull(FString(Filename));
		}

		void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, bool Files, bool Directories) override
		{
			std::error_code Error;
			for (const auto& Entry : std::filesystem::directory_iterator(TCHAR_TO_UTF8(Directory), Error))
			{
				const bool bFolder = Entry.is_directory(Error);
				if ((bFolder && Directories) || (!bFolder && Files && Entry.is_regular_file(Error)))
					FoundFiles.Add(FString(UTF8_TO_TCHAR(Entry.path().filename().string().c_str())));
			}
		}

		bool Delete(const TCHAR* Filename, bool RequireExists, bool, bool) override
		{
			std::error_code Error;
			const std::filesystem::path Path(TCHAR_TO_UTF8(Filename));
			if (!std::filesystem::is_regular_file(Path, Error)) return !RequireExists && !std::filesystem::exists(Path, Error);
			return std::filesystem::remove(Path, Error);
		}

		bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool, bool, bool) override
		{
			std::error_code Error;
			const std::filesystem::path Target(TCHAR_TO_UTF8(Dest));
			if (!Replace && std::filesystem::exists(Target, Error)) return false;
			if (Target.has_parent_path()) std::filesystem::create_directories(Target.parent_path(), Error);
			std::filesystem::rename(std::filesystem::path(TCHAR_TO_UTF8(Src)), Target, Error);
			return !Error;
		}

		bool MakeDirectory(const TCHAR* Path, bool Tree) override
		{
			std::error_code Error;
			const std::filesystem::path Folder(TCHAR_TO_UTF8(Path));
			if (std::filesystem::is_directory(Folder, Error)) return true;
			if (Tree) return std::filesystem::create_directories(Folder, Error) || std::filesystem::is_directory(Folder, Error);
			return std::filesystem::create_directory(Folder, Error);
		}

		FDateTime GetTimeStamp(const TCHAR* Filename) override
		{
			using namespace std::chrono;
			std::error_code Error;
			const std::filesystem::path Path(TCHAR_TO_UTF8(Filename));
			if (!std::filesystem::is_regular_file(Path, Error)) return FDateTime::MinValue();
			const std::filesystem::file_time_type Written = std::filesystem::last_write_time(Path, Error);
			if (Error) return FDateTime::MinValue();
			const int64 SinceUnixEpoch = duration_cast<duration<int64, std::ratio<1, 10'000'000>>>(file_clock::to_sys(Written).time_since_epoch()).count();
			return FDateTime(FDateTime(1970, 1, 1).GetTicks() + SinceUnixEpoch);
		}

		int64 FileSize(const TCHAR* Filename) override
		{
			std::error_code Error;
			const std::filesystem::path Path(TCHAR_TO_UTF8(Filename));
			if (!std::filesystem::is_regular_file(Path, Error)) return -1;
			const std::uintmax_t Size = std::filesystem::file_size(Path, Error);
			return Error ? -1 : static_cast<int64>(Size);
		}
	};
}

IFileManager& IFileManager::Get()
{
	static FLocalFileManager Manager;
	return Manager;
}
