// FBasicLayoutWidgetSlot: a child place with padding and an alignment each way, as the
// switcher, scroll box and grid panel slots have.
#pragma once

#include "Application/SlateFrameCounter.h"
#include "Layout/Children.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"

class SLATECORE_API FBasicLayoutWidgetSlot : public FSlotBase
{
public:
	// Each changes what the owner's arrangement reads.
	void SetPadding(const FMargin& InPadding)
	{
		SlotPadding = InPadding;
		UE::Slate::NoteLayoutChange();
	}
	void SetHorizontalAlignment(EHorizontalAlignment InAlignment)
	{
		HAlignment = InAlignment;
		UE::Slate::NoteLayoutChange();
	}
	void SetVerticalAlignment(EVerticalAlignment InAlignment)
	{
		VAlignment = InAlignment;
		UE::Slate::NoteLayoutChange();
	}
	const FMargin& GetPadding() const { return SlotPadding; }
	EHorizontalAlignment GetHorizontalAlignment() const { return HAlignment; }
	EVerticalAlignment GetVerticalAlignment() const { return VAlignment; }

private:
	FMargin SlotPadding;
	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;
};
