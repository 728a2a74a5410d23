// IAssetTypeActions: what the content browser shows and offers for the assets of one class.
#pragma once

#include "AssetTypeCategories.h"
#include "CoreMinimal.h"

class UClass;
class UObject;

class IAssetTypeActions
{
public:
	virtual ~IAssetTypeActions() = default;
	virtual FText GetName() const = 0;
	virtual UClass* GetSupportedClass() const = 0;
	virtual FColor GetTypeColor() const = 0;
	virtual uint32 GetCategories() = 0;
	virtual bool HasActions(const TArray<UObject*>& InObjects) const = 0;
};
