// Placing a child in the space its parent gives it: padding first, then the alignment (fill
// takes the whole rest; otherwise the child's desired size, at most the rest).
#pragma once

#include "CoreMinimal.h"
#include "Layout/ArrangedChildren.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"

class SWidget;

struct FAlignmentArrangeResult
{
	float Offset;
	float Size;
};

// The alignment is a horizontal or vertical one: fill, then start, centre and end.
SLATECORE_API FAlignmentArrangeResult AlignChild(float AllottedSize, float ChildDesiredSize, float PaddingBefore, float PaddingAfter, uint8 Alignment);

// Arranges one child in the whole allotted geometry.
SLATECORE_API void ArrangeSingleChild(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren, const TSharedRef<SWidget>& Child,
	EHorizontalAlignment HAlign, EVerticalAlignment VAlign, const FMargin& Padding);
