// Lists and combos as a user works them: open a combo, pick one of its menu's rows by clicking
// it or with the keys, and read a list's rows.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Views/STableViewBase.h"

namespace SlateTest
{
	// The list below and including Root, in tree order of what is laid out; null when none.
	TSharedPtr<STableViewBase> FindList(const TSharedRef<SWidget>& Root);
	// The rows the list generated, top to bottom.
	TArray<TSharedRef<SWidget>> ListRows(const STableViewBase& List);

	// Clicks the combo's button when its menu is closed; true when the menu is open after.
	bool OpenCombo(const TSharedRef<SComboButton>& Combo);
	// The list in the combo's open menu; null while it is closed or has none.
	TSharedPtr<STableViewBase> ComboList(const SComboButton& Combo);
	// The texts the rows of the open menu's list show, row by row, each row's texts in tree
	// order; empty while the menu is closed.
	TArray<FString> ComboRowTexts(const SComboButton& Combo);
	// The first text the combo's button shows; empty when it shows none.
	FString ComboFaceText(const SComboButton& Combo);
	// The index of the open menu's first row whose first text is Text; INDEX_NONE when none is.
	int32 ComboRowShowing(const SComboButton& Combo, const FString& Text);

	enum class EComboPick : uint8 { Click, Keys };
	// Picks the row at that index of the open menu's list (counted among its generated rows):
	// clicks it, or presses Down or Up in the focused list until it is the selection. The menu
	// must have been open for two frames: its list makes its rows in the first, and its window
	// takes their size in the second.
	bool PickComboRow(const TSharedRef<SComboButton>& Combo, int32 RowIndex, EComboPick By);
}
