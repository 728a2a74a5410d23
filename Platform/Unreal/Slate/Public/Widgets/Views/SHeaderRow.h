// SHeaderRow: the column headers of a list, a border in the "TableView.Header" style. Each
// column has an id, a label and a tooltip, and either a fill share (1.0 unless told) or, when
// given a manual width, that width. The headers take no presses, so a press on the row reaches
// its mouse-down handler. Rows of a list follow its columns through OnColumnsChanged.
#pragma once

#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

class SHorizontalBox;

namespace EColumnSizeMode
{
	enum Type : uint8 { Fill, Fixed, Manual };
}

class SLATE_API SHeaderRow : public SBorder
{
public:
	class FColumn
	{
	public:
		SLATE_BEGIN_ARGS(FColumn) : _FillWidth(1.0f), _HAlignCell(HAlign_Fill), _VAlignCell(VAlign_Fill) {}
		SLATE_ARGUMENT(FName, ColumnId)
		SLATE_ATTRIBUTE(FText, DefaultLabel)
		SLATE_ATTRIBUTE(FText, DefaultTooltip)
		SLATE_ATTRIBUTE(float, FillWidth)
		SLATE_ARGUMENT(TOptional<float>, FixedWidth)
		SLATE_ATTRIBUTE(float, ManualWidth)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlignCell)
		SLATE_ARGUMENT(EVerticalAlignment, VAlignCell)
		SLATE_END_ARGS()

		explicit FColumn(const FArguments& InArgs);

		FName ColumnId;
		TAttribute<FText> DefaultText;
		TAttribute<FText> DefaultTooltip;
		// The fill share, or the width in slate units of a fixed or manual column.
		TAttribute<float> Width;
		EColumnSizeMode::Type SizeRule = EColumnSizeMode::Fill;
		EHorizontalAlignment CellHAlignment = HAlign_Fill;
		EVerticalAlignment CellVAlignment = VAlign_Fill;

		float GetWidth() const { return Width.Get(); }
	};

	DECLARE_EVENT_OneParam(SHeaderRow, FColumnsChanged, const TSharedRef<SHeaderRow>&);

	SLATE_BEGIN_ARGS(SHeaderRow) : _Style(&GetDefaultStyle()) {}
	SLATE_ARGUMENT(const FHeaderRowStyle*, Style)
	// The columns given with `+ SHeaderRow::Column("Id")`.
	TArray<FColumn::FArguments> _Columns;
	FArguments& operator+(const FColumn::FArguments& Column)
	{
		_Columns.Add(Column);
		return *this;
	}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	static FColumn::FArguments Column(const FName& InColumnId) { return FColumn::FArguments().ColumnId(InColumnId); }
	void AddColumn(const FColumn::FArguments& NewColumnArgs);
	void InsertColumn(const FColumn::FArguments& NewColumnArgs, int32 InsertIdx);
	const TArray<FColumn>& GetColumns() const { return Columns; }
	FColumnsChanged& OnColumnsChanged() { return ColumnsChanged; }

	// Puts the widget into the box in the column's place: a fill share, or an exact width.
	static void AddCellSlot(SHorizontalBox& Box, const FColumn& Column, const TSharedRef<SWidget>& Cell);

	// The application style's "TableView.Header".
	static const FHeaderRowStyle& GetDefaultStyle();

private:
	void RebuildHeaders();

	const FHeaderRowStyle* Style = nullptr;
	TArray<FColumn> Columns;
	TSharedPtr<SHorizontalBox> HeaderBox;
	FColumnsChanged ColumnsChanged;
};
