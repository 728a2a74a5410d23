#include "AssetToolsModule.h"

#include "AssetRegistry/AssetRegistryModule.h"

#include "EditorLoadingAndSavingUtils.h"
#include "Factories/Factory.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "ObjectTools.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectGlobals.h"

#include <filesystem>

IMPLEMENT_MODULE(FAssetToolsModule, AssetTools)

DEFINE_LOG_CATEGORY_STATIC(LogAssetTools, Log, All);

namespace
{
	// The folder joined with the asset's name, whether or not the folder ends with "/".
	FString JoinPackageName(const FString& PackagePath, const FString& AssetName)
	{
		return PackagePath.EndsWith(TEXT("/")) ? PackagePath + AssetName : PackagePath + TEXT("/") + AssetName;
	}

	bool PackageIsTaken(const FString& PackageName)
	{
		UObject* InMemory = StaticFindObjectFast(UPackage::StaticClass(), nullptr, FName(PackageName));
		return (InMemory && IsValid(InMemory)) || FPackageName::DoesPackageExist(PackageName);
	}

	bool IsDigit(TCHAR Character) { return Character >= u'0' && Character <= u'9'; }
}

void IAssetTools::CreateUniqueAssetName(const FString& InBasePackageName, const FString& InSuffix, FString& OutPackageName, FString& OutAssetName) const
{
	const FString PackagePath = FPackageName::GetLongPackagePath(InBasePackageName);
	const FString BaseName = ObjectTools::SanitizeObjectName(FPackageName::GetShortName(InBasePackageName) + InSuffix);
	// A number at the end of the base name is where counting goes on from.
	int32 DigitsStart = BaseName.Len();
	while (DigitsStart > 0 && IsDigit(BaseName[DigitsStart - 1])) --DigitsStart;
	const FString Trimmed = BaseName.Left(DigitsStart);
	int32 Number = 0;
	for (int32 Index = DigitsStart; DigitsStart > 0 && Index < BaseName.Len() && Number < 100000000; ++Index) Number = Number * 10 + (BaseName[Index] - u'0');
	OutAssetName = BaseName;
	OutPackageName = JoinPackageName(PackagePath, OutAssetName);
	while (PackageIsTaken(OutPackageName))
	{
		OutAssetName = (DigitsStart > 0 ? Trimmed : BaseName) + FString::FromInt(++Number);
		OutPackageName = JoinPackageName(PackagePath, OutAssetName);
	}
}

UObject* IAssetTools::CreateAsset(const FString& AssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory, FName)
{
	const FString PackageName = JoinPackageName(PackagePath, AssetName);
	if (AssetName.IsEmpty() || !AssetClass || !FPackageName::IsValidLongPackageName(PackageName))
	{
		UE_LOG(LogAssetTools, Error, TEXT("Cannot create an asset named \"%s\" in \"%s\""), *AssetName, *PackagePath);
		return nullptr;
	}
	if (PackageIsTaken(PackageName))
	{
		UE_LOG(LogAssetTools, Error, TEXT("An asset already exists at %s"), *PackageName);
		return nullptr;
	}
	UPackage* Package = CreatePackage(*PackageName);
	const EObjectFlags Flags = RF_Public | RF_Standalone | RF_Transactional;
	UObject* Asset = Factory ? Factory->FactoryCreateNew(AssetClass, Package, FName(AssetName), Flags, nullptr, nullptr)
							 : NewObject<UObject>(Package, AssetClass, FName(AssetName), Flags);
	if (Asset)
	{
		Package->SetDirtyFlag(true);
		FAssetRegistryModule::AssetCreated(Asset);
	}
	return Asset;
}

TArray<UFactory*> IAssetTools::GetNewAssetFactories() const
{
	TArray<UClass*> Classes;
	GetDerivedClasses(UFactory::StaticClass(), Classes);
	TArray<UFactory*> Factories;
	for (UClass* Class : Classes)
	{
		if (Class->HasAnyClassFlags(CLASS_Abstract)) continue;
		UFactory* Factory = Class->GetDefaultObject<UFactory>();
		if (Factory && Factory->ShouldShowInNewMenu()) Factories.Add(Factory);
	}
	return Factories;
}

bool IAssetTools::RenameAssets(const TArray<FAssetRenameData>& AssetsAndNames) const
{
	bool bAllRenamed = true;
	for (const FAssetRenameData& Rename : AssetsAndNames)
	{
		UObject* Asset = Rename.Asset.Get();
		const FString NewPackageName = JoinPackageName(Rename.NewPackagePath, Rename.NewName);
		if (!Asset || !FPackageName::IsValidLongPackageName(NewPackageName) || PackageIsTaken(NewPackageName))
		{
			bAllRenamed = false;
			continue;
		}
		UPackage* OldPackage = Asset->GetOutermost();
		const FString OldName = Asset->GetName();
		const FString OldFilename = FPackageName::LongPackageNameToFilename(OldPackage->GetName(), FPackageName::GetAssetPackageExtension());
		UPackage* NewPackage = CreatePackage(*NewPackageName);
		if (!Asset->Rename(*Rename.NewName, NewPackage) || !UEditorLoadingAndSavingUtils::SavePackages({NewPackage}, false))
		{
			bAllRenamed = false;
			continue;
		}
		std::error_code Error;
		std::filesystem::remove(TCHAR_TO_UTF8(*OldFilename), Error);
		OldPackage->MarkAsGarbage();
		FAssetRegistryModule::AssetRenamed(Asset, OldPackage->GetName() + TEXT(".") + OldName);
	}
	return bAllRenamed;
}
