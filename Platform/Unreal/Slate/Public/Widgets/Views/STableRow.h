// STableRow<ItemType>: a row of a list, a border in the "TableView.Row" style. Its brush comes
// from the style by its state: selected in a focused list, selected otherwise, or the even or odd
// row background, each with its hovered form; the border's background colour tints it. A left
// press selects through the owner list and focuses it; a double click goes to the list's
// double-click event. SMultiColumnTableRow<ItemType> holds a cell per header column, made once
// per column by GenerateWidgetForColumn: at construction, and later only for a column added.
#pragma once

#include "Styling/AppStyle.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/SHeaderRow.h"
#include "Widgets/Views/SListView.h"

template <typename ItemType>
class STableRow : public ITableRow, public SBorder
{
public:
	SLATE_BEGIN_ARGS(STableRow)
		: _Style(&FAppStyle::Get().GetWidgetStyle<FTableRowStyle>(TEXT("TableView.Row"))), _Padding(FMargin(0.0f)), _ShowSelection(true)
	{
	}
	SLATE_ARGUMENT(const FTableRowStyle*, Style)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ARGUMENT(bool, ShowSelection)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
	{
		ConstructInternal(InArgs, InOwnerTableView);
		ConstructChildren(InOwnerTableView->TableViewMode, InArgs._Padding, InArgs._Content.Widget);
	}

	// What every row does first: its style, its owner and its border.
	void ConstructInternal(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
	{
		Style = InArgs._Style ? InArgs._Style : &FAppStyle::Get().GetWidgetStyle<FTableRowStyle>(TEXT("TableView.Row"));
		bShowSelection = InArgs._ShowSelection;
		OwnerTablePtr = StaticCastSharedRef<SListView<ItemType>>(InOwnerTableView);
		SBorder::Construct(SBorder::FArguments().BorderImage(this, &STableRow::GetBorder));
	}

	// The row's content, inside the padding.
	virtual void ConstructChildren(ETableViewMode::Type, const TAttribute<FMargin>& InPadding, const TSharedRef<SWidget>& InContent)
	{
		SetPadding(InPadding);
		SetContent(InContent);
	}

	bool IsSelected() const
	{
		const TSharedPtr<SListView<ItemType>> Owner = OwnerTablePtr.Pin();
		const ItemType* Item = Owner ? Owner->Private_ItemFromWidget(this) : nullptr;
		return Item && Owner->Private_IsItemSelected(*Item);
	}

	TSharedRef<SWidget> AsWidget() override { return AsShared(); }
	TSharedPtr<SWidget> GetContent() override { return SBorder::GetContent(); }
	void SetIndexInList(int32 InIndexInList) override { IndexInList = InIndexInList; }
	int32 GetIndexInList() override { return IndexInList; }
	bool IsItemSelected() const override { return IsSelected(); }

	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		const TSharedPtr<SListView<ItemType>> Owner = OwnerTablePtr.Pin();
		const ItemType* Item = Owner ? Owner->Private_ItemFromWidget(this) : nullptr;
		if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !Item)
		{
			return SBorder::OnMouseButtonDown(MyGeometry, MouseEvent);
		}
		// The click handler may rebuild the list, dropping this row: keep it until the end.
		const TSharedRef<SWidget> KeepAlive = AsShared();
		const TSharedRef<SWidget> OwnerWidget = Owner.ToSharedRef();
		const ItemType Clicked = *Item;
		Owner->Private_OnItemClicked(Clicked, MouseEvent);
		FReply Reply = FReply::Handled();
		if (OwnerWidget->SupportsKeyboardFocus()) Reply.SetUserFocus(OwnerWidget, EFocusCause::Mouse);
		return Reply;
	}

	FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		const TSharedPtr<SListView<ItemType>> Owner = OwnerTablePtr.Pin();
		const ItemType* Item = Owner ? Owner->Private_ItemFromWidget(this) : nullptr;
		if (MouseEvent.GetEffectingButton() == EKeys::LeftMouseButton && Item)
		{
			const TSharedRef<SWidget> KeepAlive = AsShared();
			const ItemType Clicked = *Item;
			if (Owner->Private_OnItemDoubleClicked(Clicked)) return FReply::Handled();
		}
		return SBorder::OnMouseButtonDoubleClick(MyGeometry, MouseEvent);
	}

protected:
	const FSlateBrush* GetBorder() const
	{
		const bool bHovered = IsHovered();
		if (bShowSelection && IsSelected())
		{
			const TSharedPtr<SListView<ItemType>> Owner = OwnerTablePtr.Pin();
			const bool bOwnerFocused = Owner && Owner->HasKeyboardFocus();
			if (bOwnerFocused) return bHovered ? &Style->ActiveHoveredBrush : &Style->ActiveBrush;
			return bHovered ? &Style->InactiveHoveredBrush : &Style->InactiveBrush;
		}
		if (IndexInList % 2 == 0) return bHovered ? &Style->EvenRowBackgroundHoveredBrush : &Style->EvenRowBackgroundBrush;
		return bHovered ? &Style->OddRowBackgroundHoveredBrush : &Style->OddRowBackgroundBrush;
	}

	TWeakPtr<SListView<ItemType>> OwnerTablePtr;
	const FTableRowStyle* Style = nullptr;

private:
	bool bShowSelection = true;
	int32 IndexInList = 0;
};

template <typename ItemType>
class SMultiColumnTableRow : public STableRow<ItemType>
{
public:
	using FSuperRowType = STableRow<ItemType>;
	using FTableRowArgs = typename STableRow<ItemType>::FArguments;

	~SMultiColumnTableRow() override
	{
		if (const TSharedPtr<SHeaderRow> Header = SubscribedHeader.Pin()) Header->OnColumnsChanged().Remove(ColumnsChangedHandle);
	}

	void Construct(const FTableRowArgs& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
	{
		FSuperRowType::Construct(FTableRowArgs().Style(InArgs._Style).Padding(InArgs._Padding).ShowSelection(InArgs._ShowSelection), InOwnerTableView);
	}

	// The cell of a column: made once per column.
	virtual TSharedRef<SWidget> GenerateWidgetForColumn(const FName& InColumnName) = 0;

	void ConstructChildren(ETableViewMode::Type, const TAttribute<FMargin>& InPadding, const TSharedRef<SWidget>&) override
	{
		this->SetPadding(InPadding);
		this->SetContent(SAssignNew(Box, SHorizontalBox));
		const TSharedPtr<SListView<ItemType>> Owner = this->OwnerTablePtr.Pin();
		const TSharedPtr<SHeaderRow> Header = Owner ? Owner->GetHeaderRow() : nullptr;
		if (!Header) return;
		SubscribedHeader = Header;
		ColumnsChangedHandle = Header->OnColumnsChanged().AddSP(this, &SMultiColumnTableRow::GenerateColumns);
		GenerateColumns(Header.ToSharedRef());
	}


private:
	void GenerateColumns(const TSharedRef<SHeaderRow>& InColumnHeaders)
	{
		Box->ClearChildren();
		TMap<FName, TSharedRef<SWidget>> Kept;
		for (const SHeaderRow::FColumn& Column : InColumnHeaders->GetColumns())
		{
			const TSharedRef<SWidget>* Existing = ColumnIdToSlotContents.Find(Column.ColumnId);
			const TSharedRef<SWidget> Cell = Existing ? *Existing : GenerateWidgetForColumn(Column.ColumnId);
			Kept.Add(Column.ColumnId, Cell);
			SHeaderRow::AddCellSlot(*Box, Column, Cell);
		}
		ColumnIdToSlotContents = MoveTemp(Kept);
	}

	TSharedPtr<SHorizontalBox> Box;
	TMap<FName, TSharedRef<SWidget>> ColumnIdToSlotContents;
	TWeakPtr<SHeaderRow> SubscribedHeader;
	FDelegateHandle ColumnsChangedHandle;
};
