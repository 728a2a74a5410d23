// Quill::ColorField: a swatch that greys with its label and takes no clicks.
#include "QuillWidgetTest.h"

#include "UserInput.h"
#include "Widgets/Colors/SColorBlock.h"
#include "Widgets/SQuillColorField.h"

using QuillColorField = QuillTest::QuillWidgetTest;

TEST_F(QuillColorField, DisabledTheLabelGreysWithTheSwatch)
{
	bool bEnabled = true;
	const TSharedRef<Quill::ColorField> Field = SNew(Quill::ColorField).Label(TEXT("Key Colour")).Color(FLinearColor::Green).IsEnabled_Lambda([&bEnabled]() {
		return bEnabled;
	});
	Open(Field);
	EXPECT_EQ(LastTextTint(*Find(Field, TEXT("STextBlock"))), FLinearColor::White);
	bEnabled = false;
	// The enabled lambda takes effect through a frame, and both checks below read what the last
	// one recorded.
	Slate.RunFrames();
	EXPECT_FALSE(Find(Field, TEXT("SColorBlock"))->IsFrameEnabled());
	EXPECT_EQ(LastTextTint(*Find(Field, TEXT("STextBlock"))), FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(QuillColorField, AClickOnTheSwatchIsLeftUnhandled)
{
	int32 BehindPresses = 0;
	const TSharedRef<Quill::ColorField> Field = SNew(Quill::ColorField).Color(FLinearColor::Red);
	// Pointer events bubble up from the widget hit to its parents until one handles them. This
	// border therefore counts the press only if neither the swatch nor the field has handled it.
	Open(SNew(SBorder).OnMouseButtonDown_Lambda([&BehindPresses](const FGeometry&, const FPointerEvent&) {
		++BehindPresses;
		return FReply::Handled();
	})[Field]);
	ASSERT_TRUE(SlateTest::Click(Find(Field, TEXT("SColorBlock"))));
	EXPECT_EQ(BehindPresses, 1);
}
