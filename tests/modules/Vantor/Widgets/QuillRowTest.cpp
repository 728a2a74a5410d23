// Quill::Row laid out and painted: its label column, slot presets and enabled state.
#include "QuillWidgetTest.h"

#include "Widgets/SQuillRow.h"

#include <string>

namespace
{
	// Lays rows out in a test window and checks positions, sizes and tints against fixed numbers.
	// Rows are built from an optional label and slots made by the presets, then opened, since
	// geometry and paint results exist only after a layout pass. The enabled test also flips a
	// captured flag and runs a frame before it reads the row again.
	class QuillRow : public QuillTest::QuillWidgetTest
	{
	protected:
		// The rows in these tests hold boxes as content, so the text block found is the label.
		TSharedRef<STextBlock> Label(const TSharedRef<Quill::Row>& Row) { return Find<STextBlock>(Row, TEXT("STextBlock")); }
	};
}

TEST_F(QuillRow, TheLabelColumnIsAtLeast120WideAndClippedAt500)
{
	TSharedPtr<SBox> Content;
	const TSharedRef<Quill::Row> Short = SNew(Quill::Row).Label(TEXT("Focus")) + Quill::Row::FillSlot()[SAssignNew(Content, SBox)];
	Open(Short);
	// The word is far narrower than 120, so the minimum decides. With 4 of left padding the column
	// takes 124, and the content's own padding of 2 puts it at 126.
	EXPECT_EQ(Label(Short)->GetCachedGeometry().GetLocalSize().X, 120.0);
	EXPECT_EQ(Label(Short)->GetCachedGeometry().GetAbsolutePosition().X - Short->GetCachedGeometry().GetAbsolutePosition().X, 4.0);
	EXPECT_EQ(Content->GetCachedGeometry().GetAbsolutePosition().X - Short->GetCachedGeometry().GetAbsolutePosition().X, 124.0 + 2.0)
		<< "the content starts after the 124-wide column and its own left padding";

	const TSharedRef<Quill::Row> Long = SNew(Quill::Row).Label(FString(std::u16string(200, u'W').c_str())) + Quill::Row::FillSlot()[SNew(SBox)];
	// The window is 800 wide so that the column's maximum, and not the window, limits the label.
	Open(Long, FVector2D(800.0, 24.0));
	EXPECT_EQ(Long->GetSlot(0).GetFrameMaxSize(), 500.0f);
	EXPECT_EQ(Label(Long)->GetCachedGeometry().GetLocalSize().X, 500.0) << "the slot's left padding lies outside its maximum";
	// The text wants more than the 500 it gets, so without clipping it would paint over the
	// content beside it.
	EXPECT_GT(Label(Long)->GetDesiredSize().X, 500.0);
	EXPECT_EQ(Label(Long)->GetClipping(), EWidgetClipping::ClipToBoundsAlways);
}

TEST_F(QuillRow, WithoutALabelTheContentStartsAtTheLeftAndAReservedColumnStaysBlank)
{
	const TSharedRef<Quill::Row> Bare = SNew(Quill::Row) + Quill::Row::FillSlot()[SNew(SBox)];
	EXPECT_EQ(Count(Bare, TEXT("STextBlock")), 0);

	const TSharedRef<Quill::Row> Reserved = SNew(Quill::Row).Label(TEXT("Hidden")).ReserveLabelSpace(true) + Quill::Row::FillSlot()[SNew(SBox)];
	Open(Reserved);
	// The reserved label keeps its 120 width but shows no text, which lets its content line up
	// with that of labelled rows.
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Hidden")));
	EXPECT_EQ(Label(Reserved)->GetCachedGeometry().GetLocalSize().X, 120.0);
}

TEST_F(QuillRow, EnabledDecidesTheRowAndTheLabelColourOverTheCommonIsEnabled)
{
	bool bEnabled = true;
	TSharedPtr<SBox> Content;
	const TSharedRef<Quill::Row> Row = SNew(Quill::Row).Label(TEXT("Iris")).Enabled_Lambda([&bEnabled]() { return bEnabled; })
		+ Quill::Row::FillSlot()[SAssignNew(Content, SBox)];
	Open(Row);
	EXPECT_EQ(LastTextTint(*Label(Row)), FLinearColor::White);

	bEnabled = false;
	Slate.RunFrames();
	EXPECT_FALSE(Row->IsFrameEnabled());
	// The content has no enabled state of its own here; it takes it from the row.
	EXPECT_FALSE(Content->IsFrameEnabled());
	EXPECT_EQ(LastTextTint(*Label(Row)), FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));

	bEnabled = true;
	Slate.RunFrames();
	EXPECT_TRUE(Content->IsFrameEnabled());
	EXPECT_EQ(LastTextTint(*Label(Row)), FLinearColor::White);

	// The common IsEnabled argument has no effect on a row; Enabled is the one that counts.
	const TSharedRef<Quill::Row> CommonOff = SNew(Quill::Row).IsEnabled(false).Label(TEXT("Iris")) + Quill::Row::FillSlot()[SNew(SBox)];
	EXPECT_TRUE(CommonOff->IsEnabled());
}

TEST_F(QuillRow, SlotPresetsSizeTheirContent)
{
	TSharedPtr<SBox> Wide;
	// The box asks for 200, so a width of 30 can only come from the slot.
	const TSharedRef<Quill::Row> Icon = SNew(Quill::Row) + Quill::Row::IconSlot()[SAssignNew(Wide, SBox).WidthOverride(200.0f)];
	Open(Icon);
	EXPECT_EQ(Wide->GetCachedGeometry().GetLocalSize().X, 30.0) << "the icon is 30 wide, the slot's left padding outside it";

	TSharedPtr<SBox> Fill;
	TSharedPtr<SBox> Right;
	const TSharedRef<Quill::Row> Row = SNew(Quill::Row)
		+ Quill::Row::FillSlot()[SAssignNew(Fill, SBox)]
		+ Quill::Row::RightSlot()[SAssignNew(Right, SBox).WidthOverride(40.0f)];
	Open(Row);
	const double RowLeft = Row->GetCachedGeometry().GetAbsolutePosition().X;
	EXPECT_EQ(Right->GetCachedGeometry().GetLocalSize().X, 40.0);
	EXPECT_EQ(Right->GetCachedGeometry().GetAbsolutePosition().X - RowLeft + 40.0, 600.0);
	// The right slot takes 44, its 40 wide box plus 4 of padding, and the fill slot pads 2 on its
	// left: 600 - 2 - 44 leaves 554.
	EXPECT_EQ(Fill->GetCachedGeometry().GetLocalSize().X, 600.0 - 2.0 - 44.0);
}
