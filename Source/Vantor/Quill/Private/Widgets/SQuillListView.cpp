/*
 * A list whose rows are known only by number; the owner supplies the row count and builds each
 * cell through OnGenerateColumnWidget. Tick compares the count with Items and refills it, the list
 * view then makes row widgets, and these call back into this list for their content. A header is
 * built only if columns are given, and a search row only on request. Selection, clicks and
 * searches go back to the owner as delegates with row numbers or the search text.
 */
#include "Widgets/SQuillListView.h"

#include "Styles/QuillStyles.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillListViewRow.h"
#include "Widgets/Views/SHeaderRow.h"

namespace
{
	const FLinearColor ListCaseSensitiveColor(0.1f, 0.1f, 0.1f, 1.0f);
	const FLinearColor ListCaseInsensitiveColor(0.2f, 0.2f, 0.2f, 1.0f);
	constexpr float ListCaseButtonMaxWidth = 50.0f;
}

void Quill::ListView::Construct(const FArguments& InArgs)
{
	NumRows = InArgs._NumRows;
	OnGenerateColumnWidget = InArgs._OnGenerateColumnWidget;
	SelectionMode = static_cast<ESelectionMode::Type>(InArgs._SelectionMode);
	OnConstructed = InArgs._OnConstructed;
	SearchHint = InArgs._SearchHint;
	IsEnabledAttribute = InArgs._IsEnabled;
	MaxHeight = InArgs._MaxHeight;
	AutoHeight = InArgs._AutoHeight;
	OnRowSelected = InArgs._OnRowSelected;
	OnRowRightClicked = InArgs._OnRowRightClicked;
	OnRowDoubleClicked = InArgs._OnRowDoubleClicked;
	OnSearch = InArgs._OnSearch;

	const bool bHasHeader = !InArgs._Columns.IsEmpty();
	SVerticalBox::FSlot* ListArea = nullptr;
	SVerticalBox::FSlot::FSlotArguments ListAreaSlot = SVerticalBox::Slot();
	// Expose fills ListArea when the slot is added to the box, so the pointer may be used only
	// after that. MaxHeight is read once here.
	ListAreaSlot.Expose(ListArea).MaxHeight(static_cast<float>(MaxHeight.Get()));

	TSharedPtr<SHeaderRow> HeaderRow;
	// Without columns HeaderRow stays null, and the list view then works with single-cell rows.
	if (bHasHeader) HeaderRow = SNew(SHeaderRow).Style(&QuillStyles::Get().GetWidgetStyle<FHeaderRowStyle>(TEXT("Quill.Header")));
	SAssignNew(ListView, SListView<TSharedRef<int32>>)
		.HeaderRow(HeaderRow)
		.ListItemsSource(&Items)
		.IsEnabled(IsEnabledAttribute)
		.ClearSelectionOnClick(true)
		.SelectionMode_Lambda([this]() { return SelectionMode.Get(); })
		.OnSelectionChanged(this, &ListView::HandleSelectionChanged)
		.OnMouseButtonDoubleClick(this, &ListView::HandleRowDoubleClicked)
		.OnGenerateRow_Lambda([this, bHasHeader](TSharedRef<int32> Item, const TSharedRef<STableViewBase>& OwnerTable) {
			// The captured flag keeps the row type in step with the header; a multi-column row
			// cannot be built without one.
			return OnGenerateRow(Item, OwnerTable, bHasHeader);
		});
	ListAreaSlot[SNew(SScrollBox).Clipping(EWidgetClipping::ClipToBoundsAlways)
		+ SScrollBox::Slot().HAlign(HAlign_Fill).VAlign(VAlign_Top)[ListView.ToSharedRef()]];
	SAssignNew(VerticalBox, SVerticalBox) + MoveTemp(ListAreaSlot);

	SHorizontalBox::FSlot::FSlotArguments ContentSlot = Row::FillSlot();
	ContentSlot[VerticalBox.ToSharedRef()];
	Row::Construct(Row::FArguments() + MoveTemp(ContentSlot));

	if (HeaderRow)
	{
		HeaderRow->SetOnMouseButtonDown(FPointerEventHandler::CreateSP(this, &ListView::HandleHeaderMouseDown));
		AddColumns(*HeaderRow, InArgs._Columns);
	}
	// Inserted at 0 to stand above the list, which is already in the box.
	if (InArgs._ShowSearch) VerticalBox->InsertSlot(0).Padding(FMargin(0.0f, 2.0f, 0.0f, 5.0f))[MakeSearchRow()];
	// With auto height the list area shrinks to its content; the maximum set above still caps it.
	if (AutoHeight.Get()) ListArea->SetAutoHeight();
	// Tick fills Items, so without ticking the list would stay empty.
	SetCanTick(true);
	// The rows come with the first tick: the owner sees an empty list here.
	OnConstructed.ExecuteIfBound();
}

void Quill::ListView::AddColumns(SHeaderRow& HeaderRow, const TArray<ListViewColumn>& Columns)
{
	for (const ListViewColumn& Column : Columns)
	{
		SHeaderRow::FColumn::FArguments Arguments = SHeaderRow::Column(Column.Name.IsEmpty() ? NAME_None : FName(*Column.Name));
		Arguments.DefaultLabel(FText::FromString(Column.Name)).DefaultTooltip(FText::FromString(Column.Tooltip));
		// A width of 120 fixes the column at 120; zero or less leaves the header's default sizing.
		if (Column.Width > 0.0f) Arguments.ManualWidth(Column.Width);
		HeaderRow.AddColumn(Arguments);
	}
}

TSharedRef<SWidget> Quill::ListView::MakeSearchRow()
{
	SHorizontalBox::FSlot::FSlotArguments SearchSlot = Row::FillSlot();
	// A bound hint replaces the engine's "Search", also when the owner gave none.
	SearchSlot[SNew(SSearchBox)
			.HintText_Lambda([this]() { return GetSearchHintText(); })
			.OnTextChanged(this, &ListView::HandleSearchTextChanged)];
	SHorizontalBox::FSlot::FSlotArguments CaseSlot = Row::RightSlot();
	CaseSlot.AutoWidth().MaxWidth(ListCaseButtonMaxWidth)[SNew(Quill::Button)
			.Text(TEXT("Aa"))
			.ToolTip(TEXT("Toggle case sensitivity"))
			.Color_Lambda([this]() { return GetCaseToggleColor(); })
			.OnClicked(this, &ListView::ToggleCaseSensitivity)];
	return SNew(Quill::Row) + MoveTemp(SearchSlot) + MoveTemp(CaseSlot);
}

void Quill::ListView::Tick(const FGeometry& /*AllottedGeometry*/, const double /*InCurrentTime*/, const float /*InDeltaTime*/)
{
	if (!ListView) return;
	const int32 Count = FMath::Max(0, NumRows.Get());
	// Only a change in count refills the list, and a negative count is taken as 0. If the data
	// changes while the count stays the same, the owner has to call Refresh.
	if (Count == Items.Num()) return;
	Items.Empty(Count);
	// Going from 3 to 4 rows makes four new items, not one. Selection goes by pointer, so the
	// previously selected item is no longer among the rows.
	for (int32 Index = 0; Index < Count; ++Index) Items.Add(MakeShared<int32>(Index));
	ListView->RequestListRefresh();
}

void Quill::ListView::Refresh()
{
	// A rebuild drops the existing row widgets, so the cells are generated again; a mere refresh
	// request, as in Tick, can keep them.
	if (ListView) ListView->RebuildList();
}

TArray<TSharedRef<int32>> Quill::ListView::GetSelectedRows() const
{
	return ListView ? ListView->GetSelectedItems() : TArray<TSharedRef<int32>>();
}

void Quill::ListView::SetSelectedRow(int32 RowIndex)
{
	if (!ListView) return;
	// An index outside Items, for example one set before the first tick, is selected through a new
	// item that belongs to no row. Its number still reaches OnRowSelected.
	ListView->SetSelection(Items.IsValidIndex(RowIndex) ? Items[RowIndex] : MakeShared<int32>(RowIndex), ESelectInfo::Direct);
}

void Quill::ListView::ClearSelection()
{
	if (ListView) ListView->ClearSelection();
	// Reports -1 for no row, even if nothing was selected before.
	OnRowSelected.ExecuteIfBound(-1);
}

TSharedRef<ITableRow> Quill::ListView::OnGenerateRow(TSharedRef<int32> Item, const TSharedRef<STableViewBase>& OwnerTable, bool bHasHeader)
{
	// The row gets a pointer to this list, through which it reaches OnGenerateColumnWidget.
	if (bHasHeader) return SNew(Quill::ListViewRow, OwnerTable).Item(Item).OwnerList(this).OnRowRightClicked(OnRowRightClicked);
	return SNew(Quill::HeaderLessListViewRow, OwnerTable).Item(Item).OwnerList(this).OnRowRightClicked(OnRowRightClicked);
}

void Quill::ListView::HandleSelectionChanged(TSharedPtr<int32> Item, ESelectInfo::Type /*SelectInfo*/)
{
	if (Item)
	{
		OnRowSelected.ExecuteIfBound(*Item);
		return;
	}
	// A null item means the selection is gone. The owner is not told here; the -1 comes from
	// ClearSelection alone.
	ListView->ClearSelection();
}

void Quill::ListView::HandleRowDoubleClicked(TSharedRef<int32> Item)
{
	OnRowDoubleClicked.ExecuteIfBound(*Item);
}

FReply Quill::ListView::HandleHeaderMouseDown(const FGeometry& /*Geometry*/, const FPointerEvent& /*MouseEvent*/)
{
	// A click on the header doubles as a way to deselect, and the owner gets -1.
	ClearSelection();
	return FReply::Handled();
}

void Quill::ListView::HandleSearchTextChanged(const FText& Text)
{
	// Kept so that the case toggle can repeat the search with the same text.
	SearchText = Text.ToString();
	OnSearch.ExecuteIfBound(SearchText, bCaseSensitive);
}

void Quill::ListView::ToggleCaseSensitivity()
{
	bCaseSensitive = !bCaseSensitive;
	// The search runs again at once, since the same text can now match other rows.
	OnSearch.ExecuteIfBound(SearchText, bCaseSensitive);
}

FLinearColor Quill::ListView::GetCaseToggleColor() const
{
	return bCaseSensitive ? ListCaseSensitiveColor : ListCaseInsensitiveColor;
}

FText Quill::ListView::GetSearchHintText() const
{
	return FText::FromString(SearchHint.Get());
}
