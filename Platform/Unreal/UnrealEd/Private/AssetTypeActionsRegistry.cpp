#include "IAssetTools.h"

#include "UObject/Class.h"

EAssetTypeCategories::Type IAssetTools::RegisterAdvancedAssetCategory(FName CategoryKey, FText CategoryDisplayName)
{
	uint32 NextBit = EAssetTypeCategories::FirstUser;
	for (const FAdvancedAssetCategory& Category : AdvancedCategories)
	{
		if (Category.Key == CategoryKey) return Category.Bit;
		NextBit = static_cast<uint32>(Category.Bit) << 1;
	}
	if (NextBit == 0) return EAssetTypeCategories::Misc;
	const EAssetTypeCategories::Type Bit = static_cast<EAssetTypeCategories::Type>(NextBit);
	AdvancedCategories.Add({CategoryKey, CategoryDisplayName, Bit});
	return Bit;
}

void IAssetTools::RegisterAssetTypeActions(const TSharedRef<IAssetTypeActions>& NewActions)
{
	AssetTypeActions.Add(NewActions);
}

void IAssetTools::UnregisterAssetTypeActions(const TSharedRef<IAssetTypeActions>& ActionsToRemove)
{
	AssetTypeActions.RemoveAll([&ActionsToRemove](const TSharedRef<IAssetTypeActions>& Actions) { return Actions == ActionsToRemove; });
}

TWeakPtr<IAssetTypeActions> IAssetTools::GetAssetTypeActionsForClass(const UClass* Class) const
{
	TSharedPtr<IAssetTypeActions> Best;
	for (const TSharedRef<IAssetTypeActions>& Actions : AssetTypeActions)
	{
		UClass* Supported = Actions->GetSupportedClass();
		if (!Class || !Supported || !Class->IsChildOf(Supported)) continue;
		if (!Best || Supported->IsChildOf(Best->GetSupportedClass())) Best = Actions;
	}
	return Best;
}

void IAssetTools::GetAssetTypeActionsList(TArray<TWeakPtr<IAssetTypeActions>>& OutAssetTypeActionsList) const
{
	for (const TSharedRef<IAssetTypeActions>& Actions : AssetTypeActions) OutAssetTypeActionsList.Add(Actions);
}
