// SListView with its rows and header: deferred refreshes, rows that fit, selection by clicks,
// keys and code, and multi-column rows following the header.
#include "EnginePrinters.h"
#include "HeadlessSlate.h"
#include "ListInput.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using FItem = TSharedPtr<FString>;

	// One call of OnSelectionChanged. An empty Item stands for the null item a list passes when
	// nothing is selected any more. Vectors of reports are compared whole, so number, order and
	// kind all count.
	struct FSelectionReport
	{
		std::string Item;
		ESelectInfo::Type Info;
		bool operator==(const FSelectionReport& Other) const { return Item == Other.Item && Info == Other.Info; }
	};

	// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
	// FSelectionReport. Without it a failed comparison would print raw bytes.
	void PrintTo(const FSelectionReport& Report, std::ostream* Out)
	{
		*Out << (Report.Item.empty() ? "(none)" : Report.Item) << " / " << int(Report.Info);
	}

	// Lists made here hold a pointer to Items, not a copy, so a test changes what a list shows by
	// editing Items and then asking for a refresh. Every list from MakeList appends to the same
	// Reports, so a test clears Reports before it checks a new step.
	class SlateListView : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// Indices match the names: Items[1] is "one". The expected reports below depend on
			// this.
			for (const TCHAR* Name : {TEXT("zero"), TEXT("one"), TEXT("two")}) Items.Add(MakeShared<FString>(Name));
		}

		TSharedRef<ITableRow> GenerateRow(FItem Item, const TSharedRef<STableViewBase>& Owner)
		{
			// The fixed height of 20 is what the layout numbers below rest on: three rows end at
			// 60 in a window 200 high, and a window 90 high has room for four and a half.
			return SNew(STableRow<FItem>, Owner)[SNew(SBox).HeightOverride(20.0f)[SNew(STextBlock).Text(FText::FromString(*Item))]];
		}

		// The handlers capture the fixture, so a list must not call them once the fixture is gone.
		// The selection handler turns a null item into an empty string before it would be
		// dereferenced; the double-click handler expects a real item.
		TSharedRef<SListView<FItem>> MakeList(ESelectionMode::Type Mode = ESelectionMode::Single)
		{
			return SNew(SListView<FItem>)
				.ListItemsSource(&Items)
				.SelectionMode(Mode)
				.OnGenerateRow_Lambda([this](FItem Item, const TSharedRef<STableViewBase>& Owner) { return GenerateRow(Item, Owner); })
				.OnSelectionChanged_Lambda([this](FItem Item, ESelectInfo::Type Info) { Reports.push_back({Item ? TCHAR_TO_UTF8(**Item) : "", Info}); })
				.OnMouseButtonDoubleClick_Lambda([this](FItem Item) { DoubleClicked.push_back(TCHAR_TO_UTF8(**Item)); });
		}

		// Rows do not exist until a frame has run, so the frames here let the caller use Row
		// straight away.
		TSharedRef<SListView<FItem>> OpenList(ESelectionMode::Type Mode = ESelectionMode::Single, const FVector2D& Size = FVector2D(200.0, 200.0))
		{
			const TSharedRef<SListView<FItem>> List = MakeList(Mode);
			Slate.OpenWindow(Size, List);
			Slate.RunFrames(2);
			return List;
		}

		// The rows are looked up afresh on each call, since a refresh or rebuild may have replaced
		// them. Index has to be that of a generated row; in the short lists used here it equals
		// the index in Items.
		TSharedRef<SWidget> Row(const SListView<FItem>& List, int32 Index) { return SlateTest::ListRows(List)[Index]; }

		SlateTest::FHeadlessSlate Slate;
		TArray<FItem> Items;
		std::vector<FSelectionReport> Reports;
		std::vector<std::string> DoubleClicked;
	};

	// A row of two or more cells, counting the cells it makes.
	class STestColumnRow : public SMultiColumnTableRow<FItem>
	{
	public:
		SLATE_BEGIN_ARGS(STestColumnRow) {}
		// Points at an array of the test's, which has to outlive the row because cells made later
		// are added to it too.
		SLATE_ARGUMENT(TArray<FName>*, Generated)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& Owner)
		{
			// This has to come before the base Construct, which makes the cells there and then: it
			// calls GenerateWidgetForColumn, and that writes through Generated.
			Generated = InArgs._Generated;
			SMultiColumnTableRow<FItem>::Construct(FTableRowArgs(), Owner);
		}

		TSharedRef<SWidget> GenerateWidgetForColumn(const FName& InColumnName) override
		{
			// Names are appended without a check for duplicates, so a cell made twice for one
			// column shows up as a repeated name.
			Generated->Add(InColumnName);
			return SNew(SBox).HeightOverride(20.0f)[SNew(STextBlock).Text(FText::FromName(InColumnName))];
		}

	private:
		// Not owned. It is null until Construct has run.
		TArray<FName>* Generated = nullptr;
	};
}


// Two counts are told apart here: GetNumGeneratedChildren is the rows present now,
// GetNumRowsGeneratedSoFar grows with each row ever made. Adding an item takes the total from 3 to
// 4, and a rebuild makes all four again, giving 8.
TEST_F(SlateListView, RefreshesAndRebuildsActAtTheNextFrame)
{
	const TSharedRef<SListView<FItem>> List = MakeList();
	// OpenList would not do here, as it runs frames and the state before the first one is part of
	// the test.
	Slate.OpenWindow(FVector2D(200.0, 200.0), List);
	EXPECT_EQ(List->GetNumGeneratedChildren(), 0) << "no rows before the first tick";
	Slate.RunFrames();
	EXPECT_EQ(List->GetNumGeneratedChildren(), 3);
	EXPECT_EQ(List->GetNumRowsGeneratedSoFar(), 3);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("two")));

	Items.Add(MakeShared<FString>(TEXT("three")));
	// The list does not watch its source array, so a change to Items needs this request.
	List->RequestListRefresh();
	EXPECT_EQ(List->GetNumGeneratedChildren(), 3) << "a refresh waits for the next frame";
	Slate.RunFrames();
	EXPECT_EQ(List->GetNumGeneratedChildren(), 4);
	EXPECT_EQ(List->GetNumRowsGeneratedSoFar(), 4) << "rows of items still there are kept";

	List->RebuildList();
	// The total is unchanged right after the call, because the rebuild too waits for the frame.
	EXPECT_EQ(List->GetNumRowsGeneratedSoFar(), 4);
	Slate.RunFrames();
	EXPECT_EQ(List->GetNumRowsGeneratedSoFar(), 8) << "a rebuild drops every row";
}

TEST_F(SlateListView, RowsAreGeneratedForTheItemsThatFitFromTheScrollOffset)
{
	// Drops the three items of SetUp, so that the number in each text equals the item's index.
	Items.Reset();
	for (int32 Index = 0; Index < 100; ++Index) Items.Add(MakeShared<FString>(FString::Printf(TEXT("item %d"), Index)));
	const TSharedRef<SListView<FItem>> List = OpenList(ESelectionMode::Single, FVector2D(200.0, 90.0));
	EXPECT_EQ(List->GetNumGeneratedChildren(), 5) << "90 high: four whole rows of 20 and part of a fifth";
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("item 4")));

	// The offset counts items, not pixels. From 10 on, five rows show items 10 to 14, and the row
	// of item 4 goes away.
	List->SetScrollOffset(10.0f);
	Slate.RunFrames();
	// An assertion rather than an expectation, because the next line takes row 0 and needs it to
	// exist.
	ASSERT_EQ(List->GetNumGeneratedChildren(), 5);
	EXPECT_EQ(List->GetGeneratedRow(0)->GetIndexInList(), 10);
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("item 4")));
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("item 14")));
}

TEST_F(SlateListView, SelectionByCodeSignalsAtOnceAndClearingOnlyWhenSomethingWasSelected)
{
	const TSharedRef<SListView<FItem>> List = OpenList();
	List->ClearSelection();
	EXPECT_TRUE(Reports.empty()) << "nothing was selected";

	// This item is not in Items, yet SetSelection accepts and reports it. No frame may run before
	// the clear, since a refresh could drop a selected item the source lacks.
	const FItem Stranger = MakeShared<FString>(TEXT("stranger"));
	List->SetSelection(Stranger);
	List->ClearSelection();
	EXPECT_EQ(Reports, std::vector<FSelectionReport>({{"stranger", ESelectInfo::Direct}, {"", ESelectInfo::Direct}}));

	const TSharedRef<SListView<FItem>> Unselectable = MakeList(ESelectionMode::None);
	Unselectable->SetSelection(Items[0]);
	// This list was never opened but reports to the same vector. Clearing here leaves open whether
	// SetSelection reported anything; what counts is the silence of ClearSelection.
	Reports.clear();
	Unselectable->ClearSelection();
	EXPECT_TRUE(Reports.empty()) << "a list that selects nothing does not clear";
}

TEST_F(SlateListView, ARefreshDropsSelectedItemsThatLeftTheSourceAndSignalsOnce)
{
	const TSharedRef<SListView<FItem>> List = OpenList();
	List->SetSelection(Items[1]);
	Reports.clear();
	// The source shrinks but the list is not told, so the frame that follows must leave the
	// selection as it is.
	Items.RemoveAt(1);
	Slate.RunFrames();
	EXPECT_TRUE(Reports.empty()) << "nothing happens before the refresh";
	List->RequestListRefresh();
	// More than one frame runs, so a signal repeated on a later frame would appear as a second
	// report.
	Slate.RunFrames(2);
	EXPECT_EQ(Reports, std::vector<FSelectionReport>({{"", ESelectInfo::Direct}}));
	EXPECT_EQ(List->GetNumItemsSelected(), 0);
}

TEST_F(SlateListView, RowClicksSelectByTheMode)
{
	struct FCase
	{
		ESelectionMode::Type Mode;
		// The reports of all four clicks in order; a click that changes nothing adds none.
		std::vector<FSelectionReport> Expected;
	};
	// Each case: click row 1, click row 1 again, then Ctrl-click row 2, then Shift-click row 0.
	const FModifierKeysState Ctrl(false, true, false);
	const FModifierKeysState Shift(true, false, false);
	// In Single the second click on row 1 reports nothing and the modifiers make no difference. In
	// SingleToggle that second click clears, hence the empty item. In Multi four clicks give three
	// reports, each naming "one", so a report tells neither the clicked row nor the whole
	// selection.
	const std::vector<FCase> Cases = {
		{ESelectionMode::None, {}},
		{ESelectionMode::Single, {{"one", ESelectInfo::OnMouseClick}, {"two", ESelectInfo::OnMouseClick}, {"zero", ESelectInfo::OnMouseClick}}},
		{ESelectionMode::SingleToggle,
			{{"one", ESelectInfo::OnMouseClick}, {"", ESelectInfo::OnMouseClick}, {"two", ESelectInfo::OnMouseClick}, {"zero", ESelectInfo::OnMouseClick}}},
		{ESelectionMode::Multi, {{"one", ESelectInfo::OnMouseClick}, {"one", ESelectInfo::OnMouseClick}, {"one", ESelectInfo::OnMouseClick}}},
	};
	for (const FCase& Case : Cases)
	{
		// Reports is shared by all the cases, so what the last one left has to go first.
		Reports.clear();
		const TSharedRef<SListView<FItem>> List = OpenList(Case.Mode);
		SlateTest::Click(Row(*List, 1));
		SlateTest::Click(Row(*List, 1));
		SlateTest::FPointerAct CtrlClick;
		CtrlClick.Modifiers = Ctrl;
		SlateTest::Click(Row(*List, 2), CtrlClick);
		SlateTest::FPointerAct ShiftClick;
		ShiftClick.Modifiers = Shift;
		SlateTest::Click(Row(*List, 0), ShiftClick);
		EXPECT_EQ(Reports, Case.Expected) << "mode " << int(Case.Mode);
		// The reports of this mode do not show which rows ended up selected, so the number is
		// checked as well.
		if (Case.Mode == ESelectionMode::Multi)
		{
			// Row one is selected, Ctrl adds row two, and the Shift range runs from two back to
			// zero, which makes all three.
			EXPECT_EQ(List->GetNumItemsSelected(), 3) << "Ctrl added row two, Shift the range from it to row zero";
		}
		// Destruction is only requested here and carried out in the frame below. That keeps the
		// current case's window the first in the list, which index 0 relies on.
		FSlateApplication::Get().RequestDestroyWindow(FSlateApplication::Get().GetTopLevelWindows()[0]);
		Slate.RunFrames();
	}
}

TEST_F(SlateListView, KeysMoveTheSelectionOfTheFocusedList)
{
	const TSharedRef<SListView<FItem>> List = OpenList();
	// Keys go to the focused widget, so without this the presses would not reach the list.
	FSlateApplication::Get().SetKeyboardFocus(List);
	SlateTest::PressKey(EKeys::Down);
	SlateTest::PressKey(EKeys::Down);
	SlateTest::PressKey(EKeys::Up);
	// Nothing is selected at first, so the first Down lands on row zero rather than one. The
	// second goes to one, and Up returns to zero.
	EXPECT_EQ(Reports, std::vector<FSelectionReport>(
		{{"zero", ESelectInfo::OnNavigation}, {"one", ESelectInfo::OnNavigation}, {"zero", ESelectInfo::OnNavigation}}));
	SlateTest::PressKey(EKeys::Up);
	EXPECT_EQ(Reports.size(), 3u) << "the top is as far as it goes";
}

TEST_F(SlateListView, APressOnEmptySpaceClearsAndADoubleClickIsTold)
{
	const TSharedRef<SListView<FItem>> List = OpenList();
	SlateTest::Click(Row(*List, 2));
	SlateTest::FPointerAct Below;
	// The three rows end at 60, so a point 150 down is inside the list but on no row.
	Below.LocalPoint = FVector2D(100.0, 150.0);
	SlateTest::Click(List, Below);
	// The clearing is reported as Direct, although a mouse press caused it.
	EXPECT_EQ(Reports, std::vector<FSelectionReport>({{"two", ESelectInfo::OnMouseClick}, {"", ESelectInfo::Direct}}));
	EXPECT_EQ(SlateTest::FocusedWidget().Get(), &List.Get());
	SlateTest::DoubleClick(Row(*List, 0));
	EXPECT_EQ(DoubleClicked, std::vector<std::string>({"zero"}));
}

TEST_F(SlateListView, RowBrushesFollowSelectionFocusAndParity)
{
	const TSharedRef<SListView<FItem>> List = OpenList();
	const FTableRowStyle& Style = FAppStyle::Get().GetWidgetStyle<FTableRowStyle>(TEXT("TableView.Row"));
	// Takes the row's first painted element as its background and compares tints. It reads what
	// was last painted, so a frame has to run after each change before it is called.
	const auto PaintedTint = [this, &List](int32 Index) {
		return SlateTest::LastPaintedElements(*Row(*List, Index))[0]->GetBrush().TintColor;
	};
	List->SetSelection(Items[0]);
	Slate.RunFrames();
	// Row 0 is selected while the list lacks focus, so it has the inactive brush. Rows 1 and 2 are
	// unselected and show the odd and even brushes by their index.
	EXPECT_EQ(PaintedTint(0), Style.InactiveBrush.TintColor);
	EXPECT_EQ(PaintedTint(1), Style.OddRowBackgroundBrush.TintColor);
	EXPECT_EQ(PaintedTint(2), Style.EvenRowBackgroundBrush.TintColor);
	SlateTest::Hover(Row(*List, 1));
	Slate.RunFrames();
	EXPECT_EQ(PaintedTint(1), Style.OddRowBackgroundHoveredBrush.TintColor);
	// Moving focus to the list, with the selection unchanged, is what turns row 0 from the
	// inactive to the active brush.
	FSlateApplication::Get().SetKeyboardFocus(List);
	Slate.RunFrames();
	EXPECT_EQ(PaintedTint(0), Style.ActiveBrush.TintColor);
	// The unchecked cast holds because GenerateRow makes every row of this list an
	// STableRow<FItem>.
	EXPECT_TRUE(StaticCastSharedRef<STableRow<FItem>>(Row(*List, 0))->IsSelected());
}

TEST_F(SlateListView, MultiColumnRowsMakeACellPerColumnOnceAndFollowTheHeader)
{
	TArray<FName> Generated;
	int32 HeaderPresses = 0;
	// Name is given no width and so fills, while Value is fixed at 60. In a list 200 wide that
	// leaves 200 - 60 = 140 for Name.
	const TSharedRef<SHeaderRow> Header = SNew(SHeaderRow)
		+ SHeaderRow::Column(TEXT("Name")).DefaultLabel(FText::FromString(TEXT("Name"))).DefaultTooltip(FText::FromString(TEXT("Who")))
		+ SHeaderRow::Column(TEXT("Value")).ManualWidth(60.0f);
	Header->SetOnMouseButtonDown(FPointerEventHandler::CreateLambda([&HeaderPresses](const FGeometry&, const FPointerEvent&) {
		++HeaderPresses;
		return FReply::Handled();
	}));
	// With a single row each column name is generated once; three rows would repeat every name
	// three times.
	Items.SetNum(1);
	const TSharedRef<SListView<FItem>> List = SNew(SListView<FItem>).ListItemsSource(&Items).HeaderRow(Header).OnGenerateRow_Lambda(
		[&Generated](FItem, const TSharedRef<STableViewBase>& Owner) -> TSharedRef<ITableRow> { return SNew(STestColumnRow, Owner).Generated(&Generated); });
	Slate.OpenWindow(FVector2D(200.0, 200.0), List);
	Slate.RunFrames(2);
	EXPECT_EQ(Generated, TArray<FName>({TEXT("Name"), TEXT("Value")}));
	const TSharedRef<SWidget> RowWidget = Row(*List, 0);
	const TSharedRef<SWidget> NameCell = SlateTest::FindWidgetShowingText(TEXT("Name"))->GetParentWidget().ToSharedRef();
	EXPECT_EQ(SlateTest::FindWidgetsOfType(RowWidget, TEXT("SBox")).Num(), 3) << "two cells and the manual column's width box";
	const TArray<TSharedRef<SWidget>> ValueTexts = SlateTest::FindWidgetsOfType(RowWidget, TEXT("STextBlock"));
	ASSERT_EQ(ValueTexts.Num(), 2);
	// The cell's own box sets just a height, so the text takes the full width of its column and
	// can stand in for it.
	EXPECT_EQ(ValueTexts[1]->GetCachedGeometry().GetLocalSize().X, 60.0) << "a manual column has its width";
	EXPECT_EQ(ValueTexts[0]->GetCachedGeometry().GetLocalSize().X, 140.0) << "a fill column takes the rest";
	(void)NameCell;

	// The row already exists and no refresh is requested. It has to pick up the new column from
	// the header and keep its two old cells.
	Header->AddColumn(SHeaderRow::Column(TEXT("Extra")));
	Slate.RunFrames();
	EXPECT_EQ(Generated, TArray<FName>({TEXT("Name"), TEXT("Value"), TEXT("Extra")})) << "only the new column gets a cell";
	// A column added without any width becomes a fill column with a weight of 1.
	EXPECT_EQ(Header->GetColumns()[2].SizeRule, EColumnSizeMode::Fill);
	EXPECT_EQ(Header->GetColumns()[2].GetWidth(), 1.0f);

	SlateTest::Press(Header);
	EXPECT_EQ(HeaderPresses, 1) << "no column takes the press";
}

TEST_F(SlateListView, ListsOfSharedReferencesReportNullableItemsAndCompareByIdentity)
{
	TArray<TSharedRef<int32>> Rows = {MakeShared<int32>(0), MakeShared<int32>(1)};
	// Values of the reported items, with -1 for null. A TSharedRef cannot be null, so the list
	// reports a TSharedPtr in order to tell of a cleared selection.
	std::vector<int32> Selected;
	const TSharedRef<SListView<TSharedRef<int32>>> List = SNew(SListView<TSharedRef<int32>>)
		.ListItemsSource(&Rows)
		.SelectionMode(ESelectionMode::Single)
		.OnGenerateRow_Lambda([](TSharedRef<int32> Item, const TSharedRef<STableViewBase>& Owner) -> TSharedRef<ITableRow> {
			return SNew(STableRow<TSharedRef<int32>>, Owner)[SNew(STextBlock).Text(FText::AsNumber(*Item))];
		})
		.OnSelectionChanged_Lambda([&Selected](TSharedPtr<int32> Item, ESelectInfo::Type) { Selected.push_back(Item ? *Item : -1); });
	Slate.OpenWindow(FVector2D(200.0, 200.0), List);
	Slate.RunFrames(2);
	SlateTest::Click(SlateTest::ListRows(*List)[1]);
	// A new allocation holding the same 1 as Rows[1]. Items are compared by pointer, so this is a
	// change of selection and gives the second 1 in Selected.
	List->SetSelection(MakeShared<int32>(1));
	EXPECT_FALSE(List->IsItemSelected(Rows[1])) << "an equal value is another item";
	List->ClearSelection();
	EXPECT_EQ(Selected, std::vector<int32>({1, 1, -1}));
}
