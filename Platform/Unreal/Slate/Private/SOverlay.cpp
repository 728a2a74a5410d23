#include "Widgets/SOverlay.h"

#include "Layout/LayoutUtils.h"

SOverlay::SOverlay() : Children(this)
{
}

void SOverlay::Construct(const FArguments& InArgs)
{
	for (FOverlaySlot::FSlotArguments& Arguments : const_cast<TArray<FOverlaySlot::FSlotArguments>&>(InArgs._Slots))
	{
		if (TUniquePtr<FOverlaySlot> Slot = Arguments.StealSlot())
		{
			Slot->ZOrder = Children.Num() > 0 ? Children[Children.Num() - 1].ZOrder + 1 : 0;
			Children.Insert(MoveTemp(Slot), INDEX_NONE);
		}
	}
}

SOverlay::FScopedWidgetSlotArguments::FScopedWidgetSlotArguments(TPanelChildren<FOverlaySlot>& InChildren, int32 InZOrder)
	: FOverlaySlot::FSlotArguments(MakeUnique<FOverlaySlot>()), Children(InChildren), ZOrder(InZOrder)
{
	if (ZOrder == INDEX_NONE) ZOrder = Children.Num() > 0 ? Children[Children.Num() - 1].ZOrder + 1 : 0;
}

SOverlay::FScopedWidgetSlotArguments::~FScopedWidgetSlotArguments()
{
	TUniquePtr<FOverlaySlot> Slot = StealSlot();
	Slot->ZOrder = ZOrder;
	int32 Index = Children.Num();
	while (Index > 0 && Children[Index - 1].ZOrder > ZOrder) --Index;
	Children.Insert(MoveTemp(Slot), Index);
}

bool SOverlay::RemoveSlot(TSharedRef<SWidget> Widget)
{
	const int32 Index = Children.IndexOfWidget(Widget.Get());
	if (Index == INDEX_NONE) return false;
	Children.RemoveAt(Index);
	return true;
}

FVector2D SOverlay::ComputeDesiredSize(float) const
{
	FVector2D Desired = FVector2D::ZeroVector;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FOverlaySlot& Slot = Children[Index];
		if (Slot.GetWidget()->GetFrameVisibility() == EVisibility::Collapsed) continue;
		const FVector2D Child = Slot.GetWidget()->GetDesiredSize() + Slot.GetPadding().GetDesiredSize();
		Desired = FVector2D(FMath::Max(Desired.X, Child.X), FMath::Max(Desired.Y, Child.Y));
	}
	return Desired;
}

void SOverlay::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FOverlaySlot& Slot = Children[Index];
		ArrangeSingleChild(AllottedGeometry, ArrangedChildren, Slot.GetWidget(), Slot.GetHorizontalAlignment(), Slot.GetVerticalAlignment(), Slot.GetPadding());
	}
}

int32 SOverlay::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren Arranged(EVisibility::Visible);
	ArrangeChildren(AllottedGeometry, Arranged);
	const bool bEnabled = ShouldBeEnabled(bParentEnabled);
	int32 TopLayer = LayerId;
	for (const FArrangedWidget& Child : Arranged)
	{
		TopLayer = FMath::Max(TopLayer, Child.Widget->Paint(Args, Child.Geometry, MyCullingRect, OutDrawElements, TopLayer + 1, InWidgetStyle, bEnabled));
	}
	return TopLayer;
}
