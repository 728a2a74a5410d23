// Quill::Dropdown and its Quill::DropdownList opened, picked from and refreshed as a user and a
// window do.
#include "QuillWidgetTest.h"

#include "ListInput.h"
#include "SlateState.h"
#include "Styling/AppStyle.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillDropdownList.h"

#include <vector>

namespace
{
	// Drives a dropdown through real Slate frames and checks what its button shows and what it
	// reports back. The fixture plays the owner window: the dropdown pulls its options from
	// WindowOptions through a getter and pushes a picked index into Reported, so a test changes
	// the one and reads the other. A test builds the widget, opens it in a window, opens the menu
	// if it needs rows, and only then picks or inspects, because rows exist only after frames have
	// run. The last test uses the inner list widget on its own.
	class QuillDropdown : public QuillTest::QuillWidgetTest
	{
	protected:
		// Options and OnSelectionChanged are set last, so a test that passes its own value for
		// either one loses it here. The getter captures the fixture and returns the current
		// WindowOptions on each read.
		TSharedRef<Quill::Dropdown> MakeReported(Quill::Dropdown::FArguments Arguments)
		{
			// This is the form SNew expands to, written out so that an argument set filled in
			// beforehand can be handed over.
			return MakeTDecl<Quill::Dropdown>("Quill::Dropdown") <<=
				Arguments.Options_Lambda([this]() { return WindowOptions; }).OnSelectionChanged_Lambda([this](int32 Index) { Reported.push_back(Index); });
		}

		TSharedRef<Quill::DropdownList> List(const TSharedRef<SWidget>& Dropdown) { return Find<Quill::DropdownList>(Dropdown, TEXT("DropdownList")); }
		FString Shown(const TSharedRef<SWidget>& Dropdown) { return Find<STextBlock>(List(Dropdown), TEXT("STextBlock"))->GetText().ToString(); }

		// Opens the menu and runs the two frames its rows need.
		TSharedPtr<STableViewBase> OpenMenu(const TSharedRef<SWidget>& Dropdown)
		{
			// Google Test's ASSERT macros need a void function, so a failed opening is only
			// recorded here. Callers assert on the returned pointer before they use the menu.
			EXPECT_TRUE(SlateTest::OpenCombo(List(Dropdown)));
			Slate.RunFrames(2);
			return SlateTest::ComboList(*List(Dropdown));
		}

		TArray<FString> WindowOptions = {TEXT("Item1"), TEXT("Item2"), TEXT("Item3"), TEXT("Item4")};
		std::vector<int32> Reported;
	};
}

TEST_F(QuillDropdown, TheButtonShowsTheItemAtTheWindowsIndexOrTheInvalidText)
{
	struct FCase
	{
		int32 Index;
		bool bInvalidTextGiven;
		const TCHAR* Shown;
	};
	// With four options the valid indices are 0 to 3. Index 2 gives "Item3", while -1 and 4 lie
	// just outside either end and give the invalid text, or an empty string when none was given.
	const FCase Cases[] = {
		{2, true, TEXT("Item3")},
		{0, false, TEXT("Item1")},
		{-1, true, TEXT("Invalid Lens")},
		{4, true, TEXT("Invalid Lens")},
		{-1, false, TEXT("")},
		{4, false, TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		// The getter holds a reference to this local, so the shown text has to be read within the
		// same pass of the loop.
		int32 WindowIndex = Case.Index;
		Quill::Dropdown::FArguments Arguments;
		Arguments.SelectedIndex_Lambda([&WindowIndex]() { return WindowIndex; });
		if (Case.bInvalidTextGiven) Arguments.InvalidSelectionText(FText::FromString(TEXT("Invalid Lens")));
		const TSharedRef<Quill::Dropdown> Dropdown = MakeReported(MoveTemp(Arguments));
		Open(Dropdown);
		EXPECT_EQ(Shown(Dropdown), FString(Case.Shown)) << Case.Index;
	}
}

TEST_F(QuillDropdown, WithoutAnIndexTheFirstOptionShowsAndWithoutOptionsTheInvalidText)
{
	const TSharedRef<Quill::Dropdown> First = MakeReported(Quill::Dropdown::FArguments());
	Open(First);
	EXPECT_EQ(Shown(First), TEXT("Item1"));

	// The getter now returns an empty array, so even the default choice of the first option has
	// nothing to point at.
	WindowOptions.Empty();
	const TSharedRef<Quill::Dropdown> Empty = MakeReported(Quill::Dropdown::FArguments().InvalidSelectionText(FText::FromString(TEXT("Invalid Camera"))));
	Open(Empty);
	EXPECT_EQ(Shown(Empty), TEXT("Invalid Camera"));
	EXPECT_EQ(Empty->GetNumOptions(), 0);
}

TEST_F(QuillDropdown, PickingTheSecondOfEqualOptionsReportsItsOwnIndex)
{
	// FString's == ignores case, so "A" and "a" are as equal as "X" and "X". A lookup by text
	// would stop at index 0 in both pairs, and the expected report of 1 rules that out.
	const TArray<FString> Pairs[] = {{TEXT("X"), TEXT("X")}, {TEXT("A"), TEXT("a")}};
	for (const TArray<FString>& Pair : Pairs)
	{
		WindowOptions = Pair;
		// Reports pile up in the fixture, so without this the second pass would compare {1, 1}
		// with {1}.
		Reported.clear();
		const TSharedRef<Quill::Dropdown> Dropdown = MakeReported(Quill::Dropdown::FArguments());
		Open(Dropdown);
		ASSERT_TRUE(OpenMenu(Dropdown));
		ASSERT_TRUE(SlateTest::PickComboRow(List(Dropdown), 1, SlateTest::EComboPick::Click));
		EXPECT_EQ(Reported, std::vector<int32>{1}) << TCHAR_TO_UTF8(*Pair[1]);
		EXPECT_FALSE(List(Dropdown)->IsOpen());
	}
}

TEST_F(QuillDropdown, HighlightingTheLastOptionBoldsOnlyTheLastRow)
{
	const FSlateFontInfo BoldItalic = FAppStyle::Get().GetFontStyle(TEXT("NormalFontBoldItalic"));
	for (const bool bHighlight : {true, false})
	{
		// Equal texts make sure the highlight goes by position: chosen by text, it would bold row
		// 0 as well.
		WindowOptions = {TEXT("X"), TEXT("X")};
		const TSharedRef<Quill::Dropdown> Dropdown = MakeReported(Quill::Dropdown::FArguments().HighlightLastOption(bHighlight));
		Open(Dropdown);
		const TSharedPtr<STableViewBase> Menu = OpenMenu(Dropdown);
		ASSERT_TRUE(Menu);
		const TArray<TSharedRef<SWidget>> Rows = SlateTest::ListRows(*Menu);
		ASSERT_EQ(Rows.Num(), 2);
		for (int32 Row = 0; Row < 2; ++Row)
		{
			// The font comes from the element that was painted, so the check covers what reaches
			// the screen and not only what the row was told.
			const FSlateFontInfo Font = SlateTest::LastPaintedElements(*Find(Rows[Row], TEXT("STextBlock")))[0]->GetFontInfo();
			// Of the four combinations of flag and row, only row 1 with the flag on expects the
			// bold italic font. The pass without the flag shows that the last row is not bold by
			// itself.
			EXPECT_EQ(Font == BoldItalic, bHighlight && Row == 1) << "row " << Row << (bHighlight ? " highlighted" : " plain");
		}
	}
}

TEST_F(QuillDropdown, AKeyboardMoveInTheOpenMenuClosesItAndReportsAsAClickDoes)
{
	const TSharedRef<Quill::Dropdown> Dropdown = MakeReported(Quill::Dropdown::FArguments());
	Open(Dropdown);
	ASSERT_TRUE(OpenMenu(Dropdown));
	EXPECT_EQ(SlateTest::FocusedWidget(), SlateTest::ComboList(*List(Dropdown))) << "the menu's list takes the focus";
	// Row 0 is the option already on the button, and choosing it is still expected to report.
	ASSERT_TRUE(SlateTest::PickComboRow(List(Dropdown), 0, SlateTest::EComboPick::Keys));
	EXPECT_EQ(Reported, std::vector<int32>{0});
	EXPECT_FALSE(List(Dropdown)->IsOpen());
	EXPECT_EQ(Shown(Dropdown), TEXT("Item1")) << "the window's index did not change";
}

TEST_F(QuillDropdown, OptionsGrownWithoutARefreshShowOnlyWhenTheMenuOpens)
{
	// Index 4 is one past the end of four options and becomes valid once a fifth is added, so the
	// shown text tells which option set the dropdown last read.
	int32 WindowIndex = 4;
	const TSharedRef<Quill::Dropdown> Dropdown = MakeReported(Quill::Dropdown::FArguments().SelectedIndex_Lambda([&WindowIndex]() { return WindowIndex; })
		.InvalidSelectionText(FText::FromString(TEXT("Invalid Format"))));
	Open(Dropdown);
	WindowOptions.Add(TEXT("Item5"));
	// A frame passes with the longer array in place, yet the count stays 4 and index 4 stays
	// invalid: the dropdown does not poll its options.
	Slate.RunFrames();
	EXPECT_EQ(Shown(Dropdown), TEXT("Invalid Format"));
	EXPECT_EQ(Dropdown->GetNumOptions(), 4);
	// Opening the menu reads the options again, so the rows, the count and the button text move to
	// five items together.
	const TSharedPtr<STableViewBase> Menu = OpenMenu(Dropdown);
	ASSERT_TRUE(Menu);
	EXPECT_EQ(SlateTest::ListRows(*Menu).Num(), 5);
	EXPECT_EQ(Dropdown->GetNumOptions(), 5);
	EXPECT_EQ(Shown(Dropdown), TEXT("Item5"));

	WindowOptions.Pop();
	// Index 4 is out of range again after the Pop. Nothing reopens the menu here, so the changed
	// text comes from this call alone.
	Dropdown->RefreshOptions();
	Slate.RunFrames();
	EXPECT_EQ(Shown(Dropdown), TEXT("Invalid Format")) << "an explicit refresh reads the options too";
}

TEST_F(QuillDropdown, GetNumOptionsIsMinusOneBeforeConstructionAndTheItemCountAfter)
{
	WindowOptions = {TEXT("Item1"), TEXT("Item2"), TEXT("Item3")};
	int32 BeforeConstruction = 0;
	TSharedPtr<Quill::Dropdown> Assigned;
	// The options getter first runs inside construction, after the pointer is assigned and before the list exists.
	SAssignNew(Assigned, Quill::Dropdown).Options_Lambda([&]() {
		// Zero stands for "nothing recorded yet". The first run stores -1, which is not zero, so
		// later runs of the getter leave it alone.
		if (BeforeConstruction == 0) BeforeConstruction = Assigned->GetNumOptions();
		return WindowOptions;
	});
	EXPECT_EQ(BeforeConstruction, -1);
	EXPECT_EQ(Assigned->GetNumOptions(), 3);
	Assigned->RefreshOptions();
	// MakeShared creates the widget without running Construct, so there is no list to count and
	// the answer is -1.
	EXPECT_EQ(MakeShared<Quill::Dropdown>()->GetNumOptions(), -1);
}

TEST_F(QuillDropdown, UnboundAChoiceOnlyClosesTheMenu)
{
	// Neither an index getter nor a selection handler is bound. The pick of row 2 therefore has no
	// owner to act on it, and the button goes on showing the first option.
	const TSharedRef<Quill::Dropdown> Dropdown = SNew(Quill::Dropdown).Options_Lambda([this]() { return WindowOptions; });
	Open(Dropdown);
	ASSERT_TRUE(OpenMenu(Dropdown));
	ASSERT_TRUE(SlateTest::PickComboRow(List(Dropdown), 2, SlateTest::EComboPick::Click));
	EXPECT_FALSE(List(Dropdown)->IsOpen());
	EXPECT_EQ(Shown(Dropdown), TEXT("Item1"));
}

TEST_F(QuillDropdown, TheListAloneShowsItsFixedTextOrItsSelectionWhileNoIndexIsSet)
{
	std::vector<FString> Texts;
	// The fixed text is none of the options, so it can't have come from the list's items.
	const TSharedRef<Quill::DropdownList> Fixed = MakeTDecl<Quill::DropdownList>("DropdownList") <<=
		Quill::DropdownList::FArguments().Options(WindowOptions).SelectedText(TEXT("Pick a camera"));
	Open(Fixed);
	EXPECT_EQ(Find<STextBlock>(Fixed, TEXT("STextBlock"))->GetText().ToString(), TEXT("Pick a camera"));

	// With no index and no selection yet, the list falls back to its invalid text. One pick then
	// raises both callbacks, with "Item4" and with 3.
	const TSharedRef<Quill::DropdownList> Free = MakeTDecl<Quill::DropdownList>("DropdownList") <<=
		Quill::DropdownList::FArguments().Options(WindowOptions).InvalidSelectionText(FText::FromString(TEXT("None")))
			.OnOptionSelected_Lambda([&Texts](const FString& Text) { Texts.push_back(Text); })
			.OnIndexSelected_Lambda([this](int32 Index) { Reported.push_back(Index); });
	Open(Free);
	EXPECT_EQ(Find<STextBlock>(Free, TEXT("STextBlock"))->GetText().ToString(), TEXT("None"));
	ASSERT_TRUE(SlateTest::OpenCombo(Free));
	Slate.RunFrames(2);
	ASSERT_TRUE(SlateTest::PickComboRow(Free, 3, SlateTest::EComboPick::Click));
	Slate.RunFrames();
	EXPECT_EQ(Texts, std::vector<FString>{TEXT("Item4")});
	EXPECT_EQ(Reported, std::vector<int32>{3});
	// The list on its own shows what was picked, whereas the dropdown in the test before kept
	// "Item1" after a pick.
	EXPECT_EQ(Find<STextBlock>(Free, TEXT("STextBlock"))->GetText().ToString(), TEXT("Item4"));
}
