// SObjectPropertyEntryBox: the editor's asset entry box. A combo shows the asset at ObjectPath
// ("None" when empty); its drop-down offers the asset registry's assets of the allowed class
// and its subclasses, with a clear entry first, and reports the one chosen through
// OnObjectChanged (the empty asset data for the clear entry). Without compact size a thumbnail
// goes before the combo; the use-selected and browse buttons follow it unless turned off.
#pragma once

#include "AssetRegistry/AssetData.h"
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
	FReply HandleAssetChosen(FAssetData Asset);
	FText GetShownAssetName() const;

	UClass* AllowedClass = nullptr;
	TAttribute<FString> ObjectPath;
	FOnSetObject OnObjectChanged;
	bool bAllowClear = true;
	TSharedPtr<SComboButton> AssetComboButton;
};
