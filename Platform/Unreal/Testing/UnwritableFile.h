// A file that cannot be written while this lives: read-only, as source control leaves a file that
// is not checked out, or immutable, which not even root can write.
#pragma once

#include "HAL/PlatformFileManager.h"

#include "TestFiles/ImmutableFile.h"

#include <optional>

class FUnwritableFile
{
public:
	FUnwritableFile(const FString& InFile, bool bInImmutable) : File(InFile), bImmutable(bInImmutable)
	{
		if (bImmutable) bMade = Immutable.emplace(TCHAR_TO_UTF8(*File)).Made();
		else bMade = FPlatformFileManager::Get().GetPlatformFile().SetReadOnly(*File, true);
	}
	~FUnwritableFile() { Release(); }
	FUnwritableFile(const FUnwritableFile&) = delete;
	FUnwritableFile& operator=(const FUnwritableFile&) = delete;

	// False where the file system or user cannot make a file immutable, or the file is not there.
	bool Made() const { return bMade; }

	// Writable again before the end.
	void Release()
	{
		if (!bMade) return;
		bMade = false;
		if (bImmutable) Immutable->Release();
		else FPlatformFileManager::Get().GetPlatformFile().SetReadOnly(*File, false);
	}

private:
	FString File;
	bool bImmutable;
	bool bMade = false;
	std::optional<TestFiles::ImmutableFile> Immutable;
};
