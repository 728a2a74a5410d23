// What the presets tabs (frame rates, lenses, sensors) build alike: the tab of a create and a
// delete button over the list of entries, the equip box and name field of each row, and the
// operator window's dropdown kept up with an equip.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SQuillListView.h"
#include "Windows/VirtualCameraGUI.h"

class SDockTab;
class SWidget;

struct FPresetTabButtonTexts
{
	const TCHAR* CreateText;
	const TCHAR* CreateToolTip;
	const TCHAR* DeleteText;
	const TCHAR* DeleteToolTip;
};

// A nomad tab: the two buttons sharing one row, create left, then the list.
TSharedRef<SDockTab> MakePresetTab(const FPresetTabButtonTexts& Texts, FSimpleDelegate OnCreate, FSimpleDelegate OnDelete, TAttribute<bool> CanDelete,
	const TSharedRef<Quill::ListView>& List);
// A list of those columns with multiple selection, its rows counted and built by the window.
TSharedRef<Quill::ListView> MakePresetList(std::initializer_list<const TCHAR*> Columns, TAttribute<int32> NumRows,
	Quill::ListView::FOnGenerateColumnWidget MakeCell);

// The row's plain check box, with no label space.
TSharedRef<SWidget> MakePresetEquipCell(TFunction<bool()> IsEquipped, TFunction<void(bool)> OnToggled, TAttribute<bool> IsEnabled = true);
// The row's name, any character allowed, with no label space.
TSharedRef<SWidget> MakePresetNameCell(TFunction<FString()> Name, TFunction<void(const FString&)> OnCommitted);
// The cell of a column the window does not know.
TSharedRef<SWidget> MakeEmptyPresetCell();

// The operator window's dropdown of the entries, when it exists, reads its options again.
void RefreshOperatorDropdown(TSharedPtr<Quill::Dropdown> FVirtualCameraGUI::*Dropdown);
