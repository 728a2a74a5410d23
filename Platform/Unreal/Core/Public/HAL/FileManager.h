// IFileManager: the engine's file system, as programs outside the engine see it.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/DateTime.h"

class CORE_API IFileManager
{
public:
	static IFileManager& Get();
	virtual ~IFileManager() = default;

	// The path an outside reader (a library, another program) opens: relative paths are taken
	// from the engine's base folder, "." and ".." are collapsed.
	virtual FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) = 0;
	// The names (not paths) of the files and/or folders directly in Directory.
	virtual void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, bool Files, bool Directories) = 0;
	// True when the file is gone afterwards (or was never there, unless RequireExists).
	virtual bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false, bool Quiet = false) = 0;
	// Moves Src to Dest, creating Dest's folder; with Replace a file at Dest is replaced in the
	// same step (at every moment one of the two names holds the whole file), else Dest must not exist.
	virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false, bool Attributes = false,
		bool bDoNotRetryOrError = false) = 0;
	// True when the folder exists afterwards; with Tree every missing parent is made too, else
	// only the last folder of the path.
	virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false) = 0;
	// The file's last write time (UTC); FDateTime::MinValue() when there is no such file.
	virtual FDateTime GetTimeStamp(const TCHAR* Filename) = 0;
	// The file's size in bytes; -1 when there is no such file.
	virtual int64 FileSize(const TCHAR* Filename) = 0;
};
