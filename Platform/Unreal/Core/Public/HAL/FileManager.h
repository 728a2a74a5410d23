// IFileManager: the engine's file system, as programs outside the engine see it.
#pragma once

#include "Containers/UnrealString.h"

class CORE_API IFileManager
{
public:
	static IFileManager& Get();
	virtual ~IFileManager() = default;

	// The path an outside reader (a library, another program) opens: relative paths are taken
	// from the engine's base folder, "." and ".." are collapsed.
	virtual FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) = 0;
};
