/*
 * Holds config values set at run time in memory, one FConfigFile per file name, until Flush merges
 * them into the files on disk. Reads try these pending values first and the disk second, so a
 * value can be read back before it is flushed.
 */
#include "Misc/ConfigCacheIni.h"

#include "ConfigFile.h"

namespace
{
	TMap<FString, FConfigFile>& PendingConfigWrites()
	{
		static TMap<FString, FConfigFile> Pending;
		return Pending;
	}
}

static FConfigCacheIni GConfigCacheIni;
FConfigCacheIni* GConfig = &GConfigCacheIni;

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	PendingConfigWrites().FindOrAdd(Filename).Set(Section, Key, Value);
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename) const
{
	const FConfigFile* Pending = PendingConfigWrites().Find(Filename);
	const FString* Found = Pending ? Pending->Find(Section, Key) : nullptr;
	// Nothing read from disk is cached. OnDisk must stay alive until the copy into Value, because
	// Found may point into it.
	const FConfigFile OnDisk = Found ? FConfigFile() : FConfigFile::Read(Filename);
	if (!Found) Found = OnDisk.Find(Section, Key);
	if (!Found) return false;
	Value = *Found;
	return true;
}

void FConfigCacheIni::Flush(bool, const FString& Filename)
{
	TMap<FString, FConfigFile>& Pending = PendingConfigWrites();
	// Names are gathered first because the second loop removes entries from the map.
	TArray<FString> Names;
	for (const auto& Entry : Pending)
	{
		if (Filename.IsEmpty() || Entry.Key == Filename) Names.Add(Entry.Key);
	}
	for (const FString& Name : Names)
	{
		if (!Pending[Name].MergeInto(Name))
		{
			UE_LOG(LogTemp, Warning, TEXT("Could not write the config file %s"), *Name);
		}
		Pending.Remove(Name);
	}
}
