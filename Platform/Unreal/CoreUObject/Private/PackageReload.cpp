/*
 * Replaces a loaded package with a fresh load under the same name, telling listeners of each phase
 * through one delegate. The old package is renamed aside first, gets its name back if the load
 * fails, and otherwise is marked as garbage once listeners have seen both packages.
 */
#include "UObject/PackageReload.h"

#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"

FCoreUObjectDelegates::FOnPackageReloaded FCoreUObjectDelegates::OnPackageReloaded;

UPackage* ReloadPackage(UPackage* InPackageToReload, uint32 InLoadFlags)
{
	if (!IsValid(InPackageToReload)) return nullptr;
	// Taken before the rename, since both the load and the way back need the original name.
	const FString PackageName = InPackageToReload->GetName();
	FPackageReloadedEvent LoadEvent(InPackageToReload, nullptr);
	FCoreUObjectDelegates::OnPackageReloaded.Broadcast(EPackageReloadPhase::PrePackageLoad, &LoadEvent);
	// Out of the way of the new package's name.
	const FName AsideName = MakeUniqueObjectName(nullptr, UPackage::StaticClass(), FName(PackageName + TEXT("_ReloadedFrom")));
	InPackageToReload->Rename(*AsideName.ToString(), nullptr, REN_DoNotDirty);
	UPackage* NewPackage = LoadPackage(nullptr, *PackageName, InLoadFlags);
	if (!NewPackage)
	{
		// Only PrePackageLoad has been broadcast on this path.
		InPackageToReload->Rename(*PackageName, nullptr, REN_DoNotDirty);
		return nullptr;
	}
	FPackageReloadedEvent Event(InPackageToReload, NewPackage);
	FCoreUObjectDelegates::OnPackageReloaded.Broadcast(EPackageReloadPhase::PostPackageLoad, &Event);
	// The phases without a package pair pass null, so listeners must check the phase before using
	// the event.
	FCoreUObjectDelegates::OnPackageReloaded.Broadcast(EPackageReloadPhase::PrePackageFixup, nullptr);
	FCoreUObjectDelegates::OnPackageReloaded.Broadcast(EPackageReloadPhase::OnPackageFixup, &Event);
	FCoreUObjectDelegates::OnPackageReloaded.Broadcast(EPackageReloadPhase::PostPackageFixup, nullptr);
	// Marking comes after the fixup phases, because garbage collection clears reflected references
	// to garbage that listeners have not redirected by then.
	TArray<UObject*> OldObjects;
	GetObjectsWithOuter(InPackageToReload, OldObjects, true);
	for (UObject* Object : OldObjects)
	{
		Object->ClearFlags(RF_Standalone | RF_Public);
		Object->MarkAsGarbage();
	}
	InPackageToReload->MarkAsGarbage();
	FCoreUObjectDelegates::OnPackageReloaded.Broadcast(EPackageReloadPhase::PostBatchPreGC, nullptr);
	FCoreUObjectDelegates::OnPackageReloaded.Broadcast(EPackageReloadPhase::PostBatchPostGC, nullptr);
	return NewPackage;
}
