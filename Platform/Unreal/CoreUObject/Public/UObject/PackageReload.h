// Reloading a package from its file: a new package of the same name is read while the old one is
// moved aside, then the old one and its objects become garbage. References to the old objects are
// not repointed (no caller needs it).
#pragma once

#include "CoreMinimal.h"

class UPackage;

// The steps of a reload, in order; each is announced through FCoreUObjectDelegates::OnPackageReloaded.
enum class EPackageReloadPhase : uint8
{
	PrePackageLoad,
	PostPackageLoad,
	PrePackageFixup,
	OnPackageFixup,
	PostPackageFixup,
	PostBatchPreGC,
	PostBatchPostGC,
};

class COREUOBJECT_API FPackageReloadedEvent
{
public:
	FPackageReloadedEvent(UPackage* InOldPackage, UPackage* InNewPackage) : OldPackage(InOldPackage), NewPackage(InNewPackage) {}
	UPackage* GetOldPackage() const { return OldPackage; }
	UPackage* GetNewPackage() const { return NewPackage; }

private:
	UPackage* OldPackage;
	UPackage* NewPackage;
};

// Loads the package again from its file; the old package and its objects are garbage afterwards.
// Null, with the old package left as it was, when the file cannot be read.
COREUOBJECT_API UPackage* ReloadPackage(UPackage* InPackageToReload, uint32 InLoadFlags = 0);
