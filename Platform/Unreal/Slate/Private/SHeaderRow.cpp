/*
 * Keeps a list of columns and shows each one's label in a horizontal box inside a border.
 * Construction and later insertion both rebuild all the cells from that list, and AddCellSlot
 * turns a column's size rule into a slot.
 */
#include "Widgets/Views/SHeaderRow.h"

#include "Styling/AppStyle.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

SHeaderRow::FColumn::FColumn(const FArguments& InArgs)
	: ColumnId(InArgs._ColumnId), DefaultText(InArgs._DefaultLabel), DefaultTooltip(InArgs._DefaultTooltip), Width(InArgs._FillWidth),
	  CellHAlignment(InArgs._HAlignCell), CellVAlignment(InArgs._VAlignCell)
{
	// A fixed width wins when a manual one is given too; with neither, Width stays the fill width
	// set above.
	if (InArgs._FixedWidth.IsSet())
	{
		Width = InArgs._FixedWidth.GetValue();
		SizeRule = EColumnSizeMode::Fixed;
	}
	else if (InArgs._ManualWidth.IsSet())
	{
		Width = InArgs._ManualWidth;
		SizeRule = EColumnSizeMode::Manual;
	}
}

const FHeaderRowStyle& SHeaderRow::GetDefaultStyle()
{
	return FAppStyle::Get().GetWidgetStyle<FHeaderRowStyle>(TEXT("TableView.Header"));
}

void SHeaderRow::Construct(const FArguments& InArgs)
{
	Style = InArgs._Style ? InArgs._Style : &GetDefaultStyle();
	// This assigns HeaderBox, which RebuildHeaders dereferences, so it has to come first.
	SBorder::Construct(SBorder::FArguments().BorderImage(&Style->BackgroundBrush).ForegroundColor(Style->ForegroundColor).Padding(FMargin(0.0f))
		[SAssignNew(HeaderBox, SHorizontalBox)]);
	// The columns go straight into the array, so the cells are built once and ColumnsChanged isn't
	// broadcast during construction.
	for (const FColumn::FArguments& Column : InArgs._Columns)
	{
		Columns.Add(FColumn(Column));
	}
	RebuildHeaders();
}

void SHeaderRow::AddCellSlot(SHorizontalBox& Box, const FColumn& Column, const TSharedRef<SWidget>& Cell)
{
	if (Column.SizeRule == EColumnSizeMode::Fill)
	{
		Box.AddSlot().FillWidth(Column.Width).HAlign(Column.CellHAlignment).VAlign(Column.CellVAlignment)[Cell];
		return;
	}
	// The width is read once here, so a later change to it shows only when the cell is built
	// again.
	Box.AddSlot().AutoWidth()[SNew(SBox).WidthOverride(Column.Width.Get()).HAlign(Column.CellHAlignment).VAlign(Column.CellVAlignment)[Cell]];
}

void SHeaderRow::RebuildHeaders()
{
	HeaderBox->ClearChildren();
	for (const FColumn& Column : Columns)
	{
		AddCellSlot(*HeaderBox, Column, SNew(STextBlock).Text(Column.DefaultText).ToolTipText(Column.DefaultTooltip).Margin(FMargin(4.0f, 2.0f)));
	}
}

void SHeaderRow::AddColumn(const FColumn::FArguments& NewColumnArgs)
{
	InsertColumn(NewColumnArgs, Columns.Num());
}

void SHeaderRow::InsertColumn(const FColumn::FArguments& NewColumnArgs, int32 InsertIdx)
{
	// With 3 columns, index 9 becomes 3 and appends, and -1 becomes 0.
	Columns.Insert(FColumn(NewColumnArgs), FMath::Clamp(InsertIdx, 0, Columns.Num()));
	RebuildHeaders();
	ColumnsChanged.Broadcast(SharedThis(this));
}
