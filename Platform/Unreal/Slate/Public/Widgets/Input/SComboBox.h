// SComboBox<OptionType>: a combo button whose menu is a single-selection list of the options in
// OptionsSource (an array the owner keeps), each row made by OnGenerateWidget; the face is the
// owner's content. OnComboBoxOpening runs before each opening. A pick closes the menu and is
// reported through OnSelectionChanged only when it differs from the selected item; moving
// through the list with the keys only moves the list's selection, and a click on the open combo
// makes the item moved to the selection. The list does not see the owner's changes to the
// options by itself: RefreshOptions asks it to match them at its next tick.
#pragma once

#include "Framework/SlateDelegates.h"
#include "Styling/AppStyle.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Views/SListView.h"
#include "Widgets/Views/STableRow.h"

DECLARE_DELEGATE(FOnComboBoxOpening);

template <typename OptionType>
class SComboBox : public SComboButton
{
public:
	using ListTypeTraits = TListTypeTraits<OptionType>;
	using NullableOptionType = typename TListTypeTraits<OptionType>::NullableType;
	using SComboListType = SListView<OptionType>;
	using FOnGenerateWidget = typename TSlateDelegates<OptionType>::FOnGenerateWidget;
	using FOnSelectionChanged = typename TSlateDelegates<NullableOptionType>::FOnSelectionChanged;

	SLATE_BEGIN_ARGS(SComboBox)
		: _ComboBoxStyle(&FAppStyle::Get().GetWidgetStyle<FComboBoxStyle>(TEXT("ComboBox"))), _ButtonStyle(nullptr),
		  _ItemStyle(&FAppStyle::Get().GetWidgetStyle<FTableRowStyle>(TEXT("ComboBox.Row"))), _ContentPadding(_ComboBoxStyle->ContentPadding),
		  _OptionsSource(nullptr), _InitiallySelectedItem(ListTypeTraits::MakeNullPtr()), _MaxListHeight(450.0f), _HasDownArrow(true), _IsFocusable(true)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(const FComboBoxStyle*, ComboBoxStyle)
	// Unset: the combo box style's button style.
	SLATE_ARGUMENT(const FButtonStyle*, ButtonStyle)
	SLATE_ARGUMENT(const FTableRowStyle*, ItemStyle)
	SLATE_ATTRIBUTE(FMargin, ContentPadding)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ARGUMENT(const TArray<OptionType>*, OptionsSource)
	SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
	SLATE_EVENT(FOnGenerateWidget, OnGenerateWidget)
	SLATE_EVENT(FOnComboBoxOpening, OnComboBoxOpening)
	// Selected without a report.
	SLATE_ARGUMENT(NullableOptionType, InitiallySelectedItem)
	SLATE_ARGUMENT(float, MaxListHeight)
	SLATE_ARGUMENT(bool, HasDownArrow)
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		OnSelectionChanged = InArgs._OnSelectionChanged;
		OnGenerateWidget = InArgs._OnGenerateWidget;
		OnComboBoxOpening = InArgs._OnComboBoxOpening;
		ItemStyle = InArgs._ItemStyle;
		MenuRowPadding = InArgs._ComboBoxStyle->MenuRowPadding;

		SAssignNew(ComboListView, SComboListType)
			.ListItemsSource(InArgs._OptionsSource)
			.OnGenerateRow(this, &SComboBox::GenerateMenuItemRow)
			.OnSelectionChanged(this, &SComboBox::OnSelectionChanged_Internal)
			.SelectionMode(ESelectionMode::Single);
		const TSharedRef<SWidget> MenuContent = SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight().MaxHeight(InArgs._MaxListHeight)[ComboListView.ToSharedRef()];

		SComboButton::FArguments ComboArguments;
		ComboArguments.ComboButtonStyle(&InArgs._ComboBoxStyle->ComboButtonStyle)
			.ButtonStyle(InArgs._ButtonStyle)
			.ContentPadding(InArgs._ContentPadding)
			.HasDownArrow(InArgs._HasDownArrow)
			.IsFocusable(InArgs._IsFocusable)
			.ButtonContent()[InArgs._Content.Widget]
			.MenuContent()[MenuContent];
		if (InArgs._ForegroundColor.IsSet()) ComboArguments.ForegroundColor(InArgs._ForegroundColor);
		SComboButton::Construct(ComboArguments);
		SetMenuContentWidgetToFocus(ComboListView);

		SelectedItem = InArgs._InitiallySelectedItem;
		if (ListTypeTraits::IsPtrValid(SelectedItem)) ComboListView->SetItemSelection(ListTypeTraits::NullableItemTypeConvertToItemType(SelectedItem), true);
	}

	// Selects the item as a pick of that kind would; a null item keeps the selection.
	void SetSelectedItem(NullableOptionType InSelectedItem, ESelectInfo::Type InSelectInfo = ESelectInfo::Direct)
	{
		if (ListTypeTraits::IsPtrValid(InSelectedItem)) ComboListView->SetSelection(ListTypeTraits::NullableItemTypeConvertToItemType(InSelectedItem), InSelectInfo);
		else if (ListTypeTraits::IsPtrValid(SelectedItem)) ComboListView->SetSelection(ListTypeTraits::NullableItemTypeConvertToItemType(SelectedItem), InSelectInfo);
	}
	NullableOptionType GetSelectedItem() { return SelectedItem; }
	// Reports a null item when something was selected.
	void ClearSelection() { ComboListView->ClearSelection(); }
	void RefreshOptions() { ComboListView->RequestListRefresh(); }

protected:
	FReply OnButtonClicked() override
	{
		if (IsOpen())
		{
			// Closing makes the item the keys moved to the selection.
			const TArray<OptionType> Selected = ComboListView->GetSelectedItems();
			if (!Selected.IsEmpty()) OnSelectionChanged_Internal(Selected[0], ESelectInfo::Direct);
			// That closed it: the click must not open it again.
			if (!IsOpen()) return FReply::Handled();
		}
		else
		{
			OnComboBoxOpening.ExecuteIfBound();
		}
		return SComboButton::OnButtonClicked();
	}

private:
	TSharedRef<ITableRow> GenerateMenuItemRow(OptionType InItem, const TSharedRef<STableViewBase>& OwnerTable)
	{
		const TSharedRef<SWidget> Content = OnGenerateWidget.IsBound() ? OnGenerateWidget.Execute(InItem) : SNullWidget::NullWidget;
		return SNew(STableRow<OptionType>, OwnerTable).Style(ItemStyle).Padding(MenuRowPadding)[Content];
	}

	void OnSelectionChanged_Internal(NullableOptionType ProposedSelection, ESelectInfo::Type SelectInfo)
	{
		if (SelectInfo == ESelectInfo::OnNavigation) return;
		if (TListTypeTraits<NullableOptionType>::Identity(ProposedSelection) != TListTypeTraits<NullableOptionType>::Identity(SelectedItem))
		{
			SelectedItem = ProposedSelection;
			OnSelectionChanged.ExecuteIfBound(ProposedSelection, SelectInfo);
		}
		SetIsOpen(false);
	}

	FOnSelectionChanged OnSelectionChanged;
	FOnGenerateWidget OnGenerateWidget;
	FOnComboBoxOpening OnComboBoxOpening;
	const FTableRowStyle* ItemStyle = nullptr;
	FMargin MenuRowPadding;
	TSharedPtr<SComboListType> ComboListView;
	NullableOptionType SelectedItem = ListTypeTraits::MakeNullPtr();
};
