// UPackage: the outermost object of a path, with the dirty flag of unsaved changes. A package is
// saved to a file of its own in a tagged text form: a header with the format version, then each
// top-level object with its class and its reflected properties in the engine's text form, each
// followed by the objects inside it that are not transient. The header records the package version
// and the custom versions the objects' Serialize declared; loading reads every object's properties,
// then calls its Serialize with an archive carrying those versions.
#pragma once

#include "Delegates/Delegate.h"
#include "UObject/Object.h"
#include "UObject/ObjectSaveContext.h"
#include "UObject/SavePackage.h"

#include "Package.generated.h"

UCLASS()
class COREUOBJECT_API UPackage : public UObject
{
	GENERATED_BODY()

public:
	bool IsDirty() const { return bDirty; }
	void SetDirtyFlag(bool bIsDirty) { bDirty = bIsDirty; }

	// Writes the package's top-level objects that carry one of the args' flags, whole, to a
	// temporary file renamed into place; the package is then clean. False when it cannot be written.
	// PreSavePackageWithContextEvent is broadcast first, so listeners can change what is written;
	// PackageSavedWithContextEvent only once the file was written, never after a failed save.
	static bool SavePackage(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs);

	DECLARE_MULTICAST_DELEGATE_TwoParams(FPreSavePackageWithContext, UPackage*, FObjectPreSaveContext);
	static FPreSavePackageWithContext PreSavePackageWithContextEvent;
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnPackageSavedWithContext, const FString&, UPackage*, FObjectPostSaveContext);
	static FOnPackageSavedWithContext PackageSavedWithContextEvent;

private:
	bool bDirty = false;
};

namespace UE::StandIn
{
	// What a package file holds, read without loading it: each top-level object's name and class path.
	struct FPackageExport
	{
		FName ObjectName;
		FString ClassPath;
	};
	// False when the file is missing or not a package file.
	COREUOBJECT_API bool ReadPackageExports(const FString& Filename, TArray<FPackageExport>& OutExports);

	// While one lives, every package save is a procedural one, as an editor-domain save is.
	class COREUOBJECT_API FScopedProceduralSaves
	{
	public:
		FScopedProceduralSaves();
		~FScopedProceduralSaves();
		FScopedProceduralSaves(const FScopedProceduralSaves&) = delete;
		FScopedProceduralSaves& operator=(const FScopedProceduralSaves&) = delete;
	};

	// How often LoadPackage has looked on disk for a package that was not in memory, in this
	// process; tests count lookups repeated without need.
	COREUOBJECT_API int64 GetPackageFileLookups();

	// Packages saved while one lives record these versions in place of the current ones, as
	// packages saved by an older engine do; custom versions left out are recorded as absent.
	class COREUOBJECT_API FScopedSavePackageVersions
	{
	public:
		FScopedSavePackageVersions(int32 UEVersion, const TMap<FGuid, int32>& CustomVersions);
		~FScopedSavePackageVersions();
		FScopedSavePackageVersions(const FScopedSavePackageVersions&) = delete;
		FScopedSavePackageVersions& operator=(const FScopedSavePackageVersions&) = delete;
	};
}
