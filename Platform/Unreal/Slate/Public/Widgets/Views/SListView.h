// SListView<ItemType>: a list of rows over an item array it does not own, items compared by
// identity. Rows come from OnGenerateRow at the list's tick (see STableViewBase). The selection
// is a set of items in the order they were selected; OnSelectionChanged reports the first of them,
// or none, with what changed it:
// - a row click (OnMouseClick): nothing in None; in Single, the row alone unless it is already
//   the selection; in SingleToggle, the row or, when it was selected, nothing; in Multi, the row
//   alone, Ctrl toggling it, Shift adding the range from the last row clicked;
// - Up or Down in the focused list (OnNavigation), Down with nothing selected taking the first;
// - SetSelection (Direct) at once, for any item, in the source or not;
// - ClearSelection (Direct), only when something was selected and the mode is not None;
// - a refresh that finds selected items gone from the source drops them and reports once (Direct).
#pragma once

#include "Styling/AppStyle.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Views/SHeaderRow.h"
#include "Widgets/Views/STableViewBase.h"
#include "Widgets/Views/TableViewTypeTraits.h"

template <typename ItemType>
class SListView : public STableViewBase
{
public:
	using NullableItemType = typename TListTypeTraits<ItemType>::NullableType;
	DECLARE_DELEGATE_RetVal_TwoParams(TSharedRef<ITableRow>, FOnGenerateRow, ItemType, const TSharedRef<STableViewBase>&);
	DECLARE_DELEGATE_TwoParams(FOnSelectionChanged, NullableItemType, ESelectInfo::Type);
	DECLARE_DELEGATE_OneParam(FOnMouseButtonDoubleClick, ItemType);

	SLATE_BEGIN_ARGS(SListView)
		: _ListItemsSource(nullptr), _ItemHeight(16.0f), _SelectionMode(ESelectionMode::Multi), _ClearSelectionOnClick(true), _IsFocusable(true),
		  _ListViewStyle(&FAppStyle::Get().GetWidgetStyle<FTableViewStyle>(TEXT("ListView")))
	{
	}
	SLATE_ARGUMENT(const TArray<ItemType>*, ListItemsSource)
	// The height the list gives each item until it has measured a row.
	SLATE_ATTRIBUTE(float, ItemHeight)
	SLATE_EVENT(FOnGenerateRow, OnGenerateRow)
	SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
	SLATE_EVENT(FOnMouseButtonDoubleClick, OnMouseButtonDoubleClick)
	SLATE_ATTRIBUTE(ESelectionMode::Type, SelectionMode)
	SLATE_ARGUMENT(bool, ClearSelectionOnClick)
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_ARGUMENT(TSharedPtr<SHeaderRow>, HeaderRow)
	SLATE_ARGUMENT(const FTableViewStyle*, ListViewStyle)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		ItemsSource = InArgs._ListItemsSource;
		OnGenerateRow = InArgs._OnGenerateRow;
		OnSelectionChanged = InArgs._OnSelectionChanged;
		OnDoubleClick = InArgs._OnMouseButtonDoubleClick;
		SelectionMode = InArgs._SelectionMode;
		ItemHeight = InArgs._ItemHeight;
		ConstructBase(InArgs._HeaderRow, InArgs._ListViewStyle, InArgs._ClearSelectionOnClick, InArgs._IsFocusable);
	}

	int32 GetNumItemsBeingObserved() const override { return ItemsSource ? ItemsSource->Num() : 0; }

	void SetSelection(ItemType SoleSelectedItem, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		SelectedItems.Reset();
		SelectedItems.Add(SoleSelectedItem);
		RangeSelectionStart = TListTypeTraits<ItemType>::ToNullable(SoleSelectedItem);
		SignalSelectionChanged(SelectInfo);
	}
	void SetItemSelection(ItemType TheItem, bool bSelected, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		if (GetSelectionMode() == ESelectionMode::None) return;
		const int32 Index = IndexOfSelected(TheItem);
		if (bSelected == (Index != INDEX_NONE)) return;
		if (bSelected)
			SelectedItems.Add(TheItem);
		else
			SelectedItems.RemoveAt(Index);
		SignalSelectionChanged(SelectInfo);
	}
	void ClearSelection()
	{
		if (GetSelectionMode() == ESelectionMode::None || SelectedItems.IsEmpty()) return;
		SelectedItems.Reset();
		SignalSelectionChanged(ESelectInfo::Direct);
	}
	bool IsItemSelected(const ItemType& InItem) const { return IndexOfSelected(InItem) != INDEX_NONE; }
	TArray<ItemType> GetSelectedItems() const { return SelectedItems; }
	int32 GetNumItemsSelected() const { return SelectedItems.Num(); }

	// Scrolls, at once, so the item is the first shown when it is above or below the shown rows.
	void RequestScrollIntoView(const ItemType& InItem)
	{
		const int32 Index = IndexOfSource(InItem);
		if (Index == INDEX_NONE) return;
		const FShownRange Range = ComputeShownRange(GetNumItemsBeingObserved());
		if (Index < Range.First) SetScrollOffset(float(Index));
		else if (Index >= Range.First + Range.Count) SetScrollOffset(float(Index - FMath::Max(1, Range.Count) + 1));
	}

	// Asked by the rows: the item a row shows, or null when it is not this list's row.
	const ItemType* Private_ItemFromWidget(const ITableRow* Row) const { return WidgetToItem.Find(Row); }
	bool Private_IsItemSelected(const ItemType& InItem) const { return IsItemSelected(InItem); }
	// A left press on a row: selects by the mode and the modifier keys.
	void Private_OnItemClicked(const ItemType& InItem, const FPointerEvent& MouseEvent)
	{
		const ESelectionMode::Type Mode = GetSelectionMode();
		const bool bWasSelected = IsItemSelected(InItem);
		if (Mode == ESelectionMode::None) return;
		if (Mode == ESelectionMode::Single || (Mode == ESelectionMode::Multi && !MouseEvent.IsControlDown() && !MouseEvent.IsShiftDown()))
		{
			if (bWasSelected && SelectedItems.Num() == 1) return;
			SetSelection(InItem, ESelectInfo::OnMouseClick);
			return;
		}
		if (Mode == ESelectionMode::SingleToggle)
		{
			SelectedItems.Reset();
			if (!bWasSelected) SelectedItems.Add(InItem);
			RangeSelectionStart = TListTypeTraits<ItemType>::ToNullable(InItem);
			SignalSelectionChanged(ESelectInfo::OnMouseClick);
			return;
		}
		if (MouseEvent.IsShiftDown() && TListTypeTraits<ItemType>::IsPtrValid(RangeSelectionStart))
		{
			SelectRangeTo(InItem);
			return;
		}
		// Ctrl toggles the row.
		RangeSelectionStart = TListTypeTraits<ItemType>::ToNullable(InItem);
		SetItemSelection(InItem, !bWasSelected, ESelectInfo::OnMouseClick);
	}
	// A double click on a row; false when nobody listens, so it counts as a press.
	bool Private_OnItemDoubleClicked(const ItemType& InItem)
	{
		if (!OnDoubleClick.IsBound()) return false;
		OnDoubleClick.Execute(InItem);
		return true;
	}

protected:
	void ReGenerateItems(bool bRebuild) override
	{
		if (bRebuild) Generated.Reset();
		PruneSelection();
		const FShownRange Range = ComputeShownRange(GetNumItemsBeingObserved());
		TArray<FGeneratedRow> Shown;
		TArray<TSharedRef<ITableRow>> Rows;
		for (int32 Index = Range.First; Index < Range.First + Range.Count; ++Index)
		{
			const ItemType& Item = (*ItemsSource)[Index];
			const int32 Existing = IndexOfGenerated(Item);
			if (Existing != INDEX_NONE)
			{
				Shown.Add(Generated[Existing]);
			}
			else if (OnGenerateRow.IsBound())
			{
				NoteRowGenerated();
				Shown.Add({Item, OnGenerateRow.Execute(Item, SharedThis(this))});
			}
			else
			{
				continue;
			}
			Shown.Last().Row->SetIndexInList(Index);
			Rows.Add(Shown.Last().Row);
		}
		Generated = MoveTemp(Shown);
		WidgetToItem.Reset();
		for (const FGeneratedRow& Entry : Generated) WidgetToItem.Add(&Entry.Row.Get(), Entry.Item);
		ShowRows(Rows, Range.First);
	}

	bool Private_ClearSelectionOnEmptyClick() override
	{
		const bool bHadSelection = !SelectedItems.IsEmpty();
		ClearSelection();
		return bHadSelection;
	}

	bool Private_Navigate(int32 Direction) override
	{
		if (GetSelectionMode() == ESelectionMode::None || GetNumItemsBeingObserved() == 0) return false;
		const int32 Current = SelectedItems.IsEmpty() ? INDEX_NONE : IndexOfSource(SelectedItems.Last());
		const int32 Target = Current == INDEX_NONE ? 0 : FMath::Clamp(Current + Direction, 0, GetNumItemsBeingObserved() - 1);
		const ItemType& Item = (*ItemsSource)[Target];
		if (Target == Current && SelectedItems.Num() == 1) return true;
		SetSelection(Item, ESelectInfo::OnNavigation);
		RequestScrollIntoView(Item);
		return true;
	}

private:
	struct FGeneratedRow
	{
		ItemType Item;
		TSharedRef<ITableRow> Row;
	};

	static bool SameItem(const ItemType& A, const ItemType& B) { return TListTypeTraits<ItemType>::Identity(A) == TListTypeTraits<ItemType>::Identity(B); }

	int32 IndexOfSelected(const ItemType& InItem) const
	{
		return SelectedItems.IndexOfByPredicate([&InItem](const ItemType& Selected) { return SameItem(Selected, InItem); });
	}
	int32 IndexOfGenerated(const ItemType& InItem) const
	{
		return Generated.IndexOfByPredicate([&InItem](const FGeneratedRow& Entry) { return SameItem(Entry.Item, InItem); });
	}
	int32 IndexOfSource(const ItemType& InItem) const
	{
		return ItemsSource ? ItemsSource->IndexOfByPredicate([&InItem](const ItemType& Item) { return SameItem(Item, InItem); }) : INDEX_NONE;
	}

	void SignalSelectionChanged(ESelectInfo::Type SelectInfo)
	{
		OnSelectionChanged.ExecuteIfBound(
			SelectedItems.IsEmpty() ? TListTypeTraits<ItemType>::MakeNullPtr() : TListTypeTraits<ItemType>::ToNullable(SelectedItems[0]), SelectInfo);
	}

	void PruneSelection()
	{
		const int32 Removed = SelectedItems.RemoveAll([this](const ItemType& Selected) { return IndexOfSource(Selected) == INDEX_NONE; });
		if (Removed > 0) SignalSelectionChanged(ESelectInfo::Direct);
	}

	void SelectRangeTo(const ItemType& InItem)
	{
		int32 From = INDEX_NONE;
		if (ItemsSource)
		{
			From = ItemsSource->IndexOfByPredicate([this](const ItemType& Item) { return TListTypeTraits<ItemType>::Identity(Item) == RangeIdentity(); });
		}
		const int32 To = IndexOfSource(InItem);
		if (From == INDEX_NONE || To == INDEX_NONE) return;
		bool bChanged = false;
		for (int32 Index = FMath::Min(From, To); Index <= FMath::Max(From, To); ++Index)
		{
			if (IsItemSelected((*ItemsSource)[Index])) continue;
			SelectedItems.Add((*ItemsSource)[Index]);
			bChanged = true;
		}
		if (bChanged) SignalSelectionChanged(ESelectInfo::OnMouseClick);
	}

	const void* RangeIdentity() const { return TListTypeTraits<NullableItemType>::Identity(RangeSelectionStart); }

	const TArray<ItemType>* ItemsSource = nullptr;
	FOnGenerateRow OnGenerateRow;
	FOnSelectionChanged OnSelectionChanged;
	FOnMouseButtonDoubleClick OnDoubleClick;
	TArray<ItemType> SelectedItems;
	NullableItemType RangeSelectionStart = TListTypeTraits<ItemType>::MakeNullPtr();
	TArray<FGeneratedRow> Generated;
	// The item of each generated row, which the rows ask for whenever they paint.
	TMap<const ITableRow*, ItemType> WidgetToItem;
};
