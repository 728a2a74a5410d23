/*
 * Runs Slate frames without a display and checks what a frame does with its widgets: which
 * attributes it reads and how often, what ticks, what gets laid out, and which draw elements
 * painting records. A test builds a widget tree in a window, runs frames, then reads getter
 * counts, cached geometry or the recorded elements. Small helper widgets and a shared order log
 * make ticks, lines and read order observable. Expected results belong to the last frame run, so a
 * change to a widget is followed by another frame before it is checked.
 */
#include "EditorFrame.h"
#include "GetterCallCounter.h"
#include "HeadlessSlate.h"
#include "TickableEditorObject.h"
#include "WidgetQueries.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SLeafWidget.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
	FText TextOf(const TCHAR* Text)
	{
		return FText::FromString(Text);
	}

	// Makes its content the first time it ticks.
	class SContentOnFirstTick : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SContentOnFirstTick) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&) {}
		// Fills the slot on the first tick only. Later ticks just count, so the text block made in
		// frame one stays the same widget in the frames after it.
		void Tick(const FGeometry&, const double, const float) override
		{
			++Ticks;
			if (Ticks == 1) ChildSlot[SNew(STextBlock).Text(TextOf(TEXT("Made in a tick")))];
		}
		// Read by the tests: 0 means the widget was never ticked, and therefore that its slot was
		// never filled.
		int32 Ticks = 0;
	};

	// Draws a line across itself.
	class SLineDrawer : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SLineDrawer) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&) {}

	protected:
		// The height of 10 is what an auto-height row gets from this widget, whatever width the
		// row stretches it to.
		FVector2D ComputeDesiredSize(float) const override { return FVector2D(10.0, 10.0); }
		// Records one line and returns the layer it was given, since a single element needs no
		// layer above it.
		int32 OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
			const FWidgetStyle&, bool bParentEnabled) const override
		{
			// The points are in local space, from the top left corner to the bottom right one; the
			// paint geometry passed along carries the widget's place in the window. A widget
			// arranged at 300 by 10 gets a line from (0, 0) to (300, 10).
			TArray<FVector2D> Points;
			Points.Add(FVector2D(0.0, 0.0));
			Points.Add(AllottedGeometry.GetLocalSize());
			// Red and a thickness of 2 are values the tests look for again. The thickness differs
			// from the 1 a text element reports, so a leftover from an earlier frame would show.
			FSlateDrawElement::MakeLines(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Points, DrawEffectFor(ShouldBeEnabled(bParentEnabled)),
				FLinearColor::Red, true, 2.0f);
			return LayerId;
		}
	};

	// GoogleTest builds a new fixture for each test, so each one starts with its own headless
	// Slate and none of the windows of the test before.
	class SlateFrame : public testing::Test
	{
	protected:
		SlateTest::FHeadlessSlate Slate;
	};
}

TEST_F(SlateFrame, ACollapsedWidgetReadsOnlyItsVisibility)
{
	// The counters wrap getters and hand them out as attributes, so each evaluation by Slate is
	// counted. The collapsed box has a text block inside, whose getter must not run at all.
	TGetterCallCounter<EVisibility> Visibility([] { return EVisibility::Collapsed; });
	TGetterCallCounter<FText> HiddenText([] { return TextOf(TEXT("never")); });
	TGetterCallCounter<FText> ShownText([] { return TextOf(TEXT("shown")); });
	TGetterCallCounter<FMargin> ShownMargin([] { return FMargin(1.0f); });
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SNew(SBox).Visibility(Visibility.Attribute())[SNew(STextBlock).Text(HiddenText.Attribute())]]
		+ SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(ShownText.Attribute()).Margin(ShownMargin.Attribute())]);
	Slate.RunFrames(3);
	// Three frames give three reads, not six or more: within a frame, measuring and painting have
	// to share one evaluation of an attribute. A second read per frame would double these counts.
	EXPECT_EQ(Visibility.GetCalls(), 3);
	EXPECT_EQ(HiddenText.GetCalls(), 0);
	EXPECT_EQ(ShownText.GetCalls(), 3);
	EXPECT_EQ(ShownMargin.GetCalls(), 3);
}

TEST_F(SlateFrame, AnExplicitPrepassMeasuresAtOnceAlsoBeforeTheFirstFrame)
{
	// This box is in no window and no frame has run, so its desired size can only come from the
	// explicit prepass.
	const TSharedRef<SBox> Box = SNew(SBox).WidthOverride(50.0f).HeightOverride(20.0f);
	Box->SlatePrepass();
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(50.0, 20.0));
	// Again in the same frame: the attributes are read again.
	TGetterCallCounter<FOptionalSize> Width([] { return FOptionalSize(30.0f); });
	// Only the width override is replaced. The height of 20 set at construction has to survive,
	// which is why the second size is 30 by 20.
	Box->SetWidthOverride(Width.Attribute());
	Box->SlatePrepass();
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(30.0, 20.0));
	// The prepass reads the getter once. Asking for the desired size returns the stored result and
	// does not evaluate the attribute again.
	EXPECT_EQ(Width.GetCalls(), 1);
}

TEST_F(SlateFrame, AttributesAreReadInTreeOrder)
{
	std::vector<std::string> Order;
	// Name is captured as a pointer, which works because the callers pass string literals. Order
	// is captured by reference, so no frame may run these getters after the test body has ended.
	auto Reads = [&Order](const char* Name) { return TAttribute<FText>::CreateLambda([&Order, Name] { Order.push_back(Name); return TextOf(TEXT("x")); }); };
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SNew(SBorder).Visibility(TAttribute<EVisibility>::CreateLambda([&Order] { Order.push_back("border"); return EVisibility::Visible; }))
			[SNew(STextBlock).Text(Reads("inner"))]]
		+ SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(Reads("after"))]);
	Slate.RunFrames();
	// The order is depth first: the border's own visibility, then the text inside it, then the
	// next slot. Comparing the whole list also proves that one frame reads each of the three once.
	EXPECT_EQ(Order, (std::vector<std::string>{"border", "inner", "after"}));
}

// Ticking has to come before measuring in a frame. If the prepass ran first, the new text block
// would have no size or position until the following frame.
TEST_F(SlateFrame, WhatATickMakesIsLaidOutAndPaintedInThatFrame)
{
	TSharedPtr<SContentOnFirstTick> Maker;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SBorder)[SAssignNew(Maker, SContentOnFirstTick)]);
	Slate.RunFrames();
	EXPECT_EQ(Maker->Ticks, 1);
	const TSharedPtr<SWidget> Made = SlateTest::FindWidgetShowingText(TEXT("Made in a tick"));
	// An assertion and not an expectation, because the lines below dereference the result.
	ASSERT_TRUE(Made.IsValid());
	// The offset of 2 on both axes is the border's default padding; the compound widget in between
	// adds none.
	EXPECT_EQ(Made->GetCachedGeometry().GetAbsolutePosition(), FVector2D(2.0, 2.0));
	EXPECT_GT(Made->GetDesiredSize().X, 0.0);
}

// Hidden differs from collapsed in that the widget still takes up room. It is measured and
// arranged but neither ticked nor painted, and a search by shown text does not find it.
TEST_F(SlateFrame, HiddenWidgetsNeitherTickNorPaint)
{
	TSharedPtr<SContentOnFirstTick> Hidden;
	TSharedPtr<STextBlock> HiddenText;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Hidden, SContentOnFirstTick).Visibility(EVisibility::Hidden)]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(HiddenText, STextBlock).Text(TextOf(TEXT("unseen"))).Visibility(EVisibility::Hidden)]);
	Slate.RunFrames(2);
	EXPECT_EQ(Hidden->Ticks, 0);
	EXPECT_TRUE(SlateTest::LastPaintedElements(*HiddenText).IsEmpty());
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("unseen")).IsValid());
	// A width above zero shows that the hidden block went through layout, so the missing elements
	// are not merely the result of an empty geometry.
	EXPECT_GT(HiddenText->GetCachedGeometry().GetLocalSize().X, 0.0);
}

TEST_F(SlateFrame, ADisabledParentDisablesItsChildrenAndTheirDrawing)
{
	TSharedPtr<SBorder> Parent;
	TSharedPtr<STextBlock> Child, Sibling;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Parent, SBorder).IsEnabled(false)[SAssignNew(Child, STextBlock).Text(TextOf(TEXT("off")))]]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Sibling, STextBlock).Text(TextOf(TEXT("on")))]);
	Slate.RunFrames();
	// IsEnabled answers for the child's own setting, which nobody changed. IsFrameEnabled also
	// takes in the ancestors as the frame saw them, so it is false below the disabled border.
	EXPECT_TRUE(Child->IsEnabled());
	EXPECT_FALSE(Child->IsFrameEnabled());
	EXPECT_TRUE(Sibling->IsFrameEnabled());
	const TArray<const FSlateDrawElement*> ChildElements = SlateTest::LastPaintedElements(*Child);
	// Stops the test if nothing was recorded, since the next lines index element 0.
	ASSERT_EQ(ChildElements.Num(), 1);
	EXPECT_EQ(ChildElements[0]->GetDrawEffects(), ESlateDrawEffect::DisabledEffect);
	EXPECT_EQ(uint8(ChildElements[0]->GetDrawEffects()), 32) << "the engine's bit of DisabledEffect";
	EXPECT_EQ(SlateTest::LastPaintedElements(*Parent)[0]->GetDrawEffects(), ESlateDrawEffect::DisabledEffect);
	EXPECT_EQ(SlateTest::LastPaintedElements(*Sibling)[0]->GetDrawEffects(), ESlateDrawEffect::None);
	// Every flag on the engine's bit.
	const std::pair<ESlateDrawEffect, uint8> Bits[] = {{ESlateDrawEffect::NoBlending, 1}, {ESlateDrawEffect::PreMultipliedAlpha, 2},
		{ESlateDrawEffect::NoGamma, 4}, {ESlateDrawEffect::InvertAlpha, 8}, {ESlateDrawEffect::NoPixelSnapping, 16},
		{ESlateDrawEffect::DisabledEffect, 32}, {ESlateDrawEffect::IgnoreTextureAlpha, 64}, {ESlateDrawEffect::ReverseGamma, 128}};
	// Each flag is a single bit, so flags can be combined in one byte. The casts pin the numeric
	// values, which a comparison between enumerators would not notice changing.
	for (const auto& [Flag, Bit] : Bits) EXPECT_EQ(uint8(Flag), Bit);

	// The child itself is left alone: its frame state follows the parent once another frame has
	// run.
	Parent->SetEnabled(true);
	Slate.RunFrames();
	EXPECT_TRUE(Child->IsFrameEnabled());
}

TEST_F(SlateFrame, RecordsBoxesTextsAndLinesWithLayerTintClipAndPainter)
{
	TSharedPtr<SBorder> Border;
	TSharedPtr<STextBlock> Text;
	TSharedPtr<SLineDrawer> Lines;
	TSharedPtr<SBox> Clipper;
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(300.0, 200.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Border, SBorder).BorderBackgroundColor(FLinearColor(0.5f, 0.5f, 0.5f))
			[SAssignNew(Text, STextBlock).Text(TextOf(TEXT("Label"))).ColorAndOpacity(FLinearColor::Green)]]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Clipper, SBox).WidthOverride(5.0f).HeightOverride(5.0f).Clipping(EWidgetClipping::ClipToBounds)
			[SAssignNew(Lines, SLineDrawer)]]);
	Slate.RunFrames();

	const FSlateWindowElementList* List = SlateTest::LastPaintedWindow(*Window);
	ASSERT_NE(List, nullptr);
	// Three elements for a tree of more widgets: the border's box, the label and the line. The
	// vertical box and the clipping SBox draw nothing of their own.
	ASSERT_EQ(List->GetDrawElements().Num(), 3);

	const FSlateDrawElement& Box = *SlateTest::LastPaintedElements(*Border)[0];
	EXPECT_EQ(Box.GetElementType(), FSlateDrawElement::EElementType::ET_Box);
	// The recorded tint is a product and not the bare background colour: 0.5 as set above times a
	// further factor of 0.05 gives 0.025.
	EXPECT_EQ(Box.GetTint(), FLinearColor(0.025f, 0.025f, 0.025f));
	EXPECT_EQ(Box.GetPaintGeometry().DrawSize, Border->GetCachedGeometry().GetLocalSize());

	const FSlateDrawElement& Label = *SlateTest::LastPaintedElements(*Text)[0];
	EXPECT_EQ(Label.GetElementType(), FSlateDrawElement::EElementType::ET_Text);
	EXPECT_EQ(Label.GetText(), TEXT("Label"));
	EXPECT_EQ(Label.GetFontInfo(), FCoreStyle::GetDefaultFont());
	EXPECT_EQ(Label.GetTint(), FLinearColor::Green);
	// A higher layer is drawn later, so the label lies on top of the border's box and is not
	// covered by it.
	EXPECT_GT(Label.GetLayer(), Box.GetLayer());
	EXPECT_EQ(Label.GetPaintGeometry().DrawPosition, FVector2D(2.0, 2.0));
	// No ancestor of the label clips, so its clipping rectangle is the whole window of 300 by 200.
	EXPECT_EQ(Label.GetClippingRect(), FSlateRect(0.0f, 0.0f, 300.0f, 200.0f));

	const FSlateDrawElement& Line = *SlateTest::LastPaintedElements(*Lines)[0];
	EXPECT_EQ(Line.GetElementType(), FSlateDrawElement::EElementType::ET_Line);
	EXPECT_EQ(Line.GetPoints().Num(), 2);
	EXPECT_EQ(Line.GetThickness(), 2.0f);
	// The rectangle is compared with the cached geometry and not with 5 by 5, because the slot
	// stretches the box horizontally and the width override only affects its desired size.
	EXPECT_EQ(Line.GetClippingRect(), Clipper->GetCachedGeometry().GetLayoutBoundingRect());
	EXPECT_EQ(SlateTest::FindWidgetShowingText(TEXT("Label")).Get(), Text.Get());
	EXPECT_EQ(SlateTest::FindWidgetsOfType(Window, TEXT("STextBlock")).Num(), 1);
	EXPECT_EQ(SlateTest::FindWidgetsOfType(Window, TEXT("SBox")).Num(), 1);
}

// A window's list is written over from frame to frame: each frame holds exactly its own
// elements, and an element of another kind than the last frame's at its place holds nothing of it.
TEST_F(SlateFrame, EachFrameListsOnlyItsOwnElementsWhateverTheLastFrameDrew)
{
	TSharedPtr<SLineDrawer> Lines;
	TSharedPtr<STextBlock> Text;
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(300.0, 200.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Lines, SLineDrawer)]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Text, STextBlock).Text(TextOf(TEXT("Label")))]);
	// The return type is spelled out so that the lambda returns a reference. Returning by value
	// would leave the element references taken below pointing into a destroyed temporary. They
	// must also not be used past the next RunFrames, which writes the list over.
	const auto Elements = [&Window]() -> const TArray<FSlateDrawElement>& { return SlateTest::LastPaintedWindow(*Window)->GetDrawElements(); };
	Slate.RunFrames();
	ASSERT_EQ(Elements().Num(), 2);
	EXPECT_EQ(Elements()[0].GetElementType(), FSlateDrawElement::EElementType::ET_Line);

	// In this frame a text takes place 0, where a line was. Its point count must be 0 and its
	// thickness 1, not the 2 points and thickness 2 of that line.
	Lines->SetVisibility(EVisibility::Collapsed);
	Text->SetText(TextOf(TEXT("A label longer than the room the first one took")));
	Slate.RunFrames();
	ASSERT_EQ(Elements().Num(), 1);
	const FSlateDrawElement& Label = Elements()[0];
	EXPECT_EQ(Label.GetElementType(), FSlateDrawElement::EElementType::ET_Text);
	EXPECT_EQ(Label.GetText(), TEXT("A label longer than the room the first one took"));
	EXPECT_EQ(Label.GetPoints().Num(), 0);
	EXPECT_EQ(Label.GetThickness(), 1.0f);
	EXPECT_EQ(Label.GetPaintingWidget(), Text.Get());

	// Now the reverse: a line takes the place of a text, so neither the label's string nor its
	// font may remain in the element.
	Lines->SetVisibility(EVisibility::Visible);
	Text->SetVisibility(EVisibility::Collapsed);
	Slate.RunFrames();
	ASSERT_EQ(Elements().Num(), 1);
	const FSlateDrawElement& Line = Elements()[0];
	EXPECT_EQ(Line.GetElementType(), FSlateDrawElement::EElementType::ET_Line);
	EXPECT_TRUE(Line.GetText().IsEmpty());
	EXPECT_EQ(Line.GetFontInfo(), FSlateFontInfo());
	EXPECT_EQ(Line.GetPoints().Num(), 2);
	EXPECT_EQ(Line.GetThickness(), 2.0f);
	EXPECT_EQ(Line.GetTint(), FLinearColor::Red);
}

TEST_F(SlateFrame, WindowsPaintInTheOrderAddedAndInvalidationIsOnlyCounted)
{
	std::vector<int32> Order;
	const TSharedRef<SWindow> First = Slate.OpenWindow(FVector2D(50.0, 50.0), SNew(STextBlock).Text_Lambda([&Order] { Order.push_back(1); return TextOf(TEXT("first")); }));
	const TSharedRef<SWindow> Second = Slate.OpenWindow(FVector2D(50.0, 50.0), SNew(STextBlock).Text_Lambda([&Order] { Order.push_back(2); return TextOf(TEXT("second")); }));
	Second->Invalidate(EInvalidateWidgetReason::Paint);
	Second->Invalidate(EInvalidateWidgetReason::Layout);
	Slate.RunFrames(2);
	// Each window reads its text once per frame, so two frames give 1, 2, 1, 2. Invalidating the
	// second window neither moves it ahead nor adds a read; it only raises its count to 2.
	EXPECT_EQ(Order, (std::vector<int32>{1, 2, 1, 2}));
	EXPECT_EQ(Second->GetInvalidationCount(), 2);
	ASSERT_EQ(FSlateApplication::Get().GetDrawBuffer().GetWindowElementLists().Num(), 2);
	EXPECT_EQ(&FSlateApplication::Get().GetDrawBuffer().GetWindowElementLists()[0]->GetPaintWindow().Get(), &First.Get());
}

namespace
{
	// The base class registers the object when it is constructed, so a test only needs to keep an
	// instance alive for it to be ticked. The vector is held by reference and has to outlive it.
	class FOrderRecordingTickable final : public FTickableEditorObject
	{
	public:
		explicit FOrderRecordingTickable(std::vector<std::string>& InOrder) : Order(InOrder) {}
		void Tick(float) override { Order.push_back("tickable"); }
		TStatId GetStatId() const override { return TStatId(); }

	private:
		std::vector<std::string>& Order;
	};
}

// Uses FEditorFrame in place of the fixture, because the order between tickables and windows shows
// only where one frame runs both.
TEST(SlateEditorFrame, PaintsTheWindowsAfterTheTickables)
{
	FEditorFrame Frame;
	std::vector<std::string> Order;
	// Declared after Order and so destroyed before it, which keeps the stored reference valid for
	// the tickable's whole life.
	FOrderRecordingTickable Tickable(Order);
	FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(50.0, 50.0))
		[SNew(STextBlock).Text_Lambda([&Order] { Order.push_back("widget"); return TextOf(TEXT("w")); })]);
	Frame.Run(1.0f / 60.0f);
	Frame.Run(1.0f / 60.0f);
	EXPECT_EQ(Order, (std::vector<std::string>{"tickable", "widget", "tickable", "widget"}));
}

// Each case puts a line drawer in an inner box at x 50, inside an outer box that clips to 0..60,
// and checks the rectangle recorded with the line. With an inner width of 80 the box spans
// 50..130: intersecting gives 50..60, not intersecting keeps 50..130, and inheriting leaves the
// outer 0..60.
TEST_F(SlateFrame, ClippingFollowsEachWidgetsRule)
{
	struct FCase
	{
		const char* Name;
		EWidgetClipping Clipping;
		// A filling slot gets the 10 left; an auto one the inner box's own width.
		bool bFillSlot;
		// Matters to OnDemand through comparison with the room given: 80 wanted in 10 overflows
		// and clips, while 5 in 10 fits and leaves the outer rectangle in force.
		float InnerWidth;
		FSlateRect Expected;
	} const Cases[] = {
		// The outer box clips to x 0..60; the inner one starts at x 50.
		{"inherit", EWidgetClipping::Inherit, false, 80.0f, FSlateRect(0.0f, 0.0f, 60.0f, 10.0f)},
		{"to bounds intersects", EWidgetClipping::ClipToBounds, false, 80.0f, FSlateRect(50.0f, 0.0f, 60.0f, 10.0f)},
		{"always intersects", EWidgetClipping::ClipToBoundsAlways, false, 80.0f, FSlateRect(50.0f, 0.0f, 60.0f, 10.0f)},
		{"without intersecting", EWidgetClipping::ClipToBoundsWithoutIntersecting, false, 80.0f, FSlateRect(50.0f, 0.0f, 130.0f, 10.0f)},
		{"on demand when it overflows", EWidgetClipping::OnDemand, true, 80.0f, FSlateRect(50.0f, 0.0f, 60.0f, 10.0f)},
		{"on demand when it fits", EWidgetClipping::OnDemand, true, 5.0f, FSlateRect(0.0f, 0.0f, 60.0f, 10.0f)},
	};
	for (const FCase& Case : Cases)
	{
		TSharedPtr<SLineDrawer> Lines;
		const TSharedRef<SBox> Inner = SNew(SBox).WidthOverride(Case.InnerWidth).Clipping(Case.Clipping)[SAssignNew(Lines, SLineDrawer)];
		const TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox) + SHorizontalBox::Slot().AutoWidth()[SNew(SBox).WidthOverride(50.0f)];
		// A slot added without AutoWidth fills. In an auto slot the inner box would get all the
		// width it asks for, so nothing would overflow and OnDemand could not be made to clip.
		if (Case.bFillSlot)
		{
			Row->AddSlot()[Inner];
		}
		else
		{
			Row->AddSlot().AutoWidth()[Inner];
		}
		const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(300.0, 10.0), SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth()[SNew(SBox).WidthOverride(60.0f).Clipping(EWidgetClipping::ClipToBounds)[Row]]);
		Slate.RunFrames();
		ASSERT_EQ(SlateTest::LastPaintedElements(*Lines).Num(), 1) << Case.Name;
		EXPECT_EQ(SlateTest::LastPaintedElements(*Lines)[0]->GetClippingRect(), Case.Expected) << Case.Name;
		// Each case opens a window of its own, so this one is given up before the next is opened.
		FSlateApplication::Get().RequestDestroyWindow(Window);
	}
}
