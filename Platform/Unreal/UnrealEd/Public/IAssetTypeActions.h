// IAssetTypeActions: what the content browser shows and offers for the assets of one class.
#pragma once

#include "AssetTypeCategories.h"
#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class IToolkitHost;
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
	// Opens the editors of the objects, inside the level editor when a host is given.
	virtual void OpenAssetEditor(const TArray<UObject*>& InObjects, TSharedPtr<IToolkitHost> EditWithinLevelEditor = TSharedPtr<IToolkitHost>()) = 0;
	// Whether the assets come from a source file that can be imported again.
	virtual bool IsImportedAsset() const = 0;
};
