// SScrollBox: slots stacked along its orientation (vertical unless told), each at its desired
// extent, shown through a view the size the box was given and moved by the scroll offset. The
// offset stays between 0 and what the content is longer than the view. The box clips its content
// to its bounds unless its clipping is set otherwise.
#pragma once

#include "Application/SlateFrameCounter.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SPanel.h"

class SLATE_API SScrollBox : public SPanel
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

	SLATE_BEGIN_ARGS(SScrollBox) : _Orientation(Orient_Vertical)
	{
		_Clipping = EWidgetClipping::ClipToBounds;
	}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_ARGUMENT(EOrientation, Orientation)
	SLATE_END_ARGS()

	SScrollBox();
	void Construct(const FArguments& InArgs);

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(MakeUnique<FSlot>()); }
	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(Children, INDEX_NONE); }

	float GetScrollOffset() const { return ScrollOffset; }
	// Kept within the content at the next layout.
	void SetScrollOffset(float NewScrollOffset)
	{
		ScrollOffset = FMath::Max(0.0f, NewScrollOffset);
		UE::Slate::NoteLayoutChange();
	}
	void ScrollToStart() { SetScrollOffset(0.0f); }
	// How far the content reaches past the view along the box, at the last layout.
	float GetScrollOffsetOfEnd() const { return FMath::Max(0.0f, ContentExtent - ViewExtent); }

	FChildren* GetChildren() override { return &Children; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	TPanelChildren<FSlot> Children;
	EOrientation Orientation = Orient_Vertical;
	float ScrollOffset = 0.0f;
	mutable float ContentExtent = 0.0f;
	mutable float ViewExtent = 0.0f;
};
