#include "ObjectTools.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Editor.h"
#include "Subsystems/AssetEditorSubsystem.h"

#include "Containers/StringConv.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

#include <filesystem>

DEFINE_LOG_CATEGORY_STATIC(LogObjectTools, Log, All);

FString ObjectTools::SanitizeObjectName(const FString& InObjectName)
{
	static const std::u16string Invalid = u"\"' ,/.:|&!~\n\r\t@#(){}[]=;^%$`\\*?<>";
	std::u16string Name = InObjectName.ToStdString();
	for (char16_t& Character : Name)
	{
		if (Invalid.find(Character) != std::u16string::npos) Character = u'_';
	}
	return FString(Name.c_str());
}

int32 ObjectTools::ForceDeleteObjects(const TArray<UObject*>& InObjectsToDelete, bool)
{
	FCanDeleteAssetResult CanDelete;
	FEditorDelegates::OnAssetsCanDelete.Broadcast(InObjectsToDelete, CanDelete);
	if (!CanDelete.Get())
	{
		UE_LOG(LogObjectTools, Log, TEXT("The delete of %d assets was refused"), InObjectsToDelete.Num());
		return 0;
	}
	int32 Deleted = 0;
	for (UObject* Object : InObjectsToDelete)
	{
		if (!IsValid(Object)) continue;
		if (GEditor) GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->RemoveAssetFromAllEditors(Object);
		// Listeners still find the asset in memory.
		FAssetRegistryModule::AssetDeleted(Object);
		UPackage* Package = Object->GetOutermost();
		Object->ClearFlags(RF_Standalone | RF_Public);
		Object->MarkAsGarbage();
		TArray<UObject*> Remaining;
		GetObjectsWithOuter(Package, Remaining, false);
		// The package goes with its last asset, in memory and on disk.
		if (!Remaining.ContainsByPredicate([](UObject* Other) { return Other->HasAnyFlags(RF_Standalone); }))
		{
			std::error_code Error;
			std::filesystem::remove(TCHAR_TO_UTF8(*FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension())), Error);
			Package->MarkAsGarbage();
		}
		++Deleted;
	}
	return Deleted;
}
