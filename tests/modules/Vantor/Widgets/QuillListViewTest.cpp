// Quill::ListView counted, clicked, searched and sized as its owner windows and a user do.
#include "QuillWidgetTest.h"

#include "ListInput.h"
#include "SlateState.h"
#include "UserInput.h"
#include "Widgets/Input/SEditableText.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillListView.h"
#include "Widgets/SQuillListViewRow.h"
#include "Widgets/Views/SHeaderRow.h"

#include <utility>
#include <vector>

namespace
{
	// Runs a list view against an owner that supplies a row count and cell widgets and receives
	// selections, clicks and searches. The fixture is that owner: the list reads OwnerRows through
	// a getter, and the callbacks log into Selected and Cells. Tests open the list inside a parent
	// border, change the owner's state or send input, run frames so that the list catches up, and
	// then compare the logs with the rows shown. Rows are fetched again after a count change,
	// because new items bring new row widgets.
	class QuillListView : public QuillTest::QuillWidgetTest
	{
	protected:
		// The count getter, selection log and cell callback are set after the test's own arguments
		// and replace those given there. A test that needs a fixed count or other cells has to
		// build its list itself.
		TSharedRef<Quill::ListView> MakeReported(Quill::ListView::FArguments Arguments)
		{
			return MakeTDecl<Quill::ListView>("Quill::ListView") <<=
				Arguments.NumRows_Lambda([this]() { return OwnerRows; })
					.OnRowSelected_Lambda([this](int32 Row) { Selected.push_back(Row); })
					.OnGenerateColumnWidget_Lambda([this](int32 Row, FName Column) -> TSharedRef<SWidget> {
						Cells.emplace_back(Row, Column);
						return SNew(STextBlock).Text(FText::FromString(FString::Printf(TEXT("row %d"), Row)));
					});
		}

		// The list in a parent that counts the presses reaching it.
		void OpenInParent(const TSharedRef<SWidget>& List, const FVector2D& Size = FVector2D(600.0, 300.0))
		{
			// Slate passes an unhandled press up from child to parent, so this handler runs only
			// for presses the list left unclaimed. It returns Unhandled so that it does not claim
			// them either.
			Open(SNew(SBorder).OnMouseButtonDown_Lambda([this](const FGeometry&, const FPointerEvent&) {
				++ParentPresses;
				return FReply::Unhandled();
			})[List], Size);
			Slate.RunFrames();
		}

		TSharedRef<STableViewBase> Inner(const TSharedRef<SWidget>& List) { return SlateTest::FindList(List).ToSharedRef(); }
		TArray<TSharedRef<SWidget>> Rows(const TSharedRef<SWidget>& List) { return SlateTest::ListRows(*Inner(List)); }
		TSharedPtr<SHeaderRow> Header(const TSharedRef<SWidget>& List) { return Inner(List)->GetHeaderRow(); }
		TSharedRef<SWidget> CaseButton(const TSharedRef<SWidget>& List) { return Find(List, TEXT("Quill::Button")); }

		// Read through a getter, so assigning to it is enough to give the list a new count in a
		// later frame.
		int32 OwnerRows = 3;
		int32 ParentPresses = 0;
		std::vector<int32> Selected;
		std::vector<std::pair<int32, FName>> Cells;
	};
}

TEST_F(QuillListView, WithoutColumnsRowsAreHeaderLessAndCellsAreAskedForNone)
{
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments());
	OpenInParent(List);
	EXPECT_FALSE(Header(List));
	ASSERT_EQ(Rows(List).Num(), 3);
	EXPECT_EQ(Rows(List)[0]->GetTypeAsString(), TEXT("Quill::HeaderLessListViewRow"));
	ASSERT_EQ(Cells.size(), 3u);
	for (int32 Row = 0; Row < 3; ++Row) EXPECT_EQ(Cells[Row], std::make_pair(Row, FName(NAME_None)));
}

TEST_F(QuillListView, ColumnWidthsAboveZeroAreManualAndTheRestFill)
{
	// The widths cover zero, a positive value, a negative value and none given. Only the positive
	// 120 makes a fixed column.
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments().Columns(
		{Quill::ListViewColumn(TEXT("Name"), TEXT("The name"), 0.0f), Quill::ListViewColumn(TEXT("Value"), TEXT(""), 120.0f),
			Quill::ListViewColumn(TEXT("Equipped"), TEXT(""), -1.0f), Quill::ListViewColumn(TEXT(""))}));
	OpenInParent(List);
	ASSERT_TRUE(Header(List));
	const TArray<SHeaderRow::FColumn>& Columns = Header(List)->GetColumns();
	ASSERT_EQ(Columns.Num(), 4);
	struct FExpected
	{
		FName Id;
		const TCHAR* Label;
		EColumnSizeMode::Type Rule;
		float Width;
	};
	// Labels repeat the column names, an empty name turns into the None id, and a filling column
	// has the weight 1 whatever width was asked for.
	const FExpected Expected[] = {
		{TEXT("Name"), TEXT("Name"), EColumnSizeMode::Fill, 1.0f},
		{TEXT("Value"), TEXT("Value"), EColumnSizeMode::Manual, 120.0f},
		{TEXT("Equipped"), TEXT("Equipped"), EColumnSizeMode::Fill, 1.0f},
		{NAME_None, TEXT(""), EColumnSizeMode::Fill, 1.0f},
	};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_EQ(Columns[Index].ColumnId, Expected[Index].Id) << Index;
		EXPECT_EQ(Columns[Index].DefaultText.Get().ToString(), FString(Expected[Index].Label)) << Index;
		EXPECT_EQ(Columns[Index].SizeRule, Expected[Index].Rule) << Index;
		EXPECT_EQ(Columns[Index].GetWidth(), Expected[Index].Width) << Index;
	}
	EXPECT_EQ(Columns[0].DefaultTooltip.Get().ToString(), TEXT("The name"));
	EXPECT_EQ(Rows(List)[0]->GetTypeAsString(), TEXT("Quill::ListViewRow"));
	const TArray<TSharedRef<SWidget>> RowCells = SlateTest::FindWidgetsOfType(Rows(List)[0], TEXT("SBorder"));
	ASSERT_EQ(RowCells.Num(), 4);
	EXPECT_EQ(RowCells[1]->GetCachedGeometry().GetLocalSize().X, 120.0);
	// Both columns have the same fill weight, so they share the space beside the fixed 120
	// equally.
	EXPECT_EQ(RowCells[0]->GetCachedGeometry().GetLocalSize().X, RowCells[2]->GetCachedGeometry().GetLocalSize().X);
}

TEST_F(QuillListView, ConstructionEndsWithAnEmptyListAndTheOwnersPointerSet)
{
	TSharedPtr<Quill::ListView> Assigned;
	// Starts at -1 so that the 0 expected below proves the callback ran.
	int32 ItemsWhenConstructed = -1;
	bool bPointerSet = false;
	SAssignNew(Assigned, Quill::ListView).NumRows(4).OnConstructed_Lambda([&]() {
		bPointerSet = Assigned.IsValid();
		// Four rows are configured, but the engine list has no items yet at this point. They
		// arrive once the list runs in a window, so code in this callback can't rely on rows.
		ItemsWhenConstructed = SlateTest::FindList(Assigned.ToSharedRef())->GetNumItemsBeingObserved();
	});
	EXPECT_TRUE(bPointerSet);
	EXPECT_EQ(ItemsWhenConstructed, 0);
	OpenInParent(Assigned.ToSharedRef());
	EXPECT_EQ(Rows(Assigned.ToSharedRef()).Num(), 4);
}

TEST_F(QuillListView, ANewCountMakesNewItemsOnceAndTheSameCountKeepsTheRows)
{
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments());
	OpenInParent(List);
	EXPECT_EQ(Inner(List)->GetNumRowsGeneratedSoFar(), 3);
	// Holding a reference keeps the old row alive, so a new row can't be given its address and the
	// later comparison is meaningful.
	const TSharedRef<SWidget> FirstRow = Rows(List)[0];

	OwnerRows = 5;
	Cells.clear();
	// One frame would do for the change. The others are there to reveal a list that keeps
	// refreshing while the count stays the same.
	Slate.RunFrames(4);
	ASSERT_EQ(Rows(List).Num(), 5);
	EXPECT_NE(Rows(List)[0], FirstRow) << "every item is new, so every row is";
	// The counter runs on over the list's life: 3 rows at first, then 5 new ones.
	EXPECT_EQ(Inner(List)->GetNumRowsGeneratedSoFar(), 8) << "one refresh for the change, none after";
	std::vector<int32> Asked;
	for (const auto& Cell : Cells) Asked.push_back(Cell.first);
	EXPECT_EQ(Asked, (std::vector<int32>{0, 1, 2, 3, 4}));

	// The count is still 5, so the five extra rows, 8 to 13, come from this call and not from a
	// changed count.
	List->Refresh();
	Slate.RunFrames();
	EXPECT_EQ(Inner(List)->GetNumRowsGeneratedSoFar(), 13) << "an explicit refresh builds the rows again";

	// A negative count has to behave like zero and leave the list empty.
	for (const int32 Count : {0, -2})
	{
		OwnerRows = Count;
		Slate.RunFrames();
		EXPECT_TRUE(Rows(List).IsEmpty()) << Count;
	}
	// Replacing and removing items with nothing selected must not reach the owner as a selection.
	EXPECT_TRUE(Selected.empty());
}

TEST_F(QuillListView, AClickReportsTheRowAndASelectionTheListDropsClearsQuietly)
{
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments());
	OpenInParent(List);
	ASSERT_TRUE(SlateTest::Click(Rows(List)[1]));
	EXPECT_EQ(Selected, std::vector<int32>{1});
	EXPECT_EQ(List->GetSelectedRows().Num(), 1);

	// A new count replaces the items, so the engine list drops the selected one and reports none.
	OwnerRows = 4;
	Slate.RunFrames(2);
	EXPECT_TRUE(List->GetSelectedRows().IsEmpty());
	EXPECT_EQ(Selected, std::vector<int32>{1}) << "clearing raises nothing";
}

TEST_F(QuillListView, AHeaderPressReportsMinusOneAndIsConsumed)
{
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments().Columns({Quill::ListViewColumn(TEXT("Name"))}));
	OpenInParent(List);
	// Nothing is selected yet, so the report comes from the press itself and not from a selection
	// that changed.
	ASSERT_TRUE(SlateTest::Click(Header(List).ToSharedRef()));
	EXPECT_EQ(Selected, std::vector<int32>{-1}) << "with nothing selected";
	// The press did not travel up to the border around the list, so the list handled it.
	EXPECT_EQ(ParentPresses, 0);

	ASSERT_TRUE(SlateTest::Click(Rows(List)[2]));
	ASSERT_TRUE(SlateTest::Click(Header(List).ToSharedRef()));
	// The second header press finds row 2 selected. It clears that selection and reports -1 once,
	// not once for the press and again for the clearing.
	EXPECT_EQ(Selected, (std::vector<int32>{-1, 2, -1}));
	EXPECT_TRUE(List->GetSelectedRows().IsEmpty());
}

TEST_F(QuillListView, SelectionModeNoneReportsNothing)
{
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments().SelectionMode(ESelectionMode::None));
	OpenInParent(List);
	ASSERT_TRUE(SlateTest::Click(Rows(List)[0]));
	EXPECT_TRUE(Selected.empty());
	EXPECT_TRUE(List->GetSelectedRows().IsEmpty());
}

TEST_F(QuillListView, MultipleSelectionTakesSeveralRows)
{
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments().SelectionMode(ESelectionMode::Multi));
	OpenInParent(List);
	ASSERT_TRUE(SlateTest::Click(Rows(List)[0]));
	SlateTest::FPointerAct WithControl;
	// The modifier makes the second click add to the selection. A plain click would replace row 0
	// and leave one row selected.
	WithControl.Modifiers = FModifierKeysState(false, true, false);
	ASSERT_TRUE(SlateTest::Click(Rows(List)[2], WithControl));
	EXPECT_EQ(List->GetSelectedRows().Num(), 2);
}

TEST_F(QuillListView, SetSelectedRowSelectsThatRowAndOtherIndicesAsTheyAre)
{
	OwnerRows = 5;
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments());
	OpenInParent(List);
	struct FCase
	{
		int32 Index;
		int32 ShownSelected;
	};
	// With five rows, -1 and 7 lie outside the list. The owner still gets the number as it was
	// passed, while no row ends up selected. Row 2 comes first so that -1 has a selection to
	// remove, and row 0 comes last to show that selecting still works afterwards.
	for (const FCase& Case : {FCase{2, 2}, FCase{-1, INDEX_NONE}, FCase{7, INDEX_NONE}, FCase{0, 0}})
	{
		// The log is emptied so that each pass proves exactly one report for its call.
		Selected.clear();
		List->SetSelectedRow(Case.Index);
		Slate.RunFrames();
		EXPECT_EQ(Selected, std::vector<int32>{Case.Index});
		int32 Shown = INDEX_NONE;
		for (int32 Row = 0; Row < Rows(List).Num(); ++Row)
		{
			// Asks the row widgets themselves, so the result is what a user would see selected. It
			// stays INDEX_NONE when no row claims to be.
			if (Inner(List)->GetGeneratedRow(Row)->IsItemSelected()) Shown = Row;
		}
		EXPECT_EQ(Shown, Case.ShownSelected) << Case.Index;
	}
	Selected.clear();
	// Row 0 is still selected from the last case. Clearing through this call reports -1, whereas a
	// selection lost to a new count is dropped without a report.
	List->ClearSelection();
	EXPECT_EQ(Selected, std::vector<int32>{-1});
	EXPECT_TRUE(List->GetSelectedRows().IsEmpty());
}

TEST_F(QuillListView, DoubleAndRightClicksReportTheRow)
{
	std::vector<int32> Doubles;
	std::vector<int32> Rights;
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments()
		.OnRowDoubleClicked_Lambda([&Doubles](int32 Row) { Doubles.push_back(Row); })
		.OnRowRightClicked_Lambda([&Rights](int32 Row) { Rights.push_back(Row); }));
	OpenInParent(List);
	// The double click and the right click go to different rows, so a mixed-up callback would show
	// a wrong number.
	ASSERT_TRUE(SlateTest::DoubleClick(Rows(List)[2]));
	SlateTest::FPointerAct Right;
	Right.Button = EKeys::RightMouseButton;
	ASSERT_TRUE(SlateTest::Click(Rows(List)[1], Right));
	EXPECT_EQ(Doubles, std::vector<int32>{2});
	EXPECT_EQ(Rights, std::vector<int32>{1});
}

TEST_F(QuillListView, TheCaseButtonFlipsTheFlagAndDarkensWhileCaseSensitive)
{
	std::vector<std::pair<FString, bool>> Searches;
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments().ShowSearch(true)
		.OnSearch_Lambda([&Searches](FString Text, bool bCaseSensitive) { Searches.emplace_back(Text, bCaseSensitive); }));
	OpenInParent(List);
	// The pointer is moved off the button and a frame is painted first, since a hovered button may
	// be drawn in another tint than the one compared here.
	const auto FaceTint = [&]() {
		SlateTest::Hover(Elsewhere.ToSharedRef());
		Slate.RunFrames();
		return LastTint(*Find(CaseButton(List), TEXT("SButton")));
	};
	// Turns a plain colour into the tint this button would draw with it, so both sides of the
	// comparisons go through the same brush.
	const auto Drawn = [&](const FLinearColor& Color) { return BrushTintIn(*Find(CaseButton(List), TEXT("SButton")), Color); };
	EXPECT_EQ(FaceTint(), Drawn(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f)));
	ASSERT_TRUE(SlateTest::Click(Find(CaseButton(List), TEXT("SButton"))));
	EXPECT_EQ(FaceTint(), Drawn(FLinearColor(0.1f, 0.1f, 0.1f, 1.0f)));
	ASSERT_TRUE(SlateTest::Click(Find(CaseButton(List), TEXT("SButton"))));
	EXPECT_EQ(FaceTint(), Drawn(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f)));
	// Each flip raises a search at once with the text as it stands, here empty, and with the flag
	// after the flip: true, then false.
	EXPECT_EQ(Searches, (std::vector<std::pair<FString, bool>>{{TEXT(""), true}, {TEXT(""), false}}));

	ASSERT_TRUE(SlateTest::Hover(CaseButton(List)));
	EXPECT_EQ(SlateTest::ShownToolTip().ToString(), TEXT("Toggle case sensitivity"));
}

TEST_F(QuillListView, TypingReportsEachTextWithTheFlag)
{
	std::vector<std::pair<FString, bool>> Searches;
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments().ShowSearch(true)
		.OnSearch_Lambda([&Searches](FString Text, bool bCaseSensitive) { Searches.emplace_back(Text, bCaseSensitive); }));
	OpenInParent(List);
	// The click gives the search box the keyboard focus, which the keys sent below depend on.
	ASSERT_TRUE(SlateTest::Click(Find(List, TEXT("SSearchBox"))));
	SlateTest::Type(TEXT("Ab"));
	SlateTest::PressKey(EKeys::BackSpace);
	// Each edit is reported, not just the finished text: "A", then "Ab", then "A" again after the
	// backspace.
	EXPECT_EQ(Searches, (std::vector<std::pair<FString, bool>>{{TEXT("A"), false}, {TEXT("Ab"), false}, {TEXT("A"), false}}));
	// A smaller Y is higher on the screen, so the search box sits above the list.
	EXPECT_LT(Find(List, TEXT("SSearchBox"))->GetCachedGeometry().GetAbsolutePosition().Y, Inner(List)->GetCachedGeometry().GetAbsolutePosition().Y);
}

TEST_F(QuillListView, TheSearchHintIsTheOwnersOrNone)
{
	const TSharedRef<Quill::ListView> Unhinted = MakeReported(Quill::ListView::FArguments().ShowSearch(true));
	OpenInParent(Unhinted);
	// Slate's search box brings its own default hint, "Search". The list has to replace it with an
	// empty one when the owner gives none.
	EXPECT_TRUE(Find<SEditableText>(Unhinted, TEXT("SEditableText"))->GetHintText().IsEmpty());
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Search")));

	FString Hint = TEXT("Find a take");
	const TSharedRef<Quill::ListView> Hinted = MakeReported(Quill::ListView::FArguments().ShowSearch(true).SearchHint_Lambda([&Hint]() { return Hint; }));
	OpenInParent(Hinted);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Find a take")));
	// Changing the local is enough: the hint is read through its getter and shows after a frame.
	Hint = TEXT("Find a snapshot");
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Find a snapshot")));

	// A hint alone does not turn the search on, so neither the box nor the case button is made.
	const TSharedRef<Quill::ListView> Searchless = MakeReported(Quill::ListView::FArguments().SearchHint(TEXT("Unused")));
	OpenInParent(Searchless);
	EXPECT_EQ(Count(Searchless, TEXT("SSearchBox")), 0);
	EXPECT_EQ(Count(Searchless, TEXT("Quill::Button")), 0);
}

TEST_F(QuillListView, TheListAreaGrowsWithItsRowsUpToTheCap)
{
	// Measures the scroll box around the rows, because that is the part the height cap applies to.
	const auto AreaHeight = [this](const TSharedRef<SWidget>& List) { return Find(List, TEXT("SScrollBox"))->GetCachedGeometry().GetLocalSize().Y; };
	OwnerRows = 2;
	const TSharedRef<Quill::ListView> Few = MakeReported(Quill::ListView::FArguments().MaxHeight(350));
	// The window is 600 high, well above the cap of 350, so the window can't be what limits the
	// height.
	OpenInParent(Few, FVector2D(600.0, 600.0));
	Slate.RunFrames();
	const double TwoRows = AreaHeight(Few);
	EXPECT_GT(TwoRows, 0.0);
	// Two rows need less than the cap, and the area has to shrink to them instead of taking the
	// full 350.
	EXPECT_LT(TwoRows, 350.0);

	OwnerRows = 100;
	const TSharedRef<Quill::ListView> Many = MakeReported(Quill::ListView::FArguments().MaxHeight(350));
	OpenInParent(Many, FVector2D(600.0, 600.0));
	Slate.RunFrames();
	EXPECT_EQ(AreaHeight(Many), 350.0);

	// The owner still has 100 rows and the window has 600 to fill, so a height of exactly 200 can
	// only come from the cap.
	const TSharedRef<Quill::ListView> Filling = MakeReported(Quill::ListView::FArguments().AutoHeight(false).MaxHeight(200));
	OpenInParent(Filling, FVector2D(600.0, 600.0));
	Slate.RunFrames();
	EXPECT_EQ(AreaHeight(Filling), 200.0) << "a filling area is capped too";
}

TEST_F(QuillListView, OnlyTheRowsInViewAreMadeAndTheScrolledToOnesFollow)
{
	OwnerRows = 10000;
	// The list area fills the window, so its scroll box shows 300 high of the rows.
	const TSharedRef<Quill::ListView> List = MakeReported(Quill::ListView::FArguments().AutoHeight(false).Columns({Quill::ListViewColumn(TEXT("Name"))}));
	OpenInParent(List, FVector2D(600.0, 300.0));
	const TArray<TSharedRef<SWidget>> Shown = Rows(List);
	ASSERT_FALSE(Shown.IsEmpty());
	const double RowHeight = Shown[0]->GetCachedGeometry().GetLocalSize().Y;
	// The row height is a divisor below, so a row without height has to stop the test here.
	ASSERT_GT(RowHeight, 0.0);
	// The header takes a little of the 300: about 300 / RowHeight rows are in view.
	const int32 InView = int32(FMath::CeilToDouble(300.0 / RowHeight));
	// One row more than fits is allowed because rows can be cut off at both edges. With rows 20
	// high, 300 / 20 gives 15, so between 12 and 16 rows pass.
	EXPECT_LE(Shown.Num(), InView + 1);
	EXPECT_GE(Shown.Num(), InView - 3);
	// Counts the rows made so far, including discarded ones, so building far more than the view
	// needs and throwing them away would fail too.
	EXPECT_LE(Inner(List)->GetNumRowsGeneratedSoFar(), InView + 2);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("row 0")));
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("row 500")));
	// The list is as tall as all its rows, so its scroll box reaches the last.
	const TSharedRef<SScrollBox> Scroll = Find<SScrollBox>(List, TEXT("SScrollBox"));
	// The furthest offset is the height of the content minus the height of the view. The header
	// adds to the content as well, which the tolerance of one row has to cover.
	EXPECT_NEAR(Scroll->GetScrollOffsetOfEnd(), 10000 * RowHeight - Scroll->GetCachedGeometry().GetLocalSize().Y, RowHeight);

	// An offset of 5000 row heights is where row 5000 would start if there were no header above
	// the rows.
	Scroll->SetScrollOffset(float(5000 * RowHeight));
	Slate.RunFrames();
	const TArray<TSharedRef<SWidget>> Scrolled = Rows(List);
	ASSERT_FALSE(Scrolled.IsEmpty());
	// The limit is the same as before scrolling: rows that left the view must not pile up next to
	// the new ones.
	EXPECT_LE(Scrolled.Num(), InView + 1);
	const TSharedPtr<SWidget> Row5000 = SlateTest::FindWidgetShowingText(TEXT("row 5000"));
	ASSERT_TRUE(Row5000);
	// The row sits where its item is: under the header, which scrolled by with the rows above.
	const double HeaderHeight = Header(List)->GetCachedGeometry().GetLocalSize().Y;
	// In the content row 5000 starts at the header height plus 5000 row heights. Taking off the
	// scroll offset leaves it one header height below the top of the view.
	const double RowTop = Scroll->GetCachedGeometry().GetAbsolutePosition().Y + HeaderHeight;
	EXPECT_GE(Row5000->GetCachedGeometry().GetAbsolutePosition().Y, RowTop);
	// The widget found is the text inside the cell, which may start a little below the top of its
	// row. Half a row of slack allows for that and still tells it from the next row.
	EXPECT_LT(Row5000->GetCachedGeometry().GetAbsolutePosition().Y, RowTop + RowHeight / 2.0);
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("row 0")));
	SlateTest::Click(Row5000.ToSharedRef());
	// The report is the row's index in the owner's data, not its place among the few rows on
	// screen.
	EXPECT_EQ(Selected, (std::vector<int32>{5000}));
}
