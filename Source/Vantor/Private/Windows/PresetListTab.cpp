/*
 * Assembles the widgets that the preset windows share and passes their callbacks on to them. It
 * keeps no state: a window makes its list first, hands it to the tab, and then supplies cells as
 * the list asks for them. The last function reaches from there into the operator window.
 */
#include "Windows/PresetListTab.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTextField.h"
#include "Widgets/SQuillToggle.h"

TSharedRef<SDockTab> MakePresetTab(const FPresetTabButtonTexts& Texts, FSimpleDelegate OnCreate, FSimpleDelegate OnDelete, TAttribute<bool> CanDelete,
	const TSharedRef<Quill::ListView>& List)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab)
		[
			SNew(SScrollBox)
			+ SScrollBox::Slot().HAlign(HAlign_Fill).VAlign(VAlign_Top)
			[
				SNew(Quill::Section)
				+ Quill::Section::Slot()[SNew(Quill::Row)
					+ Quill::Row::FillSlot()[SNew(Quill::Button).Text(Texts.CreateText).ToolTip(Texts.CreateToolTip).OnClicked(OnCreate)]
					+ Quill::Row::FillSlot()[SNew(Quill::Button).Text(Texts.DeleteText).ToolTip(Texts.DeleteToolTip).IsEnabled(CanDelete).OnClicked(OnDelete)]]
				+ Quill::Section::Slot()[List]
			]
		];
}

// Multiple selection is what lets the delete button act on several entries at once. NumRows and
// MakeCell stay the window's, so the list itself knows nothing of presets.
TSharedRef<Quill::ListView> MakePresetList(std::initializer_list<const TCHAR*> Columns, TAttribute<int32> NumRows,
	Quill::ListView::FOnGenerateColumnWidget MakeCell)
{
	TArray<Quill::ListViewColumn> Named;
	for (const TCHAR* Column : Columns) Named.Add(Quill::ListViewColumn(Column));
	return SNew(Quill::ListView)
		.Columns(Named)
		.SelectionMode(ESelectionMode::Multi)
		.NumRows(NumRows)
		.OnGenerateColumnWidget(MakeCell);
}

// The state is read through IsEquipped and never stored here, so a toggle that the window ignores
// does not stick.
TSharedRef<SWidget> MakePresetEquipCell(TFunction<bool()> IsEquipped, TFunction<void(bool)> OnToggled, TAttribute<bool> IsEnabled)
{
	return SNew(Quill::Toggle)
		.ReserveLabelSpace(false)
		.IsEnabled(IsEnabled)
		.IsChecked_Lambda([IsEquipped]() { return IsEquipped(); })
		.OnToggled_Lambda([OnToggled](bool bChecked) { OnToggled(bChecked); });
}

TSharedRef<SWidget> MakePresetNameCell(TFunction<FString()> Name, TFunction<void(const FString&)> OnCommitted)
{
	return SNew(Quill::TextField)
		.Sanitize(false)
		.ReserveLabelSpace(false)
		.Text_Lambda([Name]() { return Name(); })
		.OnTextCommitted_Lambda([OnCommitted](const FString& Text) { OnCommitted(Text); });
}

TSharedRef<SWidget> MakeEmptyPresetCell() { return SNew(Quill::InfoLabel).ReserveLabelSpace(false); }

// The member pointer names the dropdown, as in &FVirtualCameraGUI::LensDropdown. The behaviour
// instance must exist when this is called; only the dropdown may be null, and then nothing
// happens.
void RefreshOperatorDropdown(TSharedPtr<Quill::Dropdown> FVirtualCameraGUI::*Dropdown)
{
	const TSharedPtr<Quill::Dropdown>& Shown = FVirtualCameraBehaviour::GetInstance()->OperatorWindow.*Dropdown;
	if (Shown) Shown->RefreshOptions();
}
