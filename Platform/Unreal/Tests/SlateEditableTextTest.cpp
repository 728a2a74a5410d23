// SEditableTextBox and SSearchBox taking typing, pastes and commits as a user gives them.
#include "EnginePrinters.h"
#include "HeadlessSlate.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

namespace
{
	// One commit as the box reported it, text and reason together, so that a whole sequence can be
	// compared at once.
	struct FCommit
	{
		FString Text;
		ETextCommit::Type Kind;
		// FString's own == ignores case and would take "AB" for "ab", so the text is compared
		// case-sensitively.
		bool operator==(const FCommit& Other) const { return Text.Equals(Other.Text, ESearchCase::CaseSensitive) && Kind == Other.Kind; }
	};

	// GoogleTest finds this by its name and argument type and prints a readable commit on a
	// mismatch; the reason shows as its enum number.
	void PrintTo(const FCommit& Commit, std::ostream* Out)
	{
		*Out << TCHAR_TO_UTF8(*Commit.Text) << " / " << int(Commit.Kind);
	}

	class SlateEditableText : public testing::Test
	{
	protected:
		// A text box over a plain border to click elsewhere on.
		TSharedRef<SEditableTextBox> OpenTextBox(SEditableTextBox::FArguments Arguments)
		{
			// SNew starts from arguments of its own, so its steps are written out here to take the
			// caller's. The two recording handlers are set last and replace any the caller gave
			// for the same events.
			const TSharedRef<SEditableTextBox> Box = MakeTDecl<SEditableTextBox>("SEditableTextBox") <<=
				Arguments.OnTextChanged_Lambda([this](const FText& Text) { Changes.Add(Text.ToString()); })
					.OnTextCommitted_Lambda([this](const FText& Text, ETextCommit::Type Kind) { Commits.Add({Text.ToString(), Kind}); });
			Slate.OpenWindow(FVector2D(300.0, 100.0), SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight()[Box]
				+ SVerticalBox::Slot()[SAssignNew(Elsewhere, SBorder)]);
			Slate.RunFrames();
			return Box;
		}

		SlateTest::FHeadlessSlate Slate;
		TSharedPtr<SBorder> Elsewhere;
		// Both lists grow in the order of the events over a whole test and are not cleared between
		// steps.
		TArray<FString> Changes;
		TArray<FCommit> Commits;
	};
}

TEST_F(SlateEditableText, TypedCharactersGoToTheHandlerFirstAndPastesPassIt)
{
	const TSharedRef<SEditableTextBox> Box = OpenTextBox(SEditableTextBox::FArguments().OnKeyCharHandler_Lambda([](const FGeometry&, const FCharacterEvent& Event) {
		// Handled uses the character up, so the box never inserts it; Unhandled lets it go on into
		// the text.
		return Event.GetCharacter() == TEXT('x') ? FReply::Handled() : FReply::Unhandled();
	}));
	SlateTest::Click(Box);
	EXPECT_EQ(SlateTest::FocusedWidget().Get(), &Box->GetEditableText().Get()) << "a press focuses the text inside";
	SlateTest::Type(TEXT("axb"));
	EXPECT_EQ(Box->GetText().ToString(), TEXT("ab"));
	SlateTest::Paste(TEXT("x"));
	EXPECT_EQ(Box->GetText().ToString(), TEXT("abx"));
	// The typed x is missing here as a change too, not only from the text; the x in the last entry
	// is the pasted one.
	EXPECT_EQ(Changes, TArray<FString>({TEXT("a"), TEXT("ab"), TEXT("abx")}));
	EXPECT_TRUE(Commits.IsEmpty());
}

TEST_F(SlateEditableText, EnterCommitsOnceAndDropsTheFocus)
{
	const TSharedRef<SEditableTextBox> Box = OpenTextBox(SEditableTextBox::FArguments().Text(FText::FromString(TEXT("ab"))));
	SlateTest::Click(Box);
	SlateTest::Type(TEXT("c"));
	EXPECT_EQ(Box->GetText().ToString(), TEXT("abc")) << "the caret starts at the end";
	SlateTest::PressKey(EKeys::Enter);
	EXPECT_EQ(Commits, TArray<FCommit>({{TEXT("abc"), ETextCommit::OnEnter}}));
	EXPECT_FALSE(SlateTest::FocusedWidget());
	Slate.RunFrames();
	EXPECT_EQ(Box->GetText().ToString(), TEXT("abc")) << "a plain text keeps what was committed";
	// The commit drops the focus, and losing the focus commits as well, so this count guards
	// against a second commit for one Enter.
	EXPECT_EQ(Commits.Num(), 1);
}

TEST_F(SlateEditableText, LosingTheFocusCommitsWithWhoMovedIt)
{
	// The setting concerns what happens to the focus after a commit; losing the focus still
	// commits, as the three entries below show.
	const TSharedRef<SEditableTextBox> Box = OpenTextBox(SEditableTextBox::FArguments().ClearKeyboardFocusOnCommit(false));
	SlateTest::Click(Box);
	SlateTest::Type(TEXT("a"));
	SlateTest::Click(Elsewhere.ToSharedRef());
	SlateTest::Click(Box);
	SlateTest::Type(TEXT("b"));
	SlateTest::MoveFocusAway();
	// Nothing is typed after this click, yet clearing the focus commits "ab" again: a commit does
	// not need a changed text.
	SlateTest::Click(Box);
	FSlateApplication::Get().ClearKeyboardFocus();
	EXPECT_EQ(Commits, TArray<FCommit>({{TEXT("a"), ETextCommit::OnUserMovedFocus}, {TEXT("ab"), ETextCommit::OnUserMovedFocus},
		{TEXT("ab"), ETextCommit::OnCleared}}));

	// Without ClearKeyboardFocusOnCommit, Enter commits and the box keeps the focus.
	SlateTest::Click(Box);
	SlateTest::PressKey(EKeys::Enter);
	EXPECT_EQ(Commits.Last(), FCommit({TEXT("ab"), ETextCommit::OnEnter}));
	EXPECT_EQ(SlateTest::FocusedWidget().Get(), &Box->GetEditableText().Get());
}

TEST_F(SlateEditableText, ABoundTextIsReadEachFrameWhileUnfocused)
{
	FString Source = TEXT("one");
	// The getter reads Source by reference, so assigning to Source is enough to change what the
	// box is given in the next frame.
	const TSharedRef<SEditableTextBox> Box = OpenTextBox(SEditableTextBox::FArguments().Text_Lambda([&Source] { return FText::FromString(Source); }));
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("one")));
	Source = TEXT("two");
	Slate.RunFrames();
	EXPECT_EQ(Box->GetText().ToString(), TEXT("two"));

	SlateTest::Click(Box);
	SlateTest::Type(TEXT("!"));
	Source = TEXT("three");
	Slate.RunFrames();
	EXPECT_EQ(Box->GetText().ToString(), TEXT("two!")) << "typing wins while focused";
	// Enter commits and, by default, drops the focus, which lets the bound text through again. The
	// commit is only recorded and never written to Source, so "two!" gives way to "three".
	SlateTest::PressKey(EKeys::Enter);
	Slate.RunFrames();
	EXPECT_EQ(Box->GetText().ToString(), TEXT("three")) << "after the commit the source shows again";
}

TEST_F(SlateEditableText, SearchBoxHintIsSearchUnlessGivenAndEachChangeIsTold)
{
	TArray<FString> Searched;
	TSharedPtr<SSearchBox> Default, Hinted;
	Slate.OpenWindow(FVector2D(300.0, 100.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Default, SSearchBox).OnTextChanged_Lambda([&Searched](const FText& Text) { Searched.Add(Text.ToString()); })]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Hinted, SSearchBox).HintText_Lambda([] { return FText::GetEmpty(); })]);
	Slate.RunFrames();
	// Only the first box can show this text, since the other one's hint is empty.
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Search")));
	EXPECT_EQ(Hinted->GetEditableText()->GetHintText().ToString(), TEXT("")) << "a bound hint replaces the default, empty or not";
	SlateTest::Click(Default.ToSharedRef());
	SlateTest::Type(TEXT("ab"));
	// Deleting is a change like typing, so the third entry is the shortened "a".
	SlateTest::PressKey(EKeys::BackSpace);
	EXPECT_EQ(Searched, TArray<FString>({TEXT("a"), TEXT("ab"), TEXT("a")}));
}
