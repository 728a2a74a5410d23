#include "Widgets/SWindow.h"

#include "Application/SlateFrameCounter.h"

void SWindow::Construct(const FArguments& InArgs)
{
	Title = InArgs._Title;
	Type = InArgs._Type;
	ClientSize = InArgs._ClientSize;
	ScreenPosition = InArgs._ScreenPosition;
	bHasMaximizeButton = InArgs._SupportsMaximize;
	bHasMinimizeButton = InArgs._SupportsMinimize;
	bHasCloseButton = InArgs._HasCloseButton;
	ChildSlot[InArgs._Content.Widget];
}

void SWindow::NotifyWindowBeingDestroyed()
{
	OnWindowClosed.ExecuteIfBound(SharedThis(this));
}

int32 SWindow::PaintWindow(double CurrentTime, float DeltaTime, FSlateWindowElementList& OutDrawElements, const FWidgetStyle& InWidgetStyle, bool bParentEnabled)
{
	const FGeometry WindowGeometry = FGeometry::MakeRoot(ClientSize);
	FramePrepass();
	ArrangeTree(WindowGeometry);
	const FSlateRect WindowRect = WindowGeometry.GetLayoutBoundingRect();
	OutDrawElements.PushClip(WindowRect, false);
	const int32 TopLayer = Paint(FPaintArgs(nullptr, CurrentTime, DeltaTime), WindowGeometry, WindowRect, OutDrawElements, 0, InWidgetStyle, bParentEnabled);
	OutDrawElements.PopClip();
	OutDrawElements.FinishFrame();
	return TopLayer;
}
