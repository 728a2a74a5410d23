// Quill::PathPicker typed into, committed, hovered and browsed as a user does.
#include "QuillWidgetTest.h"

#include "EnginePrinters.h"
#include "SlateState.h"
#include "UserInput.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/SQuillPathPicker.h"

#include <utility>
#include <vector>

namespace
{
	// Opens a path picker in a test window and drives its text box and browse button through
	// simulated input. MakeReported supplies the shown text from WindowPath, counts browse calls
	// in Browses and records each commit with its kind in Commits. A commit does not write
	// WindowPath, so the window's path changes only where a test assigns it. TypeAndCommit covers
	// the two ways to commit, Enter and loss of focus.
	class QuillPathPicker : public QuillTest::QuillWidgetTest
	{
	protected:
		TSharedRef<Quill::PathPicker> MakeReported(Quill::PathPicker::FArguments Arguments)
		{
			return MakeTDecl<Quill::PathPicker>("Quill::PathPicker") <<=
				Arguments.Path_Lambda([this]() { return WindowPath; })
					.OnBrowse_Lambda([this]() { ++Browses; })
					.OnPathCommitted_Lambda([this](const FString& Path, ETextCommit::Type Kind) { Commits.emplace_back(Path, Kind); });
		}

		TSharedRef<SEditableTextBox> Box(const TSharedRef<SWidget>& Picker) { return Find<SEditableTextBox>(Picker, TEXT("SEditableTextBox")); }
		TSharedRef<SWidget> BrowseButton(const TSharedRef<SWidget>& Picker) { return Find(Picker, TEXT("SButton")); }
		// The border inside the button is painted apart from the button itself; the hover test
		// reads the tints of both.
		TSharedRef<SWidget> ButtonBorder(const TSharedRef<SWidget>& Picker) { return Find(BrowseButton(Picker), TEXT("SBorder")); }

		// Pastes at the caret without selecting what is there, so the text joins the path already
		// shown. A test that wants the bare text must empty WindowPath before it opens the picker.
		void TypeAndCommit(const TSharedRef<SWidget>& Picker, const FString& Text, bool bEnter)
		{
			ASSERT_TRUE(SlateTest::Click(Box(Picker)));
			SlateTest::Paste(Text);
			if (bEnter) SlateTest::PressKey(EKeys::Enter);
			else SlateTest::MoveFocusAway();
		}

		FString WindowPath = TEXT("/Game/Takes");
		int32 Browses = 0;
		std::vector<std::pair<FString, ETextCommit::Type>> Commits;
	};
}

TEST_F(QuillPathPicker, TheButtonReadsPickPathAndTheBoxFollowsThePathGetter)
{
	const TSharedRef<Quill::PathPicker> Picker = MakeReported(Quill::PathPicker::FArguments().Label(TEXT("Export Path")));
	Open(Picker);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Pick Path")));
	EXPECT_EQ(Box(Picker)->GetText().ToString(), WindowPath);
	// The text is bound to the getter, so a changed path shows after the next frame without any
	// call to the picker.
	WindowPath = TEXT("/tmp/exports");
	Slate.RunFrames();
	EXPECT_EQ(Box(Picker)->GetText().ToString(), WindowPath);
	// Left edge plus width gives the button's right edge, which must meet the right end of the
	// picker, 600 wide here. Adding a local size to an absolute position works because the window
	// is at scale 1.
	EXPECT_EQ(BrowseButton(Picker)->GetCachedGeometry().GetAbsolutePosition().X + BrowseButton(Picker)->GetCachedGeometry().GetLocalSize().X,
		Picker->GetCachedGeometry().GetAbsolutePosition().X + 600.0) << "the button sits at the right";
}

TEST_F(QuillPathPicker, ACommitHandsOnExactlyTheTypedTextWithItsKind)
{
	struct FCase
	{
		const TCHAR* Typed;
		bool bEnter;
		ETextCommit::Type Kind;
	};
	// The second path holds ? and *, which Windows forbids in file names, and the third has
	// letters outside ASCII. Both must come through unaltered, since the picker is not expected to
	// check or tidy a path.
	const FCase Cases[] = {
		{TEXT("D:/Takes/Shot 01"), true, ETextCommit::OnEnter},
		{TEXT("/no/such/place?*"), false, ETextCommit::OnUserMovedFocus},
		{TEXT("/home/\u00e9quipe/\u65e5\u672c"), true, ETextCommit::OnEnter},
	};
	for (const FCase& Case : Cases)
	{
		// The cases share one fixture, so the earlier record is dropped here, and the path is
		// emptied to let the pasted text stand alone in the box.
		Commits.clear();
		WindowPath.Empty();
		const TSharedRef<Quill::PathPicker> Picker = MakeReported(Quill::PathPicker::FArguments());
		Open(Picker);
		TypeAndCommit(Picker, Case.Typed, Case.bEnter);
		ASSERT_EQ(Commits.size(), 1u) << TCHAR_TO_UTF8(Case.Typed);
		EXPECT_EQ(Commits[0].first, FString(Case.Typed));
		EXPECT_EQ(Commits[0].second, Case.Kind) << TCHAR_TO_UTF8(Case.Typed);
	}
}

TEST_F(QuillPathPicker, AnEmptyCommitIsHandedOnAsEmpty)
{
	const TSharedRef<Quill::PathPicker> Picker = MakeReported(Quill::PathPicker::FArguments());
	Open(Picker);
	ASSERT_TRUE(SlateTest::Click(Box(Picker)));
	// The box starts with /Game/Takes, so everything is selected first and a single Backspace
	// removes it all.
	Box(Picker)->SelectAllText();
	SlateTest::PressKey(EKeys::BackSpace);
	SlateTest::PressKey(EKeys::Enter);
	ASSERT_EQ(Commits.size(), 1u);
	EXPECT_TRUE(Commits[0].first.IsEmpty());
}

TEST_F(QuillPathPicker, AClickCallsOnBrowseOnceAndOpensNothing)
{
	const TSharedRef<Quill::PathPicker> Picker = MakeReported(Quill::PathPicker::FArguments());
	Open(Picker);
	// The test's own window is already open, so the later count is compared with this one and not
	// with zero.
	const int32 WindowsBefore = SlateTest::OpenWindows().Num();
	ASSERT_TRUE(SlateTest::Click(BrowseButton(Picker)));
	Slate.RunFrames();
	EXPECT_EQ(Browses, 1);
	EXPECT_EQ(SlateTest::OpenWindows().Num(), WindowsBefore);
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	// Clicking the button must not commit the text in the box.
	EXPECT_TRUE(Commits.empty());
}

TEST_F(QuillPathPicker, HoveringAnyPartOfThePickerLightsTheButton)
{
	const TSharedRef<Quill::PathPicker> Picker = MakeReported(Quill::PathPicker::FArguments().Label(TEXT("Export Path")));
	Open(Picker);
	// At rest the button paints its grey background and the border inside it is transparent.
	// Hovering swaps them: the button's tint drops to zero alpha and the border turns white.
	EXPECT_EQ(LastTint(*BrowseButton(Picker)), BrushTintIn(*BrowseButton(Picker), FLinearColor(0.2f, 0.2f, 0.2f, 1.0f)));
	EXPECT_EQ(SlateTest::LastPaintedElements(*ButtonBorder(Picker))[0]->GetBrush().TintColor.GetSpecifiedColor(), FLinearColor::Transparent);

	// Label, text box and button are hovered in turn, since the highlight belongs to the whole
	// picker. The cast gives the list a single element type.
	for (const TSharedRef<SWidget>& Part : {Find(Picker, TEXT("STextBlock")), StaticCastSharedRef<SWidget>(Box(Picker)), BrowseButton(Picker)})
	{
		ASSERT_TRUE(SlateTest::Hover(Part));
		Slate.RunFrames();
		EXPECT_EQ(LastTint(*BrowseButton(Picker)).A, 0.0f) << TCHAR_TO_UTF8(*Part->GetTypeAsString());
		EXPECT_EQ(SlateTest::LastPaintedElements(*ButtonBorder(Picker))[0]->GetBrush().TintColor.GetSpecifiedColor(), FLinearColor::White);
	}
	// Leaving the picker must undo the highlight, so the border is transparent again.
	ASSERT_TRUE(SlateTest::Hover(Elsewhere.ToSharedRef()));
	Slate.RunFrames();
	EXPECT_EQ(SlateTest::LastPaintedElements(*ButtonBorder(Picker))[0]->GetBrush().TintColor.GetSpecifiedColor(), FLinearColor::Transparent);
}

TEST_F(QuillPathPicker, DisabledOnlyTheButtonIsDisabled)
{
	const TSharedRef<Quill::PathPicker> Picker = MakeReported(Quill::PathPicker::FArguments().Label(TEXT("Export Path")).IsEnabled(false));
	Open(Picker);
	EXPECT_FALSE(BrowseButton(Picker)->IsFrameEnabled());
	// Turning the picker off leaves the text box usable, so a path can still be typed and
	// committed below.
	EXPECT_TRUE(Box(Picker)->IsFrameEnabled());
	EXPECT_EQ(LastTextTint(*Find(Picker, TEXT("STextBlock"))), FLinearColor::White);
	// The click itself is delivered, yet the disabled button must not call the browse handler.
	ASSERT_TRUE(SlateTest::Click(BrowseButton(Picker)));
	EXPECT_EQ(Browses, 0);
	// WindowPath is not emptied here, so /tmp lands behind /Game/Takes and the commit reads
	// /Game/Takes/tmp.
	TypeAndCommit(Picker, TEXT("/tmp"), true);
	ASSERT_EQ(Commits.size(), 1u);
	EXPECT_EQ(Commits[0].first, WindowPath + TEXT("/tmp")) << "typed after the shown path";
}

TEST_F(QuillPathPicker, WithoutALabelThereIsNoLabelColumnAndNoTooltip)
{
	const TSharedRef<Quill::PathPicker> Picker = MakeReported(Quill::PathPicker::FArguments().ToolTip(TEXT("Where takes go")));
	Open(Picker);
	// With no label column in front, the box begins 2 units from the picker's left edge.
	EXPECT_EQ(Box(Picker)->GetCachedGeometry().GetAbsolutePosition().X - Picker->GetCachedGeometry().GetAbsolutePosition().X, 2.0);
	ASSERT_TRUE(SlateTest::Hover(Box(Picker)));
	// A tooltip was given, but without a label none appears, even with the pointer over the box.
	EXPECT_TRUE(SlateTest::ShownToolTip().IsEmpty());
}
