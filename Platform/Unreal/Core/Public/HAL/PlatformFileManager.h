// FPlatformFileManager: the platform's file layer, for what IFileManager does not offer.
#pragma once

#include "Containers/UnrealString.h"

class CORE_API IPlatformFile
{
public:
	virtual ~IPlatformFile() = default;
	virtual bool FileExists(const TCHAR* Filename) = 0;
	virtual bool DirectoryExists(const TCHAR* Directory) = 0;
	// Creates the folder and its missing parents; true when it exists afterwards.
	virtual bool CreateDirectoryTree(const TCHAR* Directory) = 0;
	// Renames From to To; false, leaving both alone, when To exists or the move fails.
	virtual bool MoveFile(const TCHAR* To, const TCHAR* From) = 0;
	// Read-only: the owner may not write the file. False for a file that does not exist.
	virtual bool IsReadOnly(const TCHAR* Filename) = 0;
	// Takes write permission away from everyone, or gives it back to the owner; false when the file
	// does not exist or its permissions cannot change.
	virtual bool SetReadOnly(const TCHAR* Filename, bool bNewReadOnlyValue) = 0;
};

class CORE_API FPlatformFileManager
{
public:
	static FPlatformFileManager& Get();
	IPlatformFile& GetPlatformFile();
};
