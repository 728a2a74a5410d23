#include "ForgetPackages.h"

#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"

void PackageTest::ForgetPackagesUnder(const FString& FolderPath)
{
	// Gathered first: marking objects while iterating them would change what is iterated.
	TArray<UObject*> Packages;
	ForEachObjectOfClass(UPackage::StaticClass(), [&Packages, &FolderPath](UObject* Package) {
		if (Package->GetName().StartsWith(FolderPath)) Packages.Add(Package);
	});
	for (UObject* Package : Packages)
	{
		TArray<UObject*> Inner;
		GetObjectsWithOuter(Package, Inner, true);
		for (UObject* Object : Inner)
		{
			Object->ClearFlags(RF_Standalone | RF_Public);
			Object->RemoveFromRoot();
			Object->MarkAsGarbage();
		}
		Package->MarkAsGarbage();
	}
	CollectGarbage();
}
