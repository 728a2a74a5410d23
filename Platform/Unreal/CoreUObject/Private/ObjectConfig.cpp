// Config classes and transactions: what UObject does for the editor's settings pages and undo.
#include "ConfigFile.h"

#include "Misc/ITransaction.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

namespace
{
	FString SavedConfigPath(const UClass* Class)
	{
		// A ClassConfigName of "Editor" gives "LinuxEditor/Editor.ini" under the generated config
		// folder.
		return FPaths::GeneratedConfigDir() + TEXT("LinuxEditor/") + Class->ClassConfigName.ToString() + TEXT(".ini");
	}

	FString DefaultConfigPath(const UClass* Class)
	{
		// The same name gives "DefaultEditor.ini" in the project's config folder.
		return FPaths::ProjectConfigDir() + TEXT("Default") + Class->ClassConfigName.ToString() + TEXT(".ini");
	}

	bool WriteConfigProperties(const UObject* Object, const FString& Path)
	{
		const UClass* Class = Object->GetClass();
		// Write replaces the whole file, so the entries of other classes are read first and
		// written back with the new ones.
		FConfigFile File = FConfigFile::Read(Path);
		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			if (!It->HasAnyPropertyFlags(CPF_Config)) continue;
			FString Value;
			It->ExportText_InContainer(0, Value, Object, nullptr, nullptr, PPF_None);
			File.Set(Class->GetPathName(), It->GetName(), Value);
		}
		return File.Write(Path);
	}

	void ReadConfigProperties(UObject* Object, const FString& Path)
	{
		const UClass* Class = Object->GetClass();
		const FConfigFile File = FConfigFile::Read(Path);
		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			if (!It->HasAnyPropertyFlags(CPF_Config)) continue;
			// A property without an entry keeps its current value, which is what lets LoadConfig
			// apply two files in turn.
			if (const FString* Value = File.Find(Class->GetPathName(), It->GetName()))
			{
				if (!It->ImportText_InContainer(**Value, Object, Object, PPF_None))
				{
					UE_LOG(LogTemp, Warning, TEXT("Ignoring config value %s=%s in %s"), *It->GetName(), **Value, *Path);
				}
			}
		}
	}

	bool IsConfigClass(const UClass* Class) { return !Class->ClassConfigName.IsNone(); }
}

namespace
{
	TMap<const UClass*, int32>& ConfigSaves()
	{
		static TMap<const UClass*, int32> Saves;
		return Saves;
	}
}

void UObject::SaveConfig(uint64, const TCHAR*, FConfigCacheIni*, bool)
{
	if (!IsConfigClass(GetClass())) return;
	// Counts calls for config classes, whether or not the write then succeeds.
	++ConfigSaves().FindOrAdd(GetClass());
	WriteConfigProperties(this, SavedConfigPath(GetClass()));
}

int32 UE::StandIn::GetNumConfigSaves(const UClass* Class)
{
	const int32* Saves = ConfigSaves().Find(Class);
	return Saves ? *Saves : 0;
}

bool UObject::TryUpdateDefaultConfigFile()
{
	return IsConfigClass(GetClass()) && WriteConfigProperties(this, DefaultConfigPath(GetClass()));
}

void UObject::LoadConfig()
{
	if (!IsConfigClass(GetClass())) return;
	// The order decides which file wins: with 1 in the default file and 2 in the saved one, the
	// property ends up as 2.
	ReadConfigProperties(this, DefaultConfigPath(GetClass()));
	ReadConfigProperties(this, SavedConfigPath(GetClass()));
}

bool UObject::Modify(bool bAlwaysMarkDirty)
{
	// Call before changing the object, so that the transaction records its old state. The return
	// value tells whether a transaction was open, not whether the package was marked dirty.
	if (GUndo) GUndo->SaveObject(this);
	if (bAlwaysMarkDirty) MarkPackageDirty();
	return GUndo != nullptr;
}
