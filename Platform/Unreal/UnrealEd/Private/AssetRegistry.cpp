#include "AssetRegistry/IAssetRegistry.h"

#include "Containers/StringConv.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

#include <filesystem>

DEFINE_LOG_CATEGORY_STATIC(LogAssetRegistry, Log, All);

TArray<FAssetData> IAssetRegistry::GetAllAssets(bool bIncludeOnlyOnDiskAssets) const
{
	TArray<FAssetData> Assets;
	auto Add = [&Assets](const FAssetData& Asset) {
		if (!Assets.Contains(Asset)) Assets.Add(Asset);
	};
	if (!bIncludeOnlyOnDiskAssets)
	{
		ForEachObjectOfClass(UObject::StaticClass(), [&](UObject* Object) {
			if (Object->HasAnyFlags(RF_Public | RF_Standalone) && !Object->HasAnyFlags(RF_Transient) && Object->GetOuter() == static_cast<UObject*>(Object->GetOutermost())
				&& FPackageName::IsValidLongPackageName(Object->GetOutermost()->GetName()) && IsValid(Object->GetOutermost()))
			{
				Add(FAssetData(Object));
			}
		});
	}
	std::error_code Error;
	const std::filesystem::path ContentDir(TCHAR_TO_UTF8(*FPaths::ProjectContentDir()));
	for (std::filesystem::recursive_directory_iterator It(ContentDir, Error), End; !Error && It != End; It.increment(Error))
	{
		const FString Filename = UTF8_TO_TCHAR(reinterpret_cast<const UTF8CHAR*>(It->path().c_str()));
		FString PackageName;
		TArray<UE::StandIn::FPackageExport> Exports;
		if (!It->is_regular_file(Error) || !Filename.EndsWith(FPackageName::GetAssetPackageExtension())
			|| !FPackageName::TryConvertFilenameToLongPackageName(Filename, PackageName) || !UE::StandIn::ReadPackageExports(Filename, Exports))
		{
			continue;
		}
		for (const UE::StandIn::FPackageExport& Export : Exports)
		{
			// An asset's class is a class: a path naming another reflected type makes no asset.
			const UField* Type = FindReflectedField(Export.ClassPath);
			if (Type && !Cast<UClass>(Type))
			{
				UE_LOG(LogAssetRegistry, Warning, TEXT("%s: the asset %s has the type %s, which is no class; it is left out"), *PackageName, *Export.ObjectName.ToString(), *Export.ClassPath);
				continue;
			}
			Add(FAssetData(FName(PackageName), FName(FPackageName::GetLongPackagePath(PackageName)), Export.ObjectName, FTopLevelAssetPath(Export.ClassPath)));
		}
	}
	Assets.Sort([](const FAssetData& A, const FAssetData& B) { return A.GetObjectPathString() < B.GetObjectPathString(); });
	return Assets;
}

bool IAssetRegistry::GetAssetsByClass(FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses) const
{
	const UClass* Base = Cast<UClass>(FindReflectedField(ClassPathName.ToString()));
	for (const FAssetData& Asset : GetAllAssets(false))
	{
		const UClass* Class = Asset.GetClass();
		if (Asset.AssetClassPath == ClassPathName || (bSearchSubClasses && Base && Class && Class->IsChildOf(Base))) OutAssetData.Add(Asset);
	}
	return true;
}

bool IAssetRegistry::GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive, bool bIncludeOnlyOnDiskAssets) const
{
	const FString Folder = PackagePath.ToString();
	for (const FAssetData& Asset : GetAllAssets(bIncludeOnlyOnDiskAssets))
	{
		const FString AssetFolder = Asset.PackagePath.ToString();
		if (AssetFolder == Folder || (bRecursive && AssetFolder.StartsWith(Folder + TEXT("/")))) OutAssetData.Add(Asset);
	}
	return true;
}

void IAssetRegistry::SearchAllAssets(bool)
{
	bLoadingAssets = true;
	for (const FAssetData& Asset : GetAllAssets(true)) AssetAddedEvent.Broadcast(Asset);
	bLoadingAssets = false;
	FilesLoadedEvent.Broadcast();
}

void IAssetRegistry::AssetCreated(UObject* NewAsset)
{
	const FAssetData Asset(NewAsset);
	if (!Asset.IsValid()) return;
	AssetAddedEvent.Broadcast(Asset);
	InMemoryAssetCreatedEvent.Broadcast(NewAsset);
}

void IAssetRegistry::AssetDeleted(UObject* DeletedAsset)
{
	const FAssetData Asset(DeletedAsset);
	if (Asset.IsValid()) AssetRemovedEvent.Broadcast(Asset);
}

void IAssetRegistry::AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath)
{
	const FAssetData Asset(RenamedAsset);
	if (Asset.IsValid()) AssetRenamedEvent.Broadcast(Asset, OldObjectPath);
}

void IAssetRegistry::PackageFileDeleted(const FString& LongPackageName)
{
	FString Filename;
	TArray<UE::StandIn::FPackageExport> Exports;
	if (!FPackageName::TryConvertLongPackageNameToFilename(LongPackageName, Filename, FPackageName::GetAssetPackageExtension())
		|| !UE::StandIn::ReadPackageExports(Filename, Exports))
	{
		return;
	}
	std::error_code Error;
	std::filesystem::remove(TCHAR_TO_UTF8(*Filename), Error);
	for (const UE::StandIn::FPackageExport& Export : Exports)
	{
		AssetRemovedEvent.Broadcast(FAssetData(FName(LongPackageName), FName(FPackageName::GetLongPackagePath(LongPackageName)), Export.ObjectName, FTopLevelAssetPath(Export.ClassPath)));
	}
}
