// SGridPanel: children in a grid of cells, each slot at its column and row with its own padding
// and alignment. A column is as wide as its widest child plus padding, a row as high as its
// highest; columns and rows keep those sizes, laid from the top left.
#pragma once

#include "Layout/BasicLayoutWidgetSlot.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SPanel.h"

class SLATE_API SGridPanel : public SPanel
{
public:
	class FSlot : public FBasicLayoutWidgetSlot
	{
	public:
		FSlot(int32 InColumn, int32 InRow) : Column(InColumn), Row(InRow) {}
		struct FSlotArguments : public TBoxPanelSlotArguments<FSlot, FSlotArguments>
		{
			using TBoxPanelSlotArguments::TBoxPanelSlotArguments;
		};
		int32 GetColumn() const { return Column; }
		int32 GetRow() const { return Row; }

	private:
		int32 Column;
		int32 Row;
	};

	SLATE_BEGIN_ARGS(SGridPanel) {}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_END_ARGS()

	SGridPanel();
	void Construct(const FArguments& InArgs);

	// Slot arguments of AddSlot: the slot goes into the panel at the end of the statement.
	class FScopedWidgetSlotArguments : public FSlot::FSlotArguments
	{
	public:
		FScopedWidgetSlotArguments(TUniquePtr<FSlot> InSlot, TPanelChildren<FSlot>& InChildren) : FSlotArguments(MoveTemp(InSlot)), Children(InChildren) {}
		FScopedWidgetSlotArguments(const FScopedWidgetSlotArguments&) = delete;
		FScopedWidgetSlotArguments& operator=(const FScopedWidgetSlotArguments&) = delete;
		~FScopedWidgetSlotArguments() { Children.Insert(StealSlot(), INDEX_NONE); }

	private:
		TPanelChildren<FSlot>& Children;
	};

	static FSlot::FSlotArguments Slot(int32 Column, int32 Row) { return FSlot::FSlotArguments(MakeUnique<FSlot>(FMath::Max(0, Column), FMath::Max(0, Row))); }
	FScopedWidgetSlotArguments AddSlot(int32 Column, int32 Row) { return FScopedWidgetSlotArguments(MakeUnique<FSlot>(FMath::Max(0, Column), FMath::Max(0, Row)), Children); }

	FChildren* GetChildren() override { return &Children; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	// The desired width of each column and height of each row.
	void MeasureTracks(TArray<double>& Columns, TArray<double>& Rows) const;

	TPanelChildren<FSlot> Children;
};
