// The canvas, the scale box and the spacer: a canvas's children are placed at their slot's
// position from its origin and can be clicked outside it; a scale box fits its child keeping its
// shape; a spacer wants its size.
#include "HeadlessSlate.h"
#include "UserInput.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScaleBox.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/SCanvas.h"
#include "Widgets/SOverlay.h"

#include <gtest/gtest.h>

namespace
{
	class SlateCanvas : public testing::Test
	{
	protected:
		SlateTest::FHeadlessSlate Slate;
	};

	TEST_F(SlateCanvas, AChildSitsAtItsSlotsPositionFromTheCentredCanvasAndIsClickedOutsideIt)
	{
		int32 Clicks = 0;
		TSharedPtr<SButton> Button;
		// Filled by Expose while the tree is built. It points into the canvas, so it is good only
		// while the canvas keeps that slot.
		SCanvas::FSlot* Slot = nullptr;
		TSharedPtr<SCanvas> Canvas;
		Slate.OpenWindow(FVector2D(400.0, 200.0),
			SNew(SOverlay)
			+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center)
			[
				SAssignNew(Canvas, SCanvas)
				+ SCanvas::Slot().Expose(Slot).Position(FVector2D(-150.0, -80.0)).Size(FVector2D(40.0, 20.0))
				[
					SAssignNew(Button, SButton).OnClicked_Lambda([&Clicks] { ++Clicks; return FReply::Handled(); })
				]
			]);
		Slate.RunFrames();
		EXPECT_EQ(Canvas->GetCachedGeometry().GetLocalSize(), FVector2D::ZeroVector) << "a canvas wants no space";
		// With no size of its own, the centred canvas has its origin in the middle of the window
		// at (200, 100); adding (-150, -80) gives (50, 20).
		EXPECT_EQ(Button->GetCachedGeometry().GetAbsolutePosition(), FVector2D(50.0, 20.0));
		EXPECT_EQ(Button->GetCachedGeometry().GetLocalSize(), FVector2D(40.0, 20.0));
		// The canvas's own rectangle is empty, so this click arrives only if hit testing looks at
		// the child's geometry without clipping it to the parent's.
		ASSERT_TRUE(SlateTest::Click(Button.ToSharedRef()));
		EXPECT_EQ(Clicks, 1);

		Slot->SetPosition(FVector2D(10.0, 10.0));
		Slot->SetSize(FVector2D(30.0, 30.0));
		// The slot's new values reach the cached geometry when the next frame arranges it: (200,
		// 100) plus (10, 10) is (210, 110).
		Slate.RunFrames();
		EXPECT_EQ(Button->GetCachedGeometry().GetAbsolutePosition(), FVector2D(210.0, 110.0));
		EXPECT_EQ(Button->GetCachedGeometry().GetLocalSize(), FVector2D(30.0, 30.0));
	}

	TEST_F(SlateCanvas, AScaleBoxFitsItsChildKeepingItsShapeAndASpacerWantsItsSize)
	{
		TSharedPtr<SBox> Child;
		TSharedPtr<SSpacer> Spacer;
		Slate.OpenWindow(FVector2D(300.0, 100.0),
			SNew(SOverlay)
			+ SOverlay::Slot()
			[
				SNew(SScaleBox).Stretch(EStretch::ScaleToFit)
				[
					SAssignNew(Child, SBox).WidthOverride(20.0f).HeightOverride(10.0f)
				]
			]
			+ SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[SAssignNew(Spacer, SSpacer).Size(FVector2D(7.0, 3.0))]);
		Slate.RunFrames();
		// The smaller of 300 / 20 = 15 and 100 / 10 = 10 is the scale, so the child gets 200 by
		// 100. The 100 left of the width is halved, which starts it at x = 50.
		EXPECT_EQ(Child->GetCachedGeometry().GetLocalSize(), FVector2D(200.0, 100.0));
		EXPECT_EQ(Child->GetCachedGeometry().GetAbsolutePosition(), FVector2D(50.0, 0.0));
		// The slot's left and top alignment leaves the spacer its desired size; a filling slot
		// would stretch it over the window.
		EXPECT_EQ(Spacer->GetCachedGeometry().GetLocalSize(), FVector2D(7.0, 3.0));
	}
}
