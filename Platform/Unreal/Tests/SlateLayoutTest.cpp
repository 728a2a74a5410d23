/*
 * Checks the sizes and positions that layout gives to widgets: box panel slots, alignment,
 * padding, size limits, text, images and justification. LayOut shows a tree in a window of known
 * size and runs one frame; after that, a widget's desired size tells what it asked for and its
 * cached geometry what it was given. The expected numbers follow from the window size, 400 by 100
 * unless a test passes another. Where a result depends on a font, it is compared with another
 * measurement and not with a fixed number. Tests that change a tree afterwards run a further frame
 * before reading it again.
 */
#include "Brushes/SlateImageBrush.h"
#include "Fonts/FontMeasure.h"
#include "HeadlessSlate.h"
#include "WidgetQueries.h"
#include "Styling/CoreStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	struct FArranged
	{
		double X;
		double Width;
	};

	// Reads the horizontal placement from the last frame, so a frame must have run first. X is
	// absolute and includes the offsets of all ancestors, while the width is the widget's own.
	FArranged ArrangedAlong(const TSharedRef<SWidget>& Widget)
	{
		const FGeometry& Geometry = Widget->GetCachedGeometry();
		return {Geometry.GetAbsolutePosition().X, Geometry.GetLocalSize().X};
	}

	class SlateLayout : public testing::Test
	{
	protected:
		// Lays the content out in a window of that size for one frame.
		void LayOut(const TSharedRef<SWidget>& Content, const FVector2D& Size = FVector2D(400.0, 100.0))
		{
			// The geometry is cached by the frame and not by opening the window, so both steps are
			// needed before anything can be checked.
			Slate.OpenWindow(Size, Content);
			Slate.RunFrames();
		}

		SlateTest::FHeadlessSlate Slate;
	};
}

TEST_F(SlateLayout, HorizontalBoxSlotsTakeAutoFillAndMaximumWidths)
{
	TSharedPtr<SBox> Fixed, Fill, One, Three, Capped, HiddenBox, AfterHidden, CollapsedBox, AfterCollapsed;
	// Each row is 400 wide. Auto slots and padding are taken off first, and fill slots share the
	// rest by weight; a slot with no rule fills with weight 1. In the first row 4 of padding and
	// 50 of box leave 346, starting at 54. In the second, weights 1 and 3 give 100 and 300.
	const TSharedRef<SVerticalBox> Rows = SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth().Padding(4.0f, 0.0f, 0.0f, 0.0f)[SAssignNew(Fixed, SBox).WidthOverride(50.0f)]
			+ SHorizontalBox::Slot()[SAssignNew(Fill, SBox)]]
		+ SVerticalBox::Slot().AutoHeight()[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f)[SAssignNew(One, SBox)]
			+ SHorizontalBox::Slot().FillWidth(3.0f)[SAssignNew(Three, SBox)]]
		+ SVerticalBox::Slot().AutoHeight()[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f).MaxWidth(30.0f)[SAssignNew(Capped, SBox)]]
		+ SVerticalBox::Slot().AutoHeight()[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(HiddenBox, SBox).WidthOverride(50.0f).Visibility(EVisibility::Hidden)]
			+ SHorizontalBox::Slot()[SAssignNew(AfterHidden, SBox)]]
		+ SVerticalBox::Slot().AutoHeight()[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(CollapsedBox, SBox).WidthOverride(50.0f).Visibility(EVisibility::Collapsed)]
			+ SHorizontalBox::Slot()[SAssignNew(AfterCollapsed, SBox)]];
	LayOut(Rows);

	// The hidden box still costs its row 50, leaving 350 for the fill beside it, whereas the
	// collapsed one costs nothing and leaves the full 400.
	struct FCase
	{
		const char* Name;
		TSharedPtr<SBox> Widget;
		double X;
		double Width;
	} const Cases[] = {
		{"auto slot with left padding", Fixed, 4.0, 50.0},
		{"fill after the auto slot", Fill, 54.0, 346.0},
		{"fill of 1", One, 0.0, 100.0},
		{"fill of 3", Three, 100.0, 300.0},
		{"lone fill capped at 30", Capped, 0.0, 30.0},
		{"hidden keeps its width", HiddenBox, 0.0, 50.0},
		{"fill after a hidden child", AfterHidden, 50.0, 350.0},
		{"fill after a collapsed child", AfterCollapsed, 0.0, 400.0},
	};
	for (const FCase& Case : Cases)
	{
		const FArranged Arranged = ArrangedAlong(Case.Widget.ToSharedRef());
		EXPECT_DOUBLE_EQ(Arranged.X, Case.X) << Case.Name;
		EXPECT_DOUBLE_EQ(Arranged.Width, Case.Width) << Case.Name;
	}
}

TEST_F(SlateLayout, VerticalBoxStacksAutoHeightsThenSharesTheRest)
{
	TSharedPtr<SBox> Top, Middle, Bottom;
	// The top slot uses 10 + 20 + 10 = 40 of the 200.
	LayOut(SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f)[SAssignNew(Top, SBox).HeightOverride(20.0f)]
		+ SVerticalBox::Slot().FillHeight(1.0f).MaxHeight(24.0f)[SAssignNew(Middle, SBox)]
		+ SVerticalBox::Slot().FillHeight(1.0f)[SAssignNew(Bottom, SBox)],
		FVector2D(100.0, 200.0));
	EXPECT_DOUBLE_EQ(Top->GetCachedGeometry().GetAbsolutePosition().Y, 10.0);
	EXPECT_DOUBLE_EQ(Top->GetCachedGeometry().GetLocalSize().Y, 20.0);
	// Both fills share the 160 left; the first is capped at 24 and the second keeps its share.
	EXPECT_DOUBLE_EQ(Middle->GetCachedGeometry().GetAbsolutePosition().Y, 40.0);
	EXPECT_DOUBLE_EQ(Middle->GetCachedGeometry().GetLocalSize().Y, 24.0);
	// The last box starts right after the capped one, at 40 + 24 = 64. It ends at 144, so the 56
	// that the cap left over are not handed to anyone.
	EXPECT_DOUBLE_EQ(Bottom->GetCachedGeometry().GetAbsolutePosition().Y, 64.0);
	EXPECT_DOUBLE_EQ(Bottom->GetCachedGeometry().GetLocalSize().Y, 80.0);
}

TEST_F(SlateLayout, ASlotsMaximumCapsItsChildAloneWithThePaddingOutside)
{
	// A fill slot and an auto slot, each capped at 24 with 5 above and below, then a third child.
	TSharedPtr<SBox> Filled, Automatic, After;
	TSharedPtr<SVerticalBox> FillBox, AutoBox;
	TSharedPtr<SBox> Wide, Beside;
	TSharedPtr<SHorizontalBox> Row;
	// The first two columns are each 10 wide, so the third starts at x 20. That puts its capped
	// child at 20 + 2 = 22 and the one beside it at 22 + 30 = 52.
	LayOut(SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(FillBox, SVerticalBox)
			+ SVerticalBox::Slot().MaxHeight(24.0f).Padding(0.0f, 5.0f)[SAssignNew(Filled, SBox).WidthOverride(10.0f).HeightOverride(40.0f)]]
		+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(AutoBox, SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight().MaxHeight(24.0f).Padding(0.0f, 5.0f)[SAssignNew(Automatic, SBox).WidthOverride(10.0f).HeightOverride(40.0f)]
			+ SVerticalBox::Slot().AutoHeight()[SAssignNew(After, SBox).WidthOverride(10.0f).HeightOverride(10.0f)]]
		+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Row, SHorizontalBox)
			+ SHorizontalBox::Slot().MaxWidth(30.0f).Padding(2.0f, 0.0f, 0.0f, 0.0f)[SAssignNew(Wide, SBox).WidthOverride(90.0f)]
			+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Beside, SBox).WidthOverride(10.0f)]],
		FVector2D(400.0, 200.0));

	EXPECT_DOUBLE_EQ(FillBox->GetDesiredSize().Y, 34.0) << "24 for the child, 10 of padding";
	// The capped slot asks for 5 + 24 + 5 = 34, although its child wants 40, and the third child
	// adds 10. The same 34 is where that child is placed.
	EXPECT_DOUBLE_EQ(AutoBox->GetDesiredSize().Y, 44.0);
	EXPECT_DOUBLE_EQ(Row->GetDesiredSize().X, 42.0) << "2 of padding, 30 for the child, 10 beside";
	struct FCase
	{
		const char* Name;
		TSharedPtr<SBox> Widget;
		double Position;
		double Size;
		// Selects the axis that is compared: y and height for the two vertical boxes, x and width
		// for the row.
		bool bVertical;
	} const Cases[] = {
		{"fill slot's child", Filled, 5.0, 24.0, true},
		{"auto slot's child", Automatic, 5.0, 24.0, true},
		{"child after the padded auto slot", After, 34.0, 10.0, true},
		{"capped child after its left padding", Wide, 22.0, 30.0, false},
		{"child beside the capped slot", Beside, 52.0, 10.0, false},
	};
	for (const FCase& Case : Cases)
	{
		const FGeometry& Geometry = Case.Widget->GetCachedGeometry();
		EXPECT_DOUBLE_EQ(Case.bVertical ? Geometry.GetAbsolutePosition().Y : Geometry.GetAbsolutePosition().X, Case.Position) << Case.Name;
		EXPECT_DOUBLE_EQ(Case.bVertical ? Geometry.GetLocalSize().Y : Geometry.GetLocalSize().X, Case.Size) << Case.Name;
	}
}

TEST_F(SlateLayout, AlignmentPlacesAChildWithinItsSlot)
{
	TSharedPtr<SBox> Left, Centre, Right, Filled;
	LayOut(SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[SAssignNew(Left, SBox).WidthOverride(20.0f).HeightOverride(10.0f)]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)[SAssignNew(Centre, SBox).WidthOverride(20.0f).HeightOverride(10.0f)]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right).Padding(0.0f, 0.0f, 5.0f, 0.0f)[SAssignNew(Right, SBox).WidthOverride(20.0f).HeightOverride(10.0f)]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Filled, SBox).WidthOverride(20.0f).HeightOverride(10.0f)],
		FVector2D(100.0, 100.0));
	EXPECT_DOUBLE_EQ(ArrangedAlong(Left.ToSharedRef()).X, 0.0);
	// The slot is 100 wide and the box 20, so centring leaves (100 - 20) / 2 = 40 on each side.
	EXPECT_DOUBLE_EQ(ArrangedAlong(Centre.ToSharedRef()).X, 40.0);
	// Right alignment works inside the padding: 100 - 5 - 20 = 75.
	EXPECT_DOUBLE_EQ(ArrangedAlong(Right.ToSharedRef()).X, 75.0);
	// Without an alignment the child fills its slot, so its width override of 20 shapes only the
	// desired size.
	EXPECT_DOUBLE_EQ(ArrangedAlong(Filled.ToSharedRef()).Width, 100.0);
}

TEST_F(SlateLayout, BorderPadsByTwoAndFillsByDefault)
{
	TSharedPtr<SBox> Inside;
	LayOut(SNew(SBorder)[SAssignNew(Inside, SBox)]);
	EXPECT_EQ(Inside->GetCachedGeometry().GetAbsolutePosition(), FVector2D(2.0, 2.0));
	// The padding is taken off on both sides: 400 - 4 = 396 and 100 - 4 = 96.
	EXPECT_EQ(Inside->GetCachedGeometry().GetLocalSize(), FVector2D(396.0, 96.0));
}

TEST_F(SlateLayout, BoxKeepsItsContentBetweenMinimumAndMaximumDesiredSizes)
{
	TSharedPtr<SBox> Small, Large, Overridden;
	LayOut(SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[SAssignNew(Small, SBox).MinDesiredWidth(60.0f).MinDesiredHeight(8.0f)[SNew(SBox).WidthOverride(10.0f)]]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[SAssignNew(Large, SBox).MaxDesiredWidth(30.0f)[SNew(SBox).WidthOverride(90.0f)]]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[SAssignNew(Overridden, SBox).WidthOverride(15.0f).MinDesiredWidth(60.0f)[SNew(SBox).WidthOverride(90.0f)]]);
	// The content asks for 10 by 0, and the minimums raise both numbers.
	EXPECT_EQ(Small->GetDesiredSize(), FVector2D(60.0, 8.0));
	EXPECT_DOUBLE_EQ(Large->GetDesiredSize().X, 30.0);
	// An override wins over the minimum as well as the content: 15 stays 15 although the minimum
	// is 60 and the content asks for 90.
	EXPECT_DOUBLE_EQ(Overridden->GetDesiredSize().X, 15.0);
	EXPECT_DOUBLE_EQ(ArrangedAlong(Small.ToSharedRef()).Width, 60.0);
}

TEST_F(SlateLayout, TextIsMeasuredInItsFontWithItsMinimumWidthAndMargin)
{
	TSharedPtr<STextBlock> Small, Large, Default, Padded, Wide;
	LayOut(SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[SAssignNew(Small, STextBlock).Text(FText::FromString(TEXT("Hello"))).Font(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 9))]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[SAssignNew(Large, STextBlock).Text(FText::FromString(TEXT("Hello"))).Font(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 14))]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[SAssignNew(Default, STextBlock).Text(FText::FromString(TEXT("Hello")))]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[SAssignNew(Padded, STextBlock).Text(FText::FromString(TEXT("Hello"))).Margin(FMargin(3.0f, 1.0f))]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[SAssignNew(Wide, STextBlock).Text(FText::FromString(TEXT("Hi"))).MinDesiredWidth(120.0f)]);
	// Serves as the yardstick for the blocks below, since its exact size depends on the font. The
	// default font must match it, so the default is the regular face at size 9.
	const FVector2D SmallSize = Small->GetDesiredSize();
	EXPECT_GT(SmallSize.X, 20.0);
	EXPECT_GT(SmallSize.Y, 10.0);
	EXPECT_GT(Large->GetDesiredSize().X, SmallSize.X);
	EXPECT_GT(Large->GetDesiredSize().Y, SmallSize.Y);
	EXPECT_EQ(Default->GetDesiredSize(), SmallSize);
	// The margin of 3 and 1 applies to both sides of each axis and so adds 6 and 2.
	EXPECT_EQ(Padded->GetDesiredSize(), SmallSize + FVector2D(6.0, 2.0));
	EXPECT_DOUBLE_EQ(Wide->GetDesiredSize().X, 120.0);
	EXPECT_DOUBLE_EQ(ArrangedAlong(Wide.ToSharedRef()).Width, 120.0);
}

TEST_F(SlateLayout, TextIsAsWideAsTheSumOfItsCharactersOnItsWidestLine)
{
	const TSharedRef<FSlateFontMeasure> Measure = FSlateFontMeasure::Get();
	const FSlateFontInfo Font = FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 10);
	// Scale defaults to 1, so only the scaling checks at the end pass one.
	const auto Width = [&](const TCHAR* Text, float Scale = 1.0f) { return Measure->Measure(FString(Text), Font, Scale).X; };
	// ASCII and other characters (here U+00E9 and U+20AC) add up alike, in any order.
	EXPECT_GT(Width(TEXT("\u00e9")), 0.0);
	// Plain addition holds only if no kerning is applied between neighbouring characters.
	// Measuring character by character relies on the same rule.
	EXPECT_DOUBLE_EQ(Width(TEXT("a\u00e9b\u20ac")), Width(TEXT("a")) + Width(TEXT("\u00e9")) + Width(TEXT("b")) + Width(TEXT("\u20ac")));
	EXPECT_DOUBLE_EQ(Width(TEXT("\u20acba")), Width(TEXT("a\u20acb")));
	const FVector2D TwoLines = Measure->Measure(FString(TEXT("ab\ncde")), Font);
	// The widest line decides the width, here the second one, while the height counts every line.
	EXPECT_DOUBLE_EQ(TwoLines.X, Width(TEXT("cde")));
	EXPECT_DOUBLE_EQ(TwoLines.Y, 2.0 * Measure->Measure(FString(TEXT("a")), Font).Y);
	// A scale measures as the font at that size would.
	FSlateFontInfo Double = Font;
	// Doubling the size from 10 to 20 has to give the same width as measuring at size 10 with a
	// scale of 2.
	Double.Size *= 2.0f;
	EXPECT_DOUBLE_EQ(Width(TEXT("Hello"), 2.0f), Measure->Measure(FString(TEXT("Hello")), Double).X);
	EXPECT_GT(Width(TEXT("Hello"), 2.0f), Width(TEXT("Hello")));
}

TEST_F(SlateLayout, WrappedTextTakesMoreLinesInANarrowBox)
{
	TSharedPtr<STextBlock> Wrapped, Single;
	const FText Words = FText::FromString(TEXT("one two three four five six seven eight"));
	// The second block has a wrap width far beyond its text and so stays on one line; its height
	// is the measure for the first, whose slot is capped at 60.
	LayOut(SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().MaxWidth(60.0f)[SAssignNew(Wrapped, STextBlock).Text(Words).AutoWrapText(true)]
		+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Single, STextBlock).Text(Words).WrapTextAt(10000.0f)]);
	// Wrapping follows the width of the last layout, so the second frame wraps.
	Slate.RunFrames();
	// More than 2.5 line heights means at least three lines.
	EXPECT_GT(Wrapped->GetDesiredSize().Y, 2.5 * Single->GetDesiredSize().Y);
	EXPECT_LE(Wrapped->GetDesiredSize().X, 60.0);
}

TEST_F(SlateLayout, ImageTakesItsBrushSize)
{
	// The size comes from the brush and not from a loaded picture, so the path does not need to
	// exist. The widget gets a pointer to this local brush, which must stay alive while frames
	// run.
	const FSlateImageBrush Brush(FString(TEXT("/nowhere/icon.png")), FVector2D(24.0, 16.0));
	TSharedPtr<SImage> Image, Empty;
	LayOut(SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Image, SImage).Image(&Brush)]
		+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Empty, SImage)]);
	EXPECT_EQ(Image->GetDesiredSize(), FVector2D(24.0, 16.0));
	// An image without a brush asks for no room at all.
	EXPECT_EQ(Empty->GetDesiredSize(), FVector2D::ZeroVector);
}

TEST_F(SlateLayout, LiveSlotChangesAndRemovalsTakeEffectInTheNextFrame)
{
	// Filled in by Expose while the row is built. The slot belongs to the row, so the pointer is
	// good only as long as that slot stays in it.
	SHorizontalBox::FSlot* Second = nullptr;
	TSharedPtr<SBox> First, Third;
	const TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()[SAssignNew(First, SBox)]
		+ SHorizontalBox::Slot().Expose(Second)[SNew(SBox)]
		+ SHorizontalBox::Slot()[SAssignNew(Third, SBox)];
	LayOut(Row);
	// Three equal shares of 400 put the third box at 266.67, which has no exact binary value;
	// hence the tolerance.
	EXPECT_NEAR(ArrangedAlong(Third.ToSharedRef()).X, 800.0 / 3.0, 1e-3);

	Second->SetFillWidth(2.0f);
	Slate.RunFrames();
	// Weights 1, 2 and 1 give 100, 200 and 100, so the third box starts at 300.
	EXPECT_DOUBLE_EQ(ArrangedAlong(Third.ToSharedRef()).X, 300.0);

	Second->SetAutoWidth();
	Second->SetPadding(FMargin(10.0f, 0.0f));
	Slate.RunFrames();
	// The second slot now holds an empty box of width 0 and 20 of padding. The other two share
	// 380, so the third starts at 190 + 20 = 210.
	EXPECT_DOUBLE_EQ(ArrangedAlong(Third.ToSharedRef()).X, 210.0);

	// The slot is found by the widget in it. With the first gone, only the 20 of padding stand
	// before the third box, which takes the remaining 380.
	Row->RemoveSlot(First.ToSharedRef());
	Slate.RunFrames();
	EXPECT_DOUBLE_EQ(ArrangedAlong(Third.ToSharedRef()).X, 20.0);
	EXPECT_DOUBLE_EQ(ArrangedAlong(Third.ToSharedRef()).Width, 380.0);
}

TEST_F(SlateLayout, JustificationPlacesEachTextLine)
{
	TSharedPtr<STextBlock> Left, Centre, Right;
	const FText Text = FText::FromString(TEXT("Hello"));
	// The slots stretch each block to the full 400, which leaves room for the line to move within
	// the block.
	LayOut(SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Left, STextBlock).Text(Text)]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Centre, STextBlock).Text(Text).Justification(ETextJustify::Center)]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Right, STextBlock).Text(Text).Justification(ETextJustify::Right).Margin(FMargin(0.0f, 0.0f, 10.0f, 0.0f))]);
	const double TextWidth = Left->GetDesiredSize().X;
	// Reads where the line was painted. The block's own geometry starts at 0 in all three cases
	// and would not show the justification.
	auto LineX = [](const TSharedPtr<STextBlock>& Block) { return SlateTest::LastPaintedElements(*Block)[0]->GetPaintGeometry().DrawPosition.X; };
	EXPECT_NEAR(LineX(Left), 0.0, 1e-3);
	EXPECT_NEAR(LineX(Centre), (400.0 - TextWidth) / 2.0, 1e-3);
	// The right margin comes off before the line is placed: 400 - 10 = 390 is where the text ends.
	EXPECT_NEAR(LineX(Right), 390.0 - TextWidth, 1e-3);
}
