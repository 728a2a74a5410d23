/*
 * The two row widgets of the list view: one with a cell per header column, one with a single cell
 * for lists without a header. Both copy their row number, ask the owning list for content and wrap
 * it in a border that follows the state of the whole row. Both also report a right click before
 * passing the release on to Slate.
 */
#include "Widgets/SQuillListViewRow.h"

#include "Brushes/SlateColorBrush.h"
#include "Styles/QuillStyles.h"
#include "Widgets/Layout/SBorder.h"

namespace
{
	// Slate multiplies a border's brush tint by its background colour. A selected row thus shows
	// 0, 0.04, 0.09, and a hovered one 0.21 per channel at half opacity.
	const FSlateColorBrush RowSelectedBrush(FLinearColor(0.0f, 0.2f, 0.3f, 1.0f));
	const FSlateColorBrush RowHoveredBrush(FLinearColor(0.3f, 0.3f, 0.3f, 0.5f));
	const FSlateColorBrush RowNormalBrush(FLinearColor::Transparent);
	const FLinearColor RowSelectedColor(0.0f, 0.2f, 0.3f, 1.0f);
	const FLinearColor RowHoveredColor(0.7f, 0.7f, 0.7f, 1.0f);
	const FMargin ListRowPadding(5.0f, 1.0f, 5.0f, 1.0f);

	// A function and not a constant, so the style is looked up when a row is built and not during
	// static initialisation, before the style set exists.
	const FTableRowStyle& QuillListRowStyle()
	{
		return QuillStyles::Get().GetWidgetStyle<FTableRowStyle>(TEXT("Quill.ListViewRow"));
	}

	// A cell's border, lit with its whole row: selection wins over hover.
	TSharedRef<SWidget> MakeQuillRowCell(const STableRow<TSharedRef<int32>>& Row, const TSharedRef<SWidget>& Content)
	{
		// The lambdas hold the row by reference, so a cell must not outlive its row.
		return SNew(SBorder)
			.BorderImage_Lambda([&Row]() -> const FSlateBrush* {
				if (Row.IsSelected()) return &RowSelectedBrush;
				return Row.IsHovered() ? &RowHoveredBrush : &RowNormalBrush;
			})
			.BorderBackgroundColor_Lambda([&Row]() {
				if (Row.IsSelected()) return FSlateColor(RowSelectedColor);
				return FSlateColor(Row.IsHovered() ? RowHoveredColor : FLinearColor::Transparent);
			})[Content];
	}

	// A right release goes to the list's event first; the row's own handling follows in any case.
	void ReportQuillRowRightClick(const FPointerEvent& MouseEvent, const Quill::ListView::FOnRowRightClicked& OnRowRightClicked, int32 RowIndex)
	{
		if (OnRowRightClicked.IsBound() && MouseEvent.GetEffectingButton() == EKeys::RightMouseButton) OnRowRightClicked.Execute(RowIndex);
	}
}

void Quill::ListViewRow::Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
{
	// The members are set before the base Construct, because that call generates the cells and so
	// already reads RowIndex and OwnerList.
	RowIndex = *InArgs._Item;
	OwnerList = InArgs._OwnerList;
	OnRowRightClicked = InArgs._OnRowRightClicked;
	FSuperRowType::Construct(FTableRowArgs().Style(&QuillListRowStyle()).Padding(ListRowPadding), InOwnerTableView);
}

TSharedRef<SWidget> Quill::ListViewRow::GenerateWidgetForColumn(const FName& InColumnName)
{
	// The cells light the row themselves, so the row's style brushes and padding give way.
	SetBorderBackgroundColor(FLinearColor::Transparent);
	SetPadding(FMargin(0.0f));
	// Without a bound delegate the cell stays empty, but the row can still be selected.
	if (!OwnerList->OnGenerateColumnWidget.IsBound()) return SNullWidget::NullWidget;
	return MakeQuillRowCell(*this, OwnerList->OnGenerateColumnWidget.Execute(RowIndex.Get(), InColumnName));
}

FReply Quill::ListViewRow::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// The number is the one copied at construction, not looked up again from the list.
	ReportQuillRowRightClick(MouseEvent, OnRowRightClicked, RowIndex.Get());
	return SMultiColumnTableRow<TSharedRef<int32>>::OnMouseButtonUp(MyGeometry, MouseEvent);
}

void Quill::HeaderLessListViewRow::Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
{
	RowIndex = *InArgs._Item;
	OwnerList = InArgs._OwnerList;
	OnRowRightClicked = InArgs._OnRowRightClicked;
	// Kept in a variable because its padding is needed again for the children.
	const STableRow::FArguments RowArguments = STableRow::FArguments().Padding(ListRowPadding).Style(&QuillListRowStyle());
	// Sets up the row without its children, so that the content can be made afterwards and handed
	// over in one step.
	ConstructInternal(RowArguments, InOwnerTableView);
	TSharedRef<SWidget> Content = SNullWidget::NullWidget;
	if (OwnerList->OnGenerateColumnWidget.IsBound())
	{
		SetBorderBackgroundColor(FLinearColor::Transparent);
		SetPadding(FMargin(0.0f));
		// There is no column to name, so the owner gets NAME_None and returns the content of the
		// whole row.
		Content = MakeQuillRowCell(*this, OwnerList->OnGenerateColumnWidget.Execute(RowIndex.Get(), NAME_None));
	}
	// The children's padding comes last, so this row keeps 5/1/5/1.
	ConstructChildren(InOwnerTableView->TableViewMode, RowArguments._Padding, Content);
}

FReply Quill::HeaderLessListViewRow::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	ReportQuillRowRightClick(MouseEvent, OnRowRightClicked, RowIndex.Get());
	return STableRow::OnMouseButtonUp(MyGeometry, MouseEvent);
}
