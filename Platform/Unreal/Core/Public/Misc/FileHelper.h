// FFileHelper: whole files to and from memory.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"

struct CORE_API FFileHelper
{
	// False, and Result emptied, when the file cannot be read.
	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = 0);
	// The file's text read as UTF-8; false, and Result emptied, when the file cannot be read.
	static bool LoadFileToString(FString& Result, const TCHAR* Filename, uint32 Flags = 0);
	// Writes the bytes to the file, replacing it; false when it cannot be written.
	static bool SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename);
};
