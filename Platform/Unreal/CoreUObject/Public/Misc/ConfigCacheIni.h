// FConfigCacheIni and GConfig: the engine's ini files by file name. Values set are held until the
// file is flushed, which merges them into the file on disk and keeps everything else in it.
#pragma once

#include "CoreMinimal.h"

class COREUOBJECT_API FConfigCacheIni
{
public:
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	// The value waiting to be flushed, else the file's; false when neither has the key.
	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename) const;
	// Writes the values set for that file (every file for an empty name).
	void Flush(bool bRemoveFromCache, const FString& Filename = FString());
};

extern COREUOBJECT_API FConfigCacheIni* GConfig;
