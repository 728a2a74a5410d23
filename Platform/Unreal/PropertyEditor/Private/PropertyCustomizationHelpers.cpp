#include "PropertyCustomizationHelpers.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Editor.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "Modules/ModuleManager.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// "ClassThumbnail." and the name of the class or its nearest base that a registered style set
	// has a brush for.
	const FSlateBrush* FindClassThumbnail(const UClass* Class)
	{
		const FSlateBrush* Found = nullptr;
		for (; Class && !Found; Class = Class->GetSuperClass())
		{
			const FName Name(*(TEXT("ClassThumbnail.") + Class->GetName()));
			FSlateStyleRegistry::IterateAllStyles([&Found, &Name](const ISlateStyle& Style) {
				Found = Style.GetOptionalBrush(Name, nullptr, nullptr);
				return Found == nullptr;
			});
		}
		return Found;
	}

	// A borderless button that shows only its icon, in the foreground colour.
	TSharedRef<SWidget> MakeIconButton(const TCHAR* Icon, const TCHAR* ToolTip)
	{
		return SNew(SButton)
			.ButtonStyle(&FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("SimpleButton")))
			.ContentPadding(FMargin(2.0f, 0.0f))
			.ToolTipText(FText::FromString(ToolTip))
			[
				SNew(SImage).Image(FAppStyle::GetBrush(Icon)).ColorAndOpacity(FSlateColor::UseForeground())
			];
	}
}

void SObjectPropertyEntryBox::Construct(const FArguments& InArgs)
{
	AllowedClass = InArgs._AllowedClass ? InArgs._AllowedClass : UObject::StaticClass();
	ObjectPath = InArgs._ObjectPath;
	OnObjectChanged = InArgs._OnObjectChanged;
	OnShouldFilterAsset = InArgs._OnShouldFilterAsset;
	bAllowClear = InArgs._AllowClear;

	const TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox);
	// An actor has no thumbnail.
	if (!InArgs._DisplayCompactSize && !IsActorPicker())
	{
		// The generic thumbnail: a recessed square with the class thumbnail a style set gives the
		// asset's class, else naming the asset's type; empty for none.
		Row->AddSlot().AutoWidth().Padding(0.0f, 0.0f, 4.0f, 0.0f)
		[
			SNew(SBox).WidthOverride(ThumbnailSize).HeightOverride(ThumbnailSize)
			[
				SNew(SBorder)
				.BorderImage(FAppStyle::GetBrush(TEXT("AssetThumbnail.AssetBackground")))
				.Padding(0.0f)
				[
					SNew(SOverlay)
					+ SOverlay::Slot()[SNew(SImage).Image_Lambda([this] { return FindClassThumbnail(GetShownAssetClass()); })]
					+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center)
					[
						SNew(STextBlock)
						.Text(this, &SObjectPropertyEntryBox::GetShownAssetType)
						.Font(FAppStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
						.AutoWrapText(true)
						.Justification(ETextJustify::Center)
					]
				]
			]
		];
	}
	Row->AddSlot().FillWidth(1.0f).VAlign(VAlign_Center)
	[
		SAssignNew(AssetComboButton, SComboButton)
		.OnGetMenuContent(this, &SObjectPropertyEntryBox::MakeAssetMenu)
		// A long asset name is cut at the button's edge instead of running under its arrow.
		.ButtonContent()[SNew(STextBlock).Text(this, &SObjectPropertyEntryBox::GetShownAssetName).Clipping(EWidgetClipping::OnDemand)]
	];
	// Both act on the content browser's selection, which the stand-in has none of.
	if (InArgs._DisplayUseSelected)
	{
		Row->AddSlot().AutoWidth().VAlign(VAlign_Center)[MakeIconButton(TEXT("Icons.CircleArrowLeft"), TEXT("Use Selected Asset from Content Browser"))];
	}
	if (InArgs._DisplayBrowse)
	{
		Row->AddSlot().AutoWidth().VAlign(VAlign_Center)[MakeIconButton(TEXT("Icons.BrowseContent"), TEXT("Browse to Asset in Content Browser"))];
	}
	ChildSlot[Row];
}

bool SObjectPropertyEntryBox::IsActorPicker() const { return AllowedClass->IsChildOf(AActor::StaticClass()); }

TArray<TPair<FAssetData, FText>> SObjectPropertyEntryBox::GetOffered() const
{
	TArray<TPair<FAssetData, FText>> Offered;
	auto Offer = [this, &Offered](const FAssetData& Asset, const FText& Shown) {
		if (!OnShouldFilterAsset.IsBound() || !OnShouldFilterAsset.Execute(Asset)) Offered.Emplace(Asset, Shown);
	};
	if (IsActorPicker())
	{
		UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
		for (TActorIterator<AActor> It(World, AllowedClass); World && It; ++It)
		{
			Offer(FAssetData(*It), FText::FromString(It->GetActorLabel()));
		}
		return Offered;
	}
	TArray<FAssetData> Assets;
	FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get().GetAssetsByClass(AllowedClass->GetClassPathName(), Assets, true);
	for (const FAssetData& Asset : Assets) Offer(Asset, FText::FromName(Asset.AssetName));
	return Offered;
}

TSharedRef<SWidget> SObjectPropertyEntryBox::MakeAssetMenu()
{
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
	for (const TPair<FAssetData, FText>& Entry : GetOffered())
	{
		Menu->AddSlot().AutoHeight()
		[
			SNew(SButton)
			.Text(Entry.Value)
			.ToolTipText(FText::FromString(Entry.Key.GetObjectPathString()))
			.OnClicked(this, &SObjectPropertyEntryBox::HandleAssetChosen, Entry.Key)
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

const UClass* SObjectPropertyEntryBox::GetShownAssetClass() const
{
	const FString Path = ObjectPath.Get();
	const UObject* Asset = Path.IsEmpty() ? nullptr : FindObject<UObject>(nullptr, *Path);
	return Asset ? Asset->GetClass() : nullptr;
}

FText SObjectPropertyEntryBox::GetShownAssetType() const
{
	const UClass* Class = GetShownAssetClass();
	return Class && !FindClassThumbnail(Class) ? FText::FromString(FName::NameToDisplayString(Class->GetName(), false)) : FText::GetEmpty();
}

FText SObjectPropertyEntryBox::GetShownAssetName() const
{
	const FString Path = ObjectPath.Get();
	if (Path.IsEmpty()) return FText::FromString(TEXT("None"));
	if (IsActorPicker())
	{
		const AActor* Actor = FindObject<AActor>(nullptr, *Path);
		if (Actor) return FText::FromString(Actor->GetActorLabel());
	}
	FString Package;
	FString AssetName;
	return FText::FromString(Path.Split(TEXT("."), &Package, &AssetName, ESearchCase::CaseSensitive, ESearchDir::FromEnd) ? AssetName : Path);
}
