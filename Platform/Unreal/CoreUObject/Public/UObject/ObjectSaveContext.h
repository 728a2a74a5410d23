// What a package save tells the objects and listeners it runs before and after: the package, the
// file it goes to and whether the save is procedural (no user edit can be in it, as in a cook).
#pragma once

#include "CoreMinimal.h"

class ITargetPlatform;
class UPackage;

struct FObjectSaveContextData
{
	FObjectSaveContextData() = default;
	FObjectSaveContextData(UPackage* InPackage, const ITargetPlatform* InTargetPlatform, const TCHAR* InTargetFilename, uint32 InSaveFlags)
		: TargetFilename(InTargetFilename ? InTargetFilename : TEXT("")), TargetPlatform(InTargetPlatform), SaveFlags(InSaveFlags),
		  bProceduralSave(InTargetPlatform != nullptr), Package(InPackage)
	{
	}

	FString TargetFilename;
	const ITargetPlatform* TargetPlatform = nullptr;
	uint32 SaveFlags = 0;
	// A cook's save, or one the stand-in's tests mark so.
	bool bProceduralSave = false;
	UPackage* Package = nullptr;
};

class FObjectPreSaveContext
{
public:
	explicit FObjectPreSaveContext(FObjectSaveContextData& InData) : Data(InData) {}
	FObjectPreSaveContext(const FObjectPreSaveContext& Other) = default;

	const TCHAR* GetTargetFilename() const { return *Data.TargetFilename; }
	const ITargetPlatform* GetTargetPlatform() const { return Data.TargetPlatform; }
	bool IsCooking() const { return Data.TargetPlatform != nullptr; }
	uint32 GetSaveFlags() const { return Data.SaveFlags; }
	bool IsProceduralSave() const { return Data.bProceduralSave; }

protected:
	FObjectSaveContextData& Data;
};

class FObjectPostSaveContext
{
public:
	explicit FObjectPostSaveContext(FObjectSaveContextData& InData) : Data(InData) {}
	FObjectPostSaveContext(const FObjectPostSaveContext& Other) = default;

	const TCHAR* GetTargetFilename() const { return *Data.TargetFilename; }
	const ITargetPlatform* GetTargetPlatform() const { return Data.TargetPlatform; }
	bool IsCooking() const { return Data.TargetPlatform != nullptr; }
	uint32 GetSaveFlags() const { return Data.SaveFlags; }
	bool IsProceduralSave() const { return Data.bProceduralSave; }

protected:
	FObjectSaveContextData& Data;
};
