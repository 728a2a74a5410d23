/*
 * Answers file queries and changes through std::filesystem on the local disk. GetPlatformFile
 * hands out one shared object that holds no state, so each call goes to the disk afresh. The calls
 * use the error_code overloads, so a failed disk operation comes back as false, not as an
 * exception.
 */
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

		// create_directories returns false for a tree that already exists, so the result comes
		// from asking afterwards whether the directory is there.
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

		// Looks at the owner's write bit alone; a missing file counts as writable.
		bool IsReadOnly(const TCHAR* Filename) override
		{
			std::error_code Error;
			const std::filesystem::file_status Status = std::filesystem::status(TCHAR_TO_UTF8(Filename), Error);
			if (Error || !std::filesystem::exists(Status)) return false;
			return (Status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
		}

		// Setting clears three write bits but clearing gives back only the owner's: mode 0664
		// becomes 0444, then 0644.
		bool SetReadOnly(const TCHAR* Filename, bool bNewReadOnlyValue) override
		{
			using std::filesystem::perms;
			std::error_code Error;
			const std::filesystem::path Path(TCHAR_TO_UTF8(Filename));
			if (!std::filesystem::exists(Path, Error)) return false;
			if (bNewReadOnlyValue)
			{
				std::filesystem::permissions(Path, perms::owner_write | perms::group_write | perms::others_write, std::filesystem::perm_options::remove, Error);
			}
			else
			{
				std::filesystem::permissions(Path, perms::owner_write, std::filesystem::perm_options::add, Error);
			}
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
