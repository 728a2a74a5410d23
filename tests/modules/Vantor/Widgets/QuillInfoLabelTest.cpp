// Quill::InfoLabel: a read-only line whose text, tooltip and colour follow the window.
#include "QuillWidgetTest.h"

#include "SlateState.h"
#include "UserInput.h"
#include "Widgets/SQuillInfoLabel.h"

namespace
{
	// Checks a label and value line by its painted colour, its tooltip, its desired size and where
	// its value starts. The value is found as the last text block, since an optional label comes
	// before it, and its left edge is measured from the line's own left edge. Getters read locals
	// of the test, so a changed local shows after the next frame or hover.
	class QuillInfoLabel : public QuillTest::QuillWidgetTest
	{
	protected:
		// The value text: the last text block, after any label.
		TSharedRef<SWidget> Value(const TSharedRef<SWidget>& Label) { return Find(Label, TEXT("STextBlock"), Count(Label, TEXT("STextBlock")) - 1); }
		// Where the border around the value starts.
		double ValueLeft(const TSharedRef<SWidget>& Label)
		{
			// Subtracting the label's own position removes the place of the window, so the result
			// can be compared with plain layout numbers.
			return Find(Label, TEXT("SBorder"))->GetCachedGeometry().GetAbsolutePosition().X - Label->GetCachedGeometry().GetAbsolutePosition().X;
		}
	};
}

TEST_F(QuillInfoLabel, TheTextColourFollowsItsGetterOnTheNextFrame)
{
	FLinearColor Colour = FLinearColor::White;
	const TSharedRef<Quill::InfoLabel> Label = SNew(Quill::InfoLabel).Label(TEXT("Focus")).Text(TEXT("Manual Focus: 120")).TextColor_Lambda([&Colour]() { return Colour; });
	Open(Label);
	EXPECT_EQ(LastTextTint(*Value(Label)), FLinearColor::White);
	// Only the local changes. The widget is not told, so the red found after one frame was pulled
	// through the getter.
	Colour = FLinearColor::Red;
	Slate.RunFrames();
	EXPECT_EQ(LastTextTint(*Value(Label)), FLinearColor::Red);
}

TEST_F(QuillInfoLabel, OnlyANonEmptyToolTipIsShown)
{
	// Starts empty, so the first hover has a bound getter but no text to show. The second hover
	// has to read the getter again.
	FString Tip;
	const TSharedRef<Quill::InfoLabel> Label = SNew(Quill::InfoLabel).Text(TEXT("Lens 35mm")).ToolTip_Lambda([&Tip]() { return Tip; });
	Open(Label);
	ASSERT_TRUE(SlateTest::Hover(Value(Label)));
	EXPECT_TRUE(SlateTest::ShownToolTip().IsEmpty());
	Tip = TEXT("The equipped lens");
	ASSERT_TRUE(SlateTest::Hover(Value(Label)));
	EXPECT_EQ(SlateTest::ShownToolTip().ToString(), Tip);
}

TEST_F(QuillInfoLabel, ALongTextIsNotWrapped)
{
	const FString Long = TEXT("Focus Target: a very long actor name that is wider than the row it sits in, by far");
	const TSharedRef<Quill::InfoLabel> Short = SNew(Quill::InfoLabel).Text(TEXT("Short"));
	Open(Short, FVector2D(200.0, 24.0));
	const TSharedRef<Quill::InfoLabel> Label = SNew(Quill::InfoLabel).Text(Long);
	Open(Label, FVector2D(200.0, 24.0));
	// The text asks for more than the 200 it has, so a wrapping block would have reason to break
	// it.
	EXPECT_GT(Value(Label)->GetDesiredSize().X, 200.0);
	// Wrapping can depend on the width of the frame before, so one more frame gives it the chance
	// to show up in the height compared below.
	Slate.RunFrames();
	EXPECT_EQ(Value(Label)->GetDesiredSize().Y, Value(Short)->GetDesiredSize().Y);
}

TEST_F(QuillInfoLabel, TheLabelColumnIsKeptForAnEmptyLabelUnlessTurnedOff)
{
	const TSharedRef<Quill::InfoLabel> Reserved = SNew(Quill::InfoLabel).Text(TEXT("v"));
	Open(Reserved);
	// 124 is the reserved label column and 2 is the offset that remains when the column is turned
	// off, as the next case shows.
	EXPECT_EQ(ValueLeft(Reserved), 124.0 + 2.0);
	const TSharedRef<Quill::InfoLabel> Full = SNew(Quill::InfoLabel).Text(TEXT("v")).ReserveLabelSpace(false);
	Open(Full);
	EXPECT_EQ(ValueLeft(Full), 2.0);
	// With a label present both settings give 126, so the flag matters only when the label is
	// empty.
	for (const bool bReserve : {true, false})
	{
		const TSharedRef<Quill::InfoLabel> Labelled = SNew(Quill::InfoLabel).Label(TEXT("Sequence")).ReserveLabelSpace(bReserve);
		Open(Labelled);
		EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Sequence"))) << bReserve;
		EXPECT_EQ(ValueLeft(Labelled), 124.0 + 2.0);
		// No text was given, yet the value block still exists. Without it the last text block
		// would be "Sequence" and this would fail.
		EXPECT_TRUE(StaticCastSharedRef<STextBlock>(Value(Labelled))->GetText().IsEmpty());
	}
}
