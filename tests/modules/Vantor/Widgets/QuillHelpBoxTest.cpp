// Quill::HelpBox: its icon by message kind, hidden in place, and a long message wrapping.
#include "QuillWidgetTest.h"

#include "Styles/QuillStyles.h"
#include "Widgets/SQuillHelpBox.h"

namespace
{
	// Shows help boxes in a window and checks them by what was painted and laid out: icon brush,
	// tints, sizes and positions. State reaches a box through getters that read locals of the
	// test, so a test changes the local, runs a frame and looks again. Painted elements and cached
	// geometry describe the latest frame, which makes the frame between change and check
	// necessary.
	class QuillHelpBox : public QuillTest::QuillWidgetTest
	{
	protected:
		TSharedRef<SWidget> Icon(const TSharedRef<SWidget>& Box) { return Find(Box, TEXT("SImage")); }
	};
}

TEST_F(QuillHelpBox, DefaultsShowTheInfoIconOnBlack)
{
	const TSharedRef<Quill::HelpBox> Box = SNew(Quill::HelpBox);
	Open(Box);
	EXPECT_TRUE(LastDrewBrush(*Icon(Box), QuillStyles::Get(), TEXT("Quill.Helpbox.Info")));
	const TSharedRef<SWidget> Strip = Find(Box, TEXT("SBorder"));
	// The expected value goes through BrushTintIn for the same border, so both sides are tints as
	// that widget would draw them and not raw colours.
	EXPECT_EQ(LastTint(*Strip), BrushTintIn(*Strip, FLinearColor::Black));
	EXPECT_EQ(Count(Box, TEXT("STextBlock")), 1) << "no label, only the message";
}

TEST_F(QuillHelpBox, TheMessageTypeGetterPicksTheIconAndAnyOtherValueIsInfo)
{
	struct FCase
	{
		// A plain number lets the table hold 7, which is cast to the enum below and has to fall
		// back to the info icon just as 0 does.
		uint8 Type;
		const TCHAR* Brush;
	};
	for (const FCase& Case : {FCase{1, TEXT("Quill.Helpbox.Warning")}, FCase{2, TEXT("Quill.Helpbox.Error")}, FCase{0, TEXT("Quill.Helpbox.Info")},
			 FCase{7, TEXT("Quill.Helpbox.Info")}})
	{
		const TSharedRef<Quill::HelpBox> Box = SNew(Quill::HelpBox).MessageType_Lambda([&Case]() { return EHelpboxMessageType(Case.Type); }).Message(TEXT("Please select a Mapping"));
		Open(Box);
		EXPECT_TRUE(LastDrewBrush(*Icon(Box), QuillStyles::Get(), Case.Brush)) << int(Case.Type);
		EXPECT_EQ(LastTextTint(*Find(Box, TEXT("STextBlock"))), FLinearColor::White);
	}
}

TEST_F(QuillHelpBox, HiddenItShowsNothingAndKeepsItsPlace)
{
	bool bShown = true;
	const TSharedRef<Quill::HelpBox> Box = SNew(Quill::HelpBox).IsShown_Lambda([&bShown]() { return bShown; }).Message(TEXT("No mapping"));
	Open(Box);
	// Taken while the box is visible and compared after hiding. Equal sizes mean that widgets laid
	// out around the box do not jump.
	const FVector2D ShownSize = Box->GetCachedGeometry().GetLocalSize();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("No mapping")));

	bShown = false;
	Slate.RunFrames();
	// The image has to be missing from the search while the box itself still has its full size.
	EXPECT_EQ(Count(Box, TEXT("SImage")), 0);
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("No mapping")));
	EXPECT_EQ(Box->GetCachedGeometry().GetLocalSize(), ShownSize);

	bShown = true;
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("No mapping")));
}

TEST_F(QuillHelpBox, ALongMessageWrapsAndTheIconKeepsItsSize)
{
	const FString Long = TEXT("The tracking source is not connected. Check the address and the port of the tracker and try again.");
	const TSharedRef<Quill::HelpBox> Short = SNew(Quill::HelpBox).Message(TEXT("Short"));
	Open(Short, FVector2D(300.0, 120.0));
	const TSharedRef<Quill::HelpBox> Wrapped = SNew(Quill::HelpBox).Message(Long);
	// Both boxes get the same 300 of width, so the difference in text height comes from the
	// message alone.
	Open(Wrapped, FVector2D(300.0, 120.0));
	// Wrapping follows the width the text was given in the frame before.
	Slate.RunFrames();

	const TSharedRef<SWidget> Text = Find(Wrapped, TEXT("STextBlock"));
	// A single line would be as tall as the short message and two lines about twice that, so a
	// factor of 1.5 separates the two cases.
	EXPECT_GT(Text->GetCachedGeometry().GetLocalSize().Y, Find(Short, TEXT("STextBlock"))->GetCachedGeometry().GetLocalSize().Y * 1.5) << "more than one line";
	// The right edge of the text has to stay within the 300 the box was given: text that merely
	// overflowed would fail here.
	EXPECT_LE(Text->GetCachedGeometry().GetAbsolutePosition().X + Text->GetCachedGeometry().GetLocalSize().X,
		Wrapped->GetCachedGeometry().GetAbsolutePosition().X + 300.0);
	const FGeometry& IconGeometry = Icon(Wrapped)->GetCachedGeometry();
	// The size is exact although the text beside it is now several lines tall, so the icon is
	// neither stretched nor squeezed.
	EXPECT_EQ(IconGeometry.GetLocalSize(), FVector2D(24.0, 21.0));
	// The middles are compared, not the tops, because icon and text differ in height. One unit of
	// slack absorbs rounding in the layout.
	const double IconCentre = IconGeometry.GetAbsolutePosition().Y + IconGeometry.GetLocalSize().Y / 2.0;
	const double TextCentre = Text->GetCachedGeometry().GetAbsolutePosition().Y + Text->GetCachedGeometry().GetLocalSize().Y / 2.0;
	EXPECT_NEAR(IconCentre, TextCentre, 1.0);
}
