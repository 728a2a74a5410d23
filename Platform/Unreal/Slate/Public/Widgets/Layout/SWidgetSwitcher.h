// SWidgetSwitcher: several slots of which one, the active index, is shown. Its index attribute
// is read in the attribute pass; only the active slot is laid out, ticked and painted, so the
// attributes of the others are not read. An index out of range shows nothing. Setting the index
// replaces a bound getter for good.
#pragma once

#include "Layout/BasicLayoutWidgetSlot.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SPanel.h"

class SLATE_API SWidgetSwitcher : public SPanel
{
public:
	class FSlot : public FBasicLayoutWidgetSlot
	{
	public:
		struct FSlotArguments : public TBoxPanelSlotArguments<FSlot, FSlotArguments>
		{
			using TBoxPanelSlotArguments::TBoxPanelSlotArguments;
		};
	};
	using FScopedWidgetSlotArguments = TScopedBoxSlotArguments<FSlot::FSlotArguments, FSlot, FSlot>;

	SLATE_BEGIN_ARGS(SWidgetSwitcher) : _WidgetIndex(0) {}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_ATTRIBUTE(int32, WidgetIndex)
	SLATE_END_ARGS()

	SWidgetSwitcher();
	void Construct(const FArguments& InArgs);

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(MakeUnique<FSlot>()); }
	FScopedWidgetSlotArguments AddSlot(int32 SlotIndex = INDEX_NONE) { return FScopedWidgetSlotArguments(AllChildren, SlotIndex); }

	// The index read now: a bound getter runs.
	int32 GetActiveWidgetIndex() const { return WidgetIndex.Get(); }
	int32 GetNumWidgets() const { return AllChildren.Num(); }
	void SetActiveWidgetIndex(int32 Index) { WidgetIndex = Index; }

	// Only the slot the last attribute pass chose.
	FChildren* GetChildren() override { return &ActiveChild; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void UpdateAttributes() override;

private:
	// The children layout walks: the frame's active slot, or none.
	class FActiveChild : public FChildren
	{
	public:
		explicit FActiveChild(const SWidgetSwitcher& InOwner) : Owner(InOwner) {}
		int32 Num() const override { return Owner.FrameSlot() ? 1 : 0; }
		TSharedRef<SWidget> GetChildAt(int32) override { return Owner.FrameSlot()->GetWidget(); }
		TSharedRef<const SWidget> GetChildAt(int32) const override { return Owner.FrameSlot()->GetWidget(); }
		const TSharedRef<SWidget>& GetChildRefAt(int32) override { return Owner.FrameSlot()->GetWidget(); }

	private:
		const SWidgetSwitcher& Owner;
	};

	const FSlot* FrameSlot() const { return AllChildren.IsValidIndex(FrameIndex) ? &AllChildren[FrameIndex] : nullptr; }

	TPanelChildren<FSlot> AllChildren;
	FActiveChild ActiveChild;
	TAttribute<int32> WidgetIndex;
	int32 FrameIndex = 0;
};
