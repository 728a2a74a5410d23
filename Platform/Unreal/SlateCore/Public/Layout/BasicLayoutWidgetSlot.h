// FBasicLayoutWidgetSlot: a child place with padding and an alignment each way, as the
// switcher, scroll box and grid panel slots have.
#pragma once

#include "Layout/Children.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"

class SLATECORE_API FBasicLayoutWidgetSlot : public FSlotBase
{
public:
	void SetPadding(const FMargin& InPadding) { SlotPadding = InPadding; }
	void SetHorizontalAlignment(EHorizontalAlignment InAlignment) { HAlignment = InAlignment; }
	void SetVerticalAlignment(EVerticalAlignment InAlignment) { VAlignment = InAlignment; }
	const FMargin& GetPadding() const { return SlotPadding; }
	EHorizontalAlignment GetHorizontalAlignment() const { return HAlignment; }
	EVerticalAlignment GetVerticalAlignment() const { return VAlignment; }

private:
	FMargin SlotPadding;
	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;
};
