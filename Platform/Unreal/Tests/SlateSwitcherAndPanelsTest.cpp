// The switcher, the scroll box, the uniform grid and the colour swatch, laid out and painted headless.
#include "GetterCallCounter.h"
#include "HeadlessSlate.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Styling/AppStyle.h"
#include "Widgets/Colors/SColorBlock.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SGridPanel.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SUniformGridPanel.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SOverlay.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	// Gives every test below a fresh headless Slate, as gtest builds a new fixture per test.
	// Widgets held in a test's local variables are released before the fixture ends.
	class SlateSwitcherAndPanels : public testing::Test
	{
	protected:
		SlateTest::FHeadlessSlate Slate;
	};
}

TEST_F(SlateSwitcherAndPanels, SwitcherShowsOnlyTheActiveSlotAndNothingOutOfRange)
{
	// The text is bound through a counter instead of being set, which shows whether a slot was
	// evaluated at all and not merely whether it was visible.
	TGetterCallCounter<FText> First([] { return FText::FromString(TEXT("first")); });
	TGetterCallCounter<FText> Second([] { return FText::FromString(TEXT("second")); });
	int32 Index = 0;
	TSharedPtr<SWidgetSwitcher> Switcher;
	// The lambda reads Index by reference, so assigning to the variable switches slots at the next
	// frame without a call to the widget.
	Slate.OpenWindow(FVector2D(200.0, 100.0), SAssignNew(Switcher, SWidgetSwitcher).WidgetIndex_Lambda([&Index] { return Index; })
		+ SWidgetSwitcher::Slot()[SNew(STextBlock).Text(First.Attribute())]
		+ SWidgetSwitcher::Slot()[SNew(STextBlock).Text(Second.Attribute())]);

	Slate.RunFrames(2);
	// One getter call per frame for the shown text: two frames, two calls.
	EXPECT_EQ(First.GetCalls(), 2);
	EXPECT_EQ(Second.GetCalls(), 0) << "the inactive slot's getters never run";
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("first")));

	// There are two slots, so 5 is past the end. It is neither clamped to the last slot nor
	// treated as an error: nothing shows and no getter runs.
	Index = 5;
	const int32 FirstCallsBefore = First.GetCalls();
	Slate.RunFrames();
	EXPECT_EQ(First.GetCalls(), FirstCallsBefore);
	EXPECT_EQ(Second.GetCalls(), 0);
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("first")));
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("second")));

	// A set index replaces the binding for good.
	Switcher->SetActiveWidgetIndex(1);
	// The old binding would now choose the first slot. The second staying up proves the binding is
	// no longer read.
	Index = 0;
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("second")));
	EXPECT_EQ(Switcher->GetActiveWidgetIndex(), 1);
	EXPECT_EQ(Switcher->GetNumWidgets(), 2);
}

TEST_F(SlateSwitcherAndPanels, ScrollBoxMovesItsContentByTheOffsetAndClipsIt)
{
	TSharedPtr<SScrollBox> Scroll;
	TSharedPtr<SBox> Top, Bottom;
	// Two children of 40 make 80 units of content in a view 50 high, so the furthest useful offset
	// is 80 - 50 = 30.
	Slate.OpenWindow(FVector2D(100.0, 50.0), SAssignNew(Scroll, SScrollBox)
		+ SScrollBox::Slot()[SAssignNew(Top, SBox).HeightOverride(40.0f)]
		+ SScrollBox::Slot()[SAssignNew(Bottom, SBox).HeightOverride(40.0f)]);
	Slate.RunFrames();
	EXPECT_EQ(Bottom->GetCachedGeometry().GetAbsolutePosition().Y, 40.0);
	EXPECT_EQ(Scroll->GetScrollOffsetOfEnd(), 30.0f);

	// Asks for more than the content allows. The offset is cut to 30, which puts the top child at
	// 0 - 30 = -30.
	Scroll->SetScrollOffset(100.0f);
	Slate.RunFrames();
	EXPECT_EQ(Top->GetCachedGeometry().GetAbsolutePosition().Y, -30.0) << "the offset stops at the end of the content";
	Scroll->ScrollToStart();
	Slate.RunFrames();
	EXPECT_EQ(Top->GetCachedGeometry().GetAbsolutePosition().Y, 0.0);
	// Scrolled content really does lie outside the box, as the -30 above shows, so the box has to
	// clip to its bounds to hide it.
	EXPECT_EQ(Scroll->GetClipping(), EWidgetClipping::ClipToBounds);
}

TEST_F(SlateSwitcherAndPanels, UniformGridGivesEqualCellsWithSlotPadding)
{
	TSharedPtr<SBox> Small, Large;
	TSharedPtr<SUniformGridPanel> Grid;
	// The outer box aligns left and top so that the grid is arranged at its desired size;
	// stretched over the 400 by 100 window, its cells would no longer follow from the children.
	const TSharedRef<SWidget> Content = SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[SAssignNew(Grid, SUniformGridPanel).SlotPadding(FMargin(3.0f))
		+ SUniformGridPanel::Slot(0, 0)[SAssignNew(Small, SBox).WidthOverride(20.0f).HeightOverride(10.0f)]
		+ SUniformGridPanel::Slot(1, 0)[SAssignNew(Large, SBox).WidthOverride(60.0f).HeightOverride(10.0f)]];
	Slate.OpenWindow(FVector2D(400.0, 100.0), Content);
	Slate.RunFrames();
	// The largest child is 60 by 10. With 3 of padding on both sides a cell is 66 by 16, and two
	// columns give 132 by 16.
	EXPECT_EQ(Grid->GetDesiredSize(), FVector2D(132.0, 16.0)) << "two cells of the largest child plus padding";
	EXPECT_EQ(Small->GetCachedGeometry().GetAbsolutePosition(), FVector2D(3.0, 3.0));
	EXPECT_EQ(Small->GetCachedGeometry().GetLocalSize(), FVector2D(60.0, 10.0)) << "fill alignment takes the whole cell";
	// The second cell begins at 66, and its padding adds 3.
	EXPECT_EQ(Large->GetCachedGeometry().GetAbsolutePosition(), FVector2D(69.0, 3.0));
}

TEST_F(SlateSwitcherAndPanels, GridSizesEachColumnAndRowToItsLargestChildAndAddedSlotsJoinIt)
{
	TSharedPtr<SBox> A, B, C;
	TSharedPtr<SGridPanel> Grid;
	// Aligned left and top so that the spare room of the window does not reach the columns and
	// rows.
	const TSharedRef<SWidget> Content = SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[SAssignNew(Grid, SGridPanel)
		+ SGridPanel::Slot(0, 0).Padding(FMargin(5.0f))[SAssignNew(A, SBox).WidthOverride(20.0f).HeightOverride(10.0f)]
		+ SGridPanel::Slot(1, 0)[SAssignNew(B, SBox).WidthOverride(40.0f).HeightOverride(4.0f)]];
	// Added to the finished grid, in column 0 of a row that did not exist until now. The grid has
	// to grow by that row just as if the slot had been declared with the others.
	Grid->AddSlot(0, 1).HAlign(HAlign_Right)[SAssignNew(C, SBox).WidthOverride(8.0f).HeightOverride(6.0f)];
	Slate.OpenWindow(FVector2D(400.0, 100.0), Content);
	Slate.RunFrames();
	// Padding counts towards a cell: column 0 is the larger of 20 + 10 and 8, so 30, and row 0 the
	// larger of 10 + 10 and 4, so 20. Column 1 takes 40 from B and row 1 takes 6 from C, giving 70
	// by 26.
	EXPECT_EQ(Grid->GetDesiredSize(), FVector2D(70.0, 26.0)) << "columns 30 and 40 wide, rows 20 and 6 high";
	EXPECT_EQ(A->GetCachedGeometry().GetAbsolutePosition(), FVector2D(5.0, 5.0));
	EXPECT_EQ(B->GetCachedGeometry().GetAbsolutePosition(), FVector2D(30.0, 0.0));
	EXPECT_EQ(B->GetCachedGeometry().GetLocalSize(), FVector2D(40.0, 20.0)) << "fill alignment takes the whole cell";
	// Right aligned in the 30 wide column: 30 - 8 = 22, below the first row's 20.
	EXPECT_EQ(C->GetCachedGeometry().GetAbsolutePosition(), FVector2D(22.0, 20.0));
}

TEST_F(SlateSwitcherAndPanels, OverlayStacksItsSlotsEachAboveEveryLayerOfTheOnesBefore)
{
	TSharedPtr<SBorder> Below, Above;
	const TSharedRef<SOverlay> Layers = SNew(SOverlay)
		+ SOverlay::Slot()[SAssignNew(Below, SBorder).BorderImage(FAppStyle::GetBrush(TEXT("WhiteBrush")))]
		+ SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Bottom).Padding(FMargin(0.0f, 0.0f, 10.0f, 10.0f))
		[SAssignNew(Above, SBorder).BorderImage(FAppStyle::GetBrush(TEXT("WhiteBrush")))[SNew(SBox).WidthOverride(30.0f).HeightOverride(20.0f)]];
	Slate.OpenWindow(FVector2D(200.0, 100.0), Layers);
	Slate.RunFrames();
	EXPECT_EQ(Below->GetCachedGeometry().GetLocalSize(), FVector2D(200.0, 100.0));
	// The border is 30 + 4 by 20 + 4, so 34 by 24. With 10 of slot padding from the corner it
	// starts at 200 - 10 - 34 = 156 and 100 - 10 - 24 = 66.
	EXPECT_EQ(Above->GetCachedGeometry().GetAbsolutePosition(), FVector2D(156.0, 66.0)) << "the border and its padding of 2 in the bottom right corner";
	const TArray<const FSlateDrawElement*> BelowDrawn = SlateTest::LastPaintedElements(*Below);
	const TArray<const FSlateDrawElement*> AboveDrawn = SlateTest::LastPaintedElements(*Above);
	// Both lists are indexed below, so an empty one has to end the test here.
	ASSERT_FALSE(BelowDrawn.IsEmpty());
	ASSERT_FALSE(AboveDrawn.IsEmpty());
	// Compares the upper border's first element with the lower border's last, which is stricter
	// than comparing the first of both: layers used inside the lower slot must not reach into the
	// upper one.
	EXPECT_GT(AboveDrawn[0]->GetLayer(), BelowDrawn.Last()->GetLayer());
}

TEST_F(SlateSwitcherAndPanels, ColorBlockIsSixteenSquareAndTakesPressesOnlyWithAHandler)
{
	int32 Pressed = 0;
	TSharedPtr<SColorBlock> Unbound, Bound;
	int32 BackgroundPresses = 0;
	// The surrounding border counts the presses that bubble up to it, which is how an unhandled
	// press on a swatch becomes visible to the test.
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SBorder).OnMouseButtonDown_Lambda([&BackgroundPresses](const FGeometry&, const FPointerEvent&) {
		++BackgroundPresses;
		return FReply::Handled();
	})[SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Unbound, SColorBlock).Color(FLinearColor(1.0f, 0.0f, 0.0f, 1.0f))]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Bound, SColorBlock).OnMouseButtonDown_Lambda([&Pressed](const FGeometry&, const FPointerEvent&) {
			++Pressed;
			return FReply::Handled();
		})]]]);
	Slate.RunFrames();
	EXPECT_EQ(Unbound->GetDesiredSize(), FVector2D(16.0, 16.0));
	const TArray<const FSlateDrawElement*> Painted = SlateTest::LastPaintedElements(*Unbound);
	// Asserted because the element is indexed next. One element means the swatch paints its colour
	// and nothing else.
	ASSERT_EQ(Painted.Num(), 1);
	EXPECT_EQ(Painted[0]->GetTint(), FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));

	SlateTest::Press(Unbound.ToSharedRef());
	EXPECT_EQ(BackgroundPresses, 1) << "an unbound swatch leaves the press to its parents";
	SlateTest::Press(Bound.ToSharedRef());
	EXPECT_EQ(Pressed, 1);
	// Still 1 from the earlier press: the bound swatch replied Handled, so the second press
	// stopped there and never reached the border.
	EXPECT_EQ(BackgroundPresses, 1);
}
