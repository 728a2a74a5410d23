#include "PropertyCustomizationHelpers.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Modules/ModuleManager.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

void SObjectPropertyEntryBox::Construct(const FArguments& InArgs)
{
	AllowedClass = InArgs._AllowedClass ? InArgs._AllowedClass : UObject::StaticClass();
	ObjectPath = InArgs._ObjectPath;
	OnObjectChanged = InArgs._OnObjectChanged;
	bAllowClear = InArgs._AllowClear;

	const TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox);
	if (!InArgs._DisplayCompactSize)
	{
		Row->AddSlot().AutoWidth().Padding(0.0f, 0.0f, 4.0f, 0.0f)[SNew(SBox).WidthOverride(ThumbnailSize).HeightOverride(ThumbnailSize)];
	}
	Row->AddSlot().FillWidth(1.0f).VAlign(VAlign_Center)
	[
		SAssignNew(AssetComboButton, SComboButton)
		.OnGetMenuContent(this, &SObjectPropertyEntryBox::MakeAssetMenu)
		.ButtonContent()[SNew(STextBlock).Text(this, &SObjectPropertyEntryBox::GetShownAssetName)]
	];
	// Both act on the content browser's selection, which the stand-in has none of.
	if (InArgs._DisplayUseSelected)
	{
		Row->AddSlot().AutoWidth().VAlign(VAlign_Center)[SNew(SButton).ToolTipText(FText::FromString(TEXT("Use Selected Asset from Content Browser")))];
	}
	if (InArgs._DisplayBrowse)
	{
		Row->AddSlot().AutoWidth().VAlign(VAlign_Center)[SNew(SButton).ToolTipText(FText::FromString(TEXT("Browse to Asset in Content Browser")))];
	}
	ChildSlot[Row];
}

TSharedRef<SWidget> SObjectPropertyEntryBox::MakeAssetMenu()
{
	TArray<FAssetData> Offered;
	FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get().GetAssetsByClass(AllowedClass->GetClassPathName(), Offered, true);

	const TSharedRef<SVerticalBox> Menu = SNew(SVerticalBox);
	if (bAllowClear)
	{
		Menu->AddSlot().AutoHeight()
		[
			SNew(SButton)
			.Text(FText::FromString(TEXT("Clear")))
			.OnClicked(this, &SObjectPropertyEntryBox::HandleAssetChosen, FAssetData())
		];
	}
	for (const FAssetData& Asset : Offered)
	{
		Menu->AddSlot().AutoHeight()
		[
			SNew(SButton)
			.Text(FText::FromName(Asset.AssetName))
			.ToolTipText(FText::FromString(Asset.GetObjectPathString()))
			.OnClicked(this, &SObjectPropertyEntryBox::HandleAssetChosen, Asset)
		];
	}
	return Menu;
}

FReply SObjectPropertyEntryBox::HandleAssetChosen(FAssetData Asset)
{
	AssetComboButton->SetIsOpen(false);
	OnObjectChanged.ExecuteIfBound(Asset);
	return FReply::Handled();
}

FText SObjectPropertyEntryBox::GetShownAssetName() const
{
	const FString Path = ObjectPath.Get();
	if (Path.IsEmpty()) return FText::FromString(TEXT("None"));
	FString Package;
	FString AssetName;
	return FText::FromString(Path.Split(TEXT("."), &Package, &AssetName, ESearchCase::CaseSensitive, ESearchDir::FromEnd) ? AssetName : Path);
}
