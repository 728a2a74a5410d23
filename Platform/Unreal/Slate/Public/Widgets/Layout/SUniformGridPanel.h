// SUniformGridPanel: children in a grid of equal cells, each slot at its column and row. Every
// cell is as large as the largest child plus the slot padding (at least the minimum slot
// sizes); the panel shares what it is given equally among its columns and rows.
#pragma once

#include "Layout/BasicLayoutWidgetSlot.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SPanel.h"

class SLATE_API SUniformGridPanel : public SPanel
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

	SLATE_BEGIN_ARGS(SUniformGridPanel) : _SlotPadding(FMargin(0.0f)), _MinDesiredSlotWidth(0.0f), _MinDesiredSlotHeight(0.0f) {}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_ATTRIBUTE(FMargin, SlotPadding)
	SLATE_ATTRIBUTE(float, MinDesiredSlotWidth)
	SLATE_ATTRIBUTE(float, MinDesiredSlotHeight)
	SLATE_END_ARGS()

	SUniformGridPanel();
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

	static FSlot::FSlotArguments Slot(int32 Column, int32 Row) { return FSlot::FSlotArguments(MakeUnique<FSlot>(Column, Row)); }
	FScopedWidgetSlotArguments AddSlot(int32 Column, int32 Row) { return FScopedWidgetSlotArguments(MakeUnique<FSlot>(Column, Row), Children); }

	FChildren* GetChildren() override { return &Children; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void UpdateAttributes() override;

private:
	// Columns and rows the slots reach.
	FIntPoint GridExtent() const;

	TPanelChildren<FSlot> Children;
	TAttribute<FMargin> SlotPadding;
	TAttribute<float> MinDesiredSlotWidth;
	TAttribute<float> MinDesiredSlotHeight;
	FMargin FrameSlotPadding;
	FVector2D FrameMinSlotSize;
};
