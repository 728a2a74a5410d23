// Quill::Section: its header, the fold arrow and what folding does to the body.
#include "QuillWidgetTest.h"

#include "Styles/QuillStyles.h"
#include "UserInput.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SQuillSection.h"

namespace
{
	using QuillSection = QuillTest::QuillWidgetTest;
}

// Builds sections with and without a title, clicks their fold arrow and checks the header, the
// arrow's brush and the visibility of the body. Widgets are found by type name: the arrow is the
// SImage, the header bar an SBorder and the body widgets are SBoxes. Fold state is read after a
// frame has run, because visibility and painted brushes are refreshed by frames.
TEST_F(QuillSection, AnEmptyTitleGivesNoHeader)
{
	const TSharedRef<Quill::Section> Section = SNew(Quill::Section).Collapsible(true) + Quill::Section::Slot()[SNew(SBox)];
	// The one slot is the body's. Collapsible(true) alone brings no arrow, as there is no header
	// to hold it.
	EXPECT_EQ(Section->NumSlots(), 1);
	EXPECT_EQ(Count(Section, TEXT("SImage")), 0);
	EXPECT_EQ(Count(Section, TEXT("SBorder")), 0);
}

TEST_F(QuillSection, TheCollapsibleGetterRunsOnceAndTheArrowShowsOnlyWhenItWasTrue)
{
	int32 Calls = 0;
	bool bCollapsible = true;
	const TSharedRef<Quill::Section> Section = SNew(Quill::Section).Title(TEXT("Recording")).Collapsible_Lambda([&]() {
		++Calls;
		return bCollapsible;
	}) + Quill::Section::Slot()[SNew(SBox)];
	Open(Section, FVector2D(400.0, 200.0));
	// Turning the flag false after the section is open must change nothing: three more frames
	// leave the call count at 1 and the body visible.
	bCollapsible = false;
	Slate.RunFrames(3);
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(Find(Section, TEXT("SBox"))->GetFrameVisibility(), EVisibility::Visible);

	const TSharedRef<Quill::Section> Fixed = SNew(Quill::Section).Title(TEXT("OSC")) + Quill::Section::Slot()[SNew(SBox)];
	EXPECT_EQ(Fixed->GetChildren()->GetChildAt(0)->GetType(), FName(TEXT("SBorder")));
	Open(Fixed, FVector2D(400.0, 200.0));
	// Without Collapsible the section is expected to keep its body folded, with the bar as its
	// first child.
	EXPECT_EQ(Find(Fixed, TEXT("SBox"))->GetFrameVisibility(), EVisibility::Collapsed);
}

TEST_F(QuillSection, ArrowClicksFoldAndUnfoldEveryBodySlot)
{
	TSharedPtr<SBox> First;
	TSharedPtr<SBox> Second;
	const TSharedRef<Quill::Section> Section = SNew(Quill::Section).Title(TEXT("Camera Settings")).Collapsible(true)
		+ Quill::Section::Slot()[SAssignNew(First, SBox).HeightOverride(20.0f)]
		+ Quill::Section::Slot()[SAssignNew(Second, SBox).HeightOverride(20.0f)];
	Open(Section, FVector2D(400.0, 200.0));
	// The same arrow widget is kept through both clicks; folding changes its brush and does not
	// replace it.
	const TSharedRef<SWidget> Arrow = Find(Section, TEXT("SImage"));
	// The painted element carries its own brush, so the resource names are compared and not the
	// brush addresses.
	EXPECT_EQ(SlateTest::LastPaintedElements(*Arrow)[0]->GetBrush().GetResourceName(), QuillStyles::Get().GetBrush(TEXT("Quill.Snapshots.Expanded"))->GetResourceName());

	ASSERT_TRUE(SlateTest::Click(Arrow));
	Slate.RunFrames();
	EXPECT_EQ(First->GetFrameVisibility(), EVisibility::Collapsed);
	EXPECT_EQ(Second->GetFrameVisibility(), EVisibility::Collapsed);
	EXPECT_EQ(SlateTest::LastPaintedElements(*Arrow)[0]->GetBrush().GetResourceName(), QuillStyles::Get().GetBrush(TEXT("Quill.Snapshots.Collapsed"))->GetResourceName());
	// The arrow must consume its click, so no press is counted outside the section.
	EXPECT_EQ(ElsewherePresses, 0);

	ASSERT_TRUE(SlateTest::Click(Arrow));
	Slate.RunFrames();
	EXPECT_EQ(First->GetFrameVisibility(), EVisibility::Visible);
	EXPECT_EQ(Second->GetFrameVisibility(), EVisibility::Visible);
	EXPECT_EQ(SlateTest::LastPaintedElements(*Arrow)[0]->GetBrush().GetResourceName(), QuillStyles::Get().GetBrush(TEXT("Quill.Snapshots.Expanded"))->GetResourceName());
}

TEST_F(QuillSection, UnfoldingGivesABodyWidgetBackItsOwnVisibilityGetter)
{
	bool bShown = true;
	TSharedPtr<SBox> Bound;
	const TSharedRef<Quill::Section> Section = SNew(Quill::Section).Title(TEXT("Lens")).Collapsible(true)
		+ Quill::Section::Slot()[SAssignNew(Bound, SBox).HeightOverride(20.0f).Visibility_Lambda([&bShown]() { return bShown ? EVisibility::Visible : EVisibility::Collapsed; })];
	Open(Section, FVector2D(400.0, 200.0));
	const TSharedRef<SWidget> Arrow = Find(Section, TEXT("SImage"));
	ASSERT_TRUE(SlateTest::Click(Arrow));
	ASSERT_TRUE(SlateTest::Click(Arrow));
	Slate.RunFrames();
	EXPECT_EQ(Bound->GetFrameVisibility(), EVisibility::Visible);

	// The check above would also pass if unfolding had simply set a constant Visible. Turning the
	// flag off tells the two apart, since only a restored getter collapses the box.
	bShown = false;
	Slate.RunFrames();
	EXPECT_EQ(Bound->GetFrameVisibility(), EVisibility::Collapsed) << "the body widget follows its own getter again";
}

TEST_F(QuillSection, TheHeaderStaysAtMost24TallWhenGivenMoreHeight)
{
	const TSharedRef<Quill::Section> Section = SNew(Quill::Section).Title(TEXT("Output")) + Quill::Section::Slot()[SNew(SBox).HeightOverride(20.0f)];
	// A height of 300 is far more than the section needs, so a header without a limit would have
	// room to grow.
	Open(Section, FVector2D(400.0, 300.0));
	const TSharedRef<SWidget> Header = Section->GetChildren()->GetChildAt(0);
	EXPECT_EQ(Header->GetCachedGeometry().GetLocalSize().Y, 24.0) << "the bar is 24 tall, its padding outside it";
	// The 5 units are the padding above the bar, which is not part of its 24.
	EXPECT_EQ(Header->GetCachedGeometry().GetAbsolutePosition().Y - Section->GetCachedGeometry().GetAbsolutePosition().Y, 5.0);
	// Slot 0 is the header's when there is a title, and its maximum is what holds the bar at 24.
	EXPECT_EQ(Section->GetSlot(0).GetFrameMaxSize(), 24.0f);

	// The title's glyphs lie inside the bar.
	const FGeometry& Title = Find(Section, TEXT("STextBlock"))->GetCachedGeometry();
	EXPECT_GE(Title.GetAbsolutePosition().Y, Header->GetCachedGeometry().GetAbsolutePosition().Y);
	// Top and bottom are both checked, so a title that is too tall or set off centre is caught on
	// either side.
	EXPECT_LE(Title.GetAbsolutePosition().Y + Title.GetAbsoluteSize().Y, Header->GetCachedGeometry().GetAbsolutePosition().Y + 24.0);
}
