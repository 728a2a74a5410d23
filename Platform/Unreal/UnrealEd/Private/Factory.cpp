#include "Factories/Factory.h"

#include "AssetTypeCategories.h"
#include "UObject/UObjectGlobals.h"

UObject* UFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject*, FFeedbackContext*)
{
	return NewObject<UObject>(InParent, InClass, InName, Flags);
}

bool UFactory::ShouldShowInNewMenu() const
{
	return bCreateNew;
}

uint32 UFactory::GetMenuCategories() const
{
	return EAssetTypeCategories::Misc;
}
