#include "HAL/PlatformFileManager.h"

#include <cstdio>
#include <filesystem>

namespace
{
	class FLocalPlatformFile final : public IPlatformFile
	{
	public:
		bool FileExists(const TCHAR* Filename) override
		{
			std::error_code Error;
			return std::filesystem::is_regular_file(TCHAR_TO_UTF8(Filename), Error);
		}

		bool DirectoryExists(const TCHAR* Directory) override
		{
			std::error_code Error;
			return std::filesystem::is_directory(TCHAR_TO_UTF8(Directory), Error);
		}

		bool CreateDirectoryTree(const TCHAR* Directory) override
		{
			std::error_code Error;
			std::filesystem::create_directories(TCHAR_TO_UTF8(Directory), Error);
			return std::filesystem::is_directory(TCHAR_TO_UTF8(Directory), Error);
		}

		bool MoveFile(const TCHAR* To, const TCHAR* From) override
		{
			std::error_code Error;
			const std::filesystem::path Target(TCHAR_TO_UTF8(To));
			// The engine never replaces a file by a move.
			if (std::filesystem::exists(Target, Error)) return false;
			std::filesystem::rename(std::filesystem::path(TCHAR_TO_UTF8(From)), Target, Error);
			return !Error;
		}
	};
}

FPlatformFileManager& FPlatformFileManager::Get()
{
	static FPlatformFileManager Manager;
	return Manager;
}

IPlatformFile& FPlatformFileManager::GetPlatformFile()
{
	static FLocalPlatformFile PlatformFile;
	return PlatformFile;
}
