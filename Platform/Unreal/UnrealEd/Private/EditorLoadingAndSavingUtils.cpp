#include "EditorLoadingAndSavingUtils.h"

#include "Misc/PackageName.h"
#include "UObject/Package.h"

bool UEditorLoadingAndSavingUtils::SavePackages(const TArray<UPackage*>& PackagesToSave, bool bOnlyDirty)
{
	bool bAllSaved = true;
	for (UPackage* Package : PackagesToSave)
	{
		if (!IsValid(Package) || (bOnlyDirty && !Package->IsDirty())) continue;
		FString Filename;
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		bAllSaved &= FPackageName::TryConvertLongPackageNameToFilename(Package->GetName(), Filename, FPackageName::GetAssetPackageExtension())
			&& UPackage::SavePackage(Package, nullptr, *Filename, Args);
	}
	return bAllSaved;
}
