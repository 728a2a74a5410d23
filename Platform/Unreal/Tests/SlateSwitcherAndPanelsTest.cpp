// The switcher, the scroll box, the uniform grid and the colour swatch, laid out and painted headless.
#include "GetterCallCounter.h"
#include "HeadlessSlate.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Colors/SColorBlock.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SUniformGridPanel.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	class SlateSwitcherAndPanels : public testing::Test
	{
	protected:
		SlateTest::FHeadlessSlate Slate;
	};
}

TEST_F(SlateSwitcherAndPanels, SwitcherShowsOnlyTheActiveSlotAndNothingOutOfRange)
{
	TGetterCallCounter<FText> First([] { return FText::FromString(TEXT("first")); });
	TGetterCallCounter<FText> Second([] { return FText::FromString(TEXT("second")); });
	int32 Index = 0;
	TSharedPtr<SWidgetSwitcher> Switcher;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SAssignNew(Switcher, SWidgetSwitcher).WidgetIndex_Lambda([&Index] { return Index; })
		+ SWidgetSwitcher::Slot()[SNew(STextBlock).Text(First.Attribute())]
		+ SWidgetSwitcher::Slot()[SNew(STextBlock).Text(Second.Attribute())]);

	Slate.RunFrames(2);
	EXPECT_EQ(First.GetCalls(), 2);
	EXPECT_EQ(Second.GetCalls(), 0) << "the inactive slot's getters never run";
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("first")));

	Index = 5;
	const int32 FirstCallsBefore = First.GetCalls();
	Slate.RunFrames();
	EXPECT_EQ(First.GetCalls(), FirstCallsBefore);
	EXPECT_EQ(Second.GetCalls(), 0);
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("first")));
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("second")));

	// A set index replaces the binding for good.
	Switcher->SetActiveWidgetIndex(1);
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
	Slate.OpenWindow(FVector2D(100.0, 50.0), SAssignNew(Scroll, SScrollBox)
		+ SScrollBox::Slot()[SAssignNew(Top, SBox).HeightOverride(40.0f)]
		+ SScrollBox::Slot()[SAssignNew(Bottom, SBox).HeightOverride(40.0f)]);
	Slate.RunFrames();
	EXPECT_EQ(Bottom->GetCachedGeometry().GetAbsolutePosition().Y, 40.0);
	EXPECT_EQ(Scroll->GetScrollOffsetOfEnd(), 30.0f);

	Scroll->SetScrollOffset(100.0f);
	Slate.RunFrames();
	EXPECT_EQ(Top->GetCachedGeometry().GetAbsolutePosition().Y, -30.0) << "the offset stops at the end of the content";
	Scroll->ScrollToStart();
	Slate.RunFrames();
	EXPECT_EQ(Top->GetCachedGeometry().GetAbsolutePosition().Y, 0.0);
	EXPECT_EQ(Scroll->GetClipping(), EWidgetClipping::ClipToBounds);
}

TEST_F(SlateSwitcherAndPanels, UniformGridGivesEqualCellsWithSlotPadding)
{
	TSharedPtr<SBox> Small, Large;
	TSharedPtr<SUniformGridPanel> Grid;
	const TSharedRef<SWidget> Content = SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[SAssignNew(Grid, SUniformGridPanel).SlotPadding(FMargin(3.0f))
		+ SUniformGridPanel::Slot(0, 0)[SAssignNew(Small, SBox).WidthOverride(20.0f).HeightOverride(10.0f)]
		+ SUniformGridPanel::Slot(1, 0)[SAssignNew(Large, SBox).WidthOverride(60.0f).HeightOverride(10.0f)]];
	Slate.OpenWindow(FVector2D(400.0, 100.0), Content);
	Slate.RunFrames();
	EXPECT_EQ(Grid->GetDesiredSize(), FVector2D(132.0, 16.0)) << "two cells of the largest child plus padding";
	EXPECT_EQ(Small->GetCachedGeometry().GetAbsolutePosition(), FVector2D(3.0, 3.0));
	EXPECT_EQ(Small->GetCachedGeometry().GetLocalSize(), FVector2D(60.0, 10.0)) << "fill alignment takes the whole cell";
	EXPECT_EQ(Large->GetCachedGeometry().GetAbsolutePosition(), FVector2D(69.0, 3.0));
}

TEST_F(SlateSwitcherAndPanels, ColorBlockIsSixteenSquareAndTakesPressesOnlyWithAHandler)
{
	int32 Pressed = 0;
	TSharedPtr<SColorBlock> Unbound, Bound;
	int32 BackgroundPresses = 0;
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
	ASSERT_EQ(Painted.Num(), 1);
	EXPECT_EQ(Painted[0]->GetTint(), FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));

	SlateTest::Press(Unbound.ToSharedRef());
	EXPECT_EQ(BackgroundPresses, 1) << "an unbound swatch leaves the press to its parents";
	SlateTest::Press(Bound.ToSharedRef());
	EXPECT_EQ(Pressed, 1);
	EXPECT_EQ(BackgroundPresses, 1);
}
