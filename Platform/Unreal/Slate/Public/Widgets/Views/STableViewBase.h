// STableViewBase: what every list view shares: an optional header row above the rows it
// generated, scrolling by whole items, a selection mode, and the deferred refresh. A refresh or a
// rebuild (which drops every row first) is asked for and done at the list's next tick. Rows are
// generated and painted only for the items in view: from the scroll offset, those whose place
// the list's height, the window and any clipping ancestor (a scroll box) leave visible; the first
// row is made and measured before the others, and the list is as tall as all its items' rows
// would be (each as tall as the item height until a row was measured). A press on the list's own space clears the
// selection when ClearSelectionOnClick says so. The focused list moves its selection with Up and
// Down.
#pragma once

#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/ITableRow.h"

class SHeaderRow;
class SVerticalBox;

class SLATE_API STableViewBase : public SCompoundWidget
{
public:
	// Asks for the rows to be matched to the items again at the next tick.
	void RequestListRefresh() { bItemsNeedRefresh = true; }
	// Drops every row at the next tick and generates the shown ones again.
	void RebuildList()
	{
		bRebuildRequested = true;
		RequestListRefresh();
	}

	ESelectionMode::Type GetSelectionMode() const { return SelectionMode.Get(); }
	void SetSelectionMode(const TAttribute<ESelectionMode::Type>& InSelectionMode) { SelectionMode = InSelectionMode; }
	const TSharedPtr<SHeaderRow>& GetHeaderRow() const { return HeaderRow; }

	float GetItemHeight() const { return ItemHeight.Get(); }

	// The first item shown, counted in items.
	float GetScrollOffset() const { return ScrollOffset; }
	void SetScrollOffset(float InScrollOffset);

	// The rows generated now, top to bottom.
	int32 GetNumGeneratedChildren() const { return GeneratedRows.Num(); }
	TSharedRef<ITableRow> GetGeneratedRow(int32 Index) const { return GeneratedRows[Index]; }
	// How many rows the row generator has made over the list's life.
	int32 GetNumRowsGeneratedSoFar() const { return RowsGeneratedSoFar; }
	virtual int32 GetNumItemsBeingObserved() const = 0;

	// How the rows are laid out: a list's are one under another.
	const ETableViewMode::Type TableViewMode = ETableViewMode::List;

	bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

protected:
	STableViewBase();
	void ConstructBase(const TSharedPtr<SHeaderRow>& InHeaderRow, const FTableViewStyle* InStyle, bool bInClearSelectionOnClick, bool bInIsFocusable);

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

	// The items from the first shown one on, as many as the rows have room for.
	struct FShownRange
	{
		int32 First = 0;
		int32 Count = 0;
	};
	FShownRange ComputeShownRange(int32 NumItems) const;
	// Shows exactly these rows, top to bottom, in the rows panel, the first of them the item at
	// FirstShown.
	void ShowRows(const TArray<TSharedRef<ITableRow>>& Rows, int32 FirstShown);
	void NoteRowGenerated() { ++RowsGeneratedSoFar; }

	// The typed list matches its rows to its items; a full rebuild makes every row anew.
	virtual void ReGenerateItems(bool bRebuild) = 0;
	virtual bool Private_ClearSelectionOnEmptyClick() = 0;
	virtual bool Private_Navigate(int32 Direction) = 0;

	TAttribute<ESelectionMode::Type> SelectionMode;
	TAttribute<float> ItemHeight = 16.0f;
	TSharedPtr<SHeaderRow> HeaderRow;
	TArray<TSharedRef<ITableRow>> GeneratedRows;

private:
	const FTableViewStyle* Style = nullptr;
	TSharedPtr<SVerticalBox> RowsPanel;
	bool bClearSelectionOnClick = true;
	bool bIsFocusable = true;
	bool bItemsNeedRefresh = true;
	bool bRebuildRequested = false;
	float ScrollOffset = 0.0f;
	int32 RowsGeneratedSoFar = 0;
	// The height of a row once one was measured; kept while no row is generated.
	double KnownRowHeight = 0.0;
	bool bRowsMeasured = false;
	bool bFirstMeasuredPass = false;
	float SpaceAboveRows = 0.0f;
	// The part of the rows panel in view, from its top.
	struct FRowSpan
	{
		double Top = 0.0;
		double Bottom = 0.0;
	};
	// What the rows were last matched to.
	struct FViewState
	{
		float ScrollOffset = -1.0f;
		double ViewHeight = 0.0;
		double RowHeight = 0.0;
		double VisibleTop = 0.0;
		double VisibleBottom = 0.0;
		bool operator==(const FViewState& Other) const
		{
			return ScrollOffset == Other.ScrollOffset && ViewHeight == Other.ViewHeight && RowHeight == Other.RowHeight &&
				VisibleTop == Other.VisibleTop && VisibleBottom == Other.VisibleBottom;
		}
	};
	double MeasuredRowHeight() const;
	FRowSpan VisibleRowSpan() const;
	FRowSpan SpanBeforeLayout() const;
	FViewState CurrentView() const;
	FViewState LastView;
};
