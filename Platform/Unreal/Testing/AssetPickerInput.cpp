#include "AssetPickerInput.h"

#include "Framework/Application/SlateApplication.h"
#include "ListInput.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// The drop-down's entries once it has shown; empty when it would not open.
	TArray<TSharedRef<SWidget>> OpenAssetMenuEntries(const TSharedRef<SObjectPropertyEntryBox>& Box)
	{
		const TSharedRef<SComboButton> Combo = Box->GetAssetComboButton();
		if (!SlateTest::OpenCombo(Combo)) return {};
		for (int32 Frame = 0; Frame < 2; ++Frame) FSlateApplication::Get().Tick(1.0f / 60.0f);
		const TSharedPtr<IMenu> Menu = Combo->GetMenu();
		return Menu ? SlateTest::FindWidgetsOfType(Menu->GetContent().ToSharedRef(), TEXT("SButton")) : TArray<TSharedRef<SWidget>>();
	}

	bool IsAssetMenuClearEntry(const TSharedRef<SWidget>& Entry)
	{
		const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Entry, TEXT("STextBlock"));
		return Entry->GetToolTipText().IsEmpty() && Texts.Num() == 1 && StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString() == TEXT("Clear");
	}
}

TArray<FString> SlateTest::OfferedAssets(const TSharedRef<SObjectPropertyEntryBox>& Box)
{
	TArray<FString> Paths;
	for (const TSharedRef<SWidget>& Entry : OpenAssetMenuEntries(Box))
	{
		if (!IsAssetMenuClearEntry(Entry)) Paths.Add(Entry->GetToolTipText().ToString());
	}
	return Paths;
}

bool SlateTest::PickAsset(const TSharedRef<SObjectPropertyEntryBox>& Box, const FString& ObjectPath)
{
	for (const TSharedRef<SWidget>& Entry : OpenAssetMenuEntries(Box))
	{
		if (!IsAssetMenuClearEntry(Entry) && Entry->GetToolTipText().ToString().Equals(ObjectPath, ESearchCase::CaseSensitive)) return Click(Entry);
	}
	return false;
}

bool SlateTest::ClearAsset(const TSharedRef<SObjectPropertyEntryBox>& Box)
{
	for (const TSharedRef<SWidget>& Entry : OpenAssetMenuEntries(Box))
	{
		if (IsAssetMenuClearEntry(Entry)) return Click(Entry);
	}
	return false;
}
