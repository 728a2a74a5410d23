// SObjectPropertyEntryBox: the editor's asset entry box. A combo shows the asset at ObjectPath
// ("None" when empty); its drop-down offers the asset registry's assets of the allowed class
// and its subclasses, with a clear entry first, and reports the one chosen through
// OnObjectChanged (the empty asset data for the clear entry). For an actor class it is the
// actor picker: it offers the editor world's actors of the class, by label, and shows the
// picked actor's label. OnShouldFilterAsset leaves out what it returns true for. Without
// compact size a thumbnail naming the asset's type goes before the combo of an asset; the
// use-selected and browse buttons follow it unless turned off.
#pragma once

#include "AssetRegistry/AssetData.h"
#include "ContentBrowserDelegates.h"
#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SComboButton;

DECLARE_DELEGATE_OneParam(FOnSetObject, const FAssetData&);

class PROPERTYEDITOR_API SObjectPropertyEntryBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SObjectPropertyEntryBox)
		: _AllowedClass(UObject::StaticClass()), _AllowClear(true), _DisplayUseSelected(true), _DisplayBrowse(true), _DisplayCompactSize(false)
	{
	}
	SLATE_ARGUMENT(UClass*, AllowedClass)
	SLATE_ATTRIBUTE(FString, ObjectPath)
	SLATE_EVENT(FOnSetObject, OnObjectChanged)
	SLATE_EVENT(FOnShouldFilterAsset, OnShouldFilterAsset)
	SLATE_ARGUMENT(bool, AllowClear)
	SLATE_ARGUMENT(bool, DisplayUseSelected)
	SLATE_ARGUMENT(bool, DisplayBrowse)
	SLATE_ARGUMENT(bool, DisplayCompactSize)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// The combo whose drop-down offers the assets.
	TSharedRef<SComboButton> GetAssetComboButton() const { return AssetComboButton.ToSharedRef(); }

	// The thumbnail's side without compact size.
	static constexpr float ThumbnailSize = 64.0f;

private:
	TSharedRef<SWidget> MakeAssetMenu();
	// What the drop-down offers, with the text each entry shows.
	TArray<TPair<FAssetData, FText>> GetOffered() const;
	bool IsActorPicker() const;
	FReply HandleAssetChosen(FAssetData Asset);
	FText GetShownAssetName() const;
	// The shown asset's class; null for none.
	const UClass* GetShownAssetClass() const;
	// The asset's type as its generic thumbnail names it; empty for none or with a class thumbnail.
	FText GetShownAssetType() const;

	UClass* AllowedClass = nullptr;
	TAttribute<FString> ObjectPath;
	FOnSetObject OnObjectChanged;
	FOnShouldFilterAsset OnShouldFilterAsset;
	bool bAllowClear = true;
	TSharedPtr<SComboButton> AssetComboButton;
};
