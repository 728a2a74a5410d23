#include "ListInput.h"

#include "Framework/Application/SlateApplication.h"
#include "Layout/Children.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Text/STextBlock.h"

TSharedPtr<STableViewBase> SlateTest::FindList(const TSharedRef<SWidget>& Root)
{
	if (dynamic_cast<STableViewBase*>(&Root.Get())) return StaticCastSharedRef<STableViewBase>(Root);
	FChildren* Children = Root->GetChildren();
	for (int32 Index = 0; Index < Children->Num(); ++Index)
	{
		if (TSharedPtr<STableViewBase> Found = FindList(Children->GetChildAt(Index))) return Found;
	}
	return nullptr;
}

TArray<TSharedRef<SWidget>> SlateTest::ListRows(const STableViewBase& List)
{
	TArray<TSharedRef<SWidget>> Rows;
	for (int32 Index = 0; Index < List.GetNumGeneratedChildren(); ++Index)
	{
		Rows.Add(List.GetGeneratedRow(Index)->AsWidget());
	}
	return Rows;
}

bool SlateTest::OpenCombo(const TSharedRef<SComboButton>& Combo)
{
	if (!Combo->IsOpen() && !Click(Combo->GetButton())) return false;
	return Combo->IsOpen();
}

TSharedPtr<STableViewBase> SlateTest::ComboList(const SComboButton& Combo)
{
	const TSharedPtr<IMenu> Menu = Combo.GetMenu();
	return Menu ? FindList(Menu->GetContent().ToSharedRef()) : nullptr;
}

TArray<FString> SlateTest::ComboRowTexts(const SComboButton& Combo)
{
	TArray<FString> Texts;
	const TSharedPtr<STableViewBase> List = ComboList(Combo);
	if (!List) return Texts;
	for (const TSharedRef<SWidget>& Row : ListRows(*List))
	{
		for (const TSharedRef<SWidget>& Text : FindWidgetsOfType(Row, TEXT("STextBlock"))) Texts.Add(StaticCastSharedRef<STextBlock>(Text)->GetText().ToString());
	}
	return Texts;
}

int32 SlateTest::ComboRowShowing(const SComboButton& Combo, const FString& Text)
{
	const TSharedPtr<STableViewBase> List = ComboList(Combo);
	if (!List) return INDEX_NONE;
	return ListRows(*List).IndexOfByPredicate([&Text](const TSharedRef<SWidget>& Row) {
		const TArray<TSharedRef<SWidget>> Texts = FindWidgetsOfType(Row, TEXT("STextBlock"));
		return !Texts.IsEmpty() && StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString() == Text;
	});
}

FString SlateTest::ComboFaceText(const SComboButton& Combo)
{
	const TArray<TSharedRef<SWidget>> Texts = FindWidgetsOfType(Combo.GetButton(), TEXT("STextBlock"));
	return Texts.IsEmpty() ? FString() : StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString();
}

bool SlateTest::PickComboRow(const TSharedRef<SComboButton>& Combo, int32 RowIndex, EComboPick By)
{
	const TSharedPtr<STableViewBase> List = ComboList(*Combo);
	if (!List) return ReportMisaim(*Combo, TEXT("its menu is not open or holds no list"));
	if (RowIndex < 0 || RowIndex >= List->GetNumGeneratedChildren())
	{
		return ReportMisaim(*Combo, TEXT("its menu's list has no such row yet (run two frames after opening it)"));
	}
	if (By == EComboPick::Click) return Click(List->GetGeneratedRow(RowIndex)->AsWidget());

	FSlateApplication::Get().SetKeyboardFocus(List, EFocusCause::SetDirectly);
	int32 Selected = INDEX_NONE;
	for (int32 Index = 0; Index < List->GetNumGeneratedChildren(); ++Index)
	{
		if (List->GetGeneratedRow(Index)->IsItemSelected()) Selected = Index;
	}
	// Down with nothing selected takes the first row.
	const int32 Steps = Selected == INDEX_NONE ? RowIndex + 1 : FMath::Abs(RowIndex - Selected);
	const FKey Key = Selected == INDEX_NONE || RowIndex > Selected ? EKeys::Down : EKeys::Up;
	for (int32 Step = 0; Step < Steps && Combo->IsOpen(); ++Step)
	{
		PressKey(Key);
	}
	return true;
}
