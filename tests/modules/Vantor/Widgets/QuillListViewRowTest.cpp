// The rows of Quill::ListView: their cells, padding, highlight and right clicks, in a list a
// user hovers and clicks.
#include "QuillWidgetTest.h"

#include "ListInput.h"
#include "Styles/QuillStyles.h"
#include "UserInput.h"
#include "Widgets/SQuillListView.h"
#include "Widgets/SQuillListViewRow.h"

#include <utility>
#include <vector>

namespace
{
	// Builds lists of three rows and checks how a row asks its owner for cells, lays them out and
	// colours them under selection and hover. The fixture's cell callback logs each request in
	// Cells and returns a text, or a null widget for one column name. Tests open the list, let
	// frames run, then read the painted boxes and cached geometry of rows and cells. Many run with
	// and without columns, because the two kinds of row place their cells differently.
	const FLinearColor SelectedRowColor(0.0f, 0.2f, 0.3f, 1.0f);
	// A hovered cell has two colours: this one is the tint of its brush, and the next constant is
	// multiplied onto it when the cell is painted.
	const FLinearColor HoveredRowBrushColor(0.3f, 0.3f, 0.3f, 0.5f);
	const FLinearColor HoveredRowColor(0.7f, 0.7f, 0.7f, 1.0f);

	class QuillListViewRow : public QuillTest::QuillWidgetTest
	{
	protected:
		// With bCells false the cell callback stays unbound, which is how the tests get rows whose
		// owner supplies nothing. The row count set here replaces one passed in by the test.
		TSharedRef<Quill::ListView> MakeList(Quill::ListView::FArguments Arguments, bool bCells = true)
		{
			Arguments.NumRows(3);
			if (bCells)
			{
				Arguments.OnGenerateColumnWidget_Lambda([this](int32 Row, FName Column) -> TSharedRef<SWidget> {
					// Logged before the early return below, so a request answered with a null
					// widget counts as well.
					Cells.emplace_back(Row, Column);
					if (Column == TEXT("Empty")) return SNullWidget::NullWidget;
					return SNew(STextBlock).Text(FText::FromString(FString::Printf(TEXT("%d %s"), Row, *Column.ToString())));
				});
			}
			const TSharedRef<Quill::ListView> List = MakeTDecl<Quill::ListView>("Quill::ListView") <<= Arguments;
			Open(List, FVector2D(600.0, 300.0));
			// Rows are made and laid out while frames run, so the list is returned only after one
			// more frame.
			Slate.RunFrames();
			return List;
		}

		TArray<TSharedRef<SWidget>> Rows(const TSharedRef<SWidget>& List) { return SlateTest::ListRows(*SlateTest::FindList(List)); }
		// The row's cells: the borders below it.
		TArray<TSharedRef<SWidget>> CellsOf(const TSharedRef<SWidget>& Row) { return SlateTest::FindWidgetsOfType(Row, TEXT("SBorder")); }
		// Takes the first element the widget painted in its last frame, which is its background
		// box. The widget must have painted something, as the index is not checked.
		static const FSlateDrawElement& LastBox(const SWidget& Widget) { return *SlateTest::LastPaintedElements(Widget)[0]; }
		// Works from absolute positions, so the widgets between the two do not matter.
		static FVector2D Offset(const SWidget& Inner, const SWidget& Outer)
		{
			return Inner.GetCachedGeometry().GetAbsolutePosition() - Outer.GetCachedGeometry().GetAbsolutePosition();
		}

		std::vector<std::pair<int32, FName>> Cells;
	};
}

TEST_F(QuillListViewRow, EachColumnIsAskedOnceForTheRowAndGetsABorderedCellWithoutRowPadding)
{
	const TSharedRef<Quill::ListView> List = MakeList(Quill::ListView::FArguments().Columns(
		{Quill::ListViewColumn(TEXT("Equipped")), Quill::ListViewColumn(TEXT("Name")), Quill::ListViewColumn(TEXT("Empty"))}));
	// Three rows times three columns. Asking twice for one cell would push this above 9.
	ASSERT_EQ(Cells.size(), 9u);
	for (int32 Cell = 0; Cell < 3; ++Cell)
	{
		// The log runs row by row: entries 0 to 2 belong to row 0 and entries 3 to 5 to row 1.
		EXPECT_EQ(Cells[Cell].first, 0);
		EXPECT_EQ(Cells[Cell + 3].first, 1);
	}
	EXPECT_EQ(Cells[0].second, FName(TEXT("Equipped")));
	EXPECT_EQ(Cells[2].second, FName(TEXT("Empty")));
	const TSharedRef<SWidget> Row = Rows(List)[1];
	const TArray<TSharedRef<SWidget>> RowCells = CellsOf(Row);
	ASSERT_EQ(RowCells.Num(), 3) << "a null widget from the owner still gets its border";
	EXPECT_EQ(StaticCastSharedRef<SBorder>(RowCells[0])->GetContent()->GetTypeAsString(), TEXT("STextBlock"));
	EXPECT_EQ(StaticCastSharedRef<SBorder>(RowCells[2])->GetContent(), SNullWidget::NullWidget);
	// The first cell starts at the row's corner and is as tall as the row, so no padding lies
	// between them.
	EXPECT_EQ(Offset(*RowCells[0], *Row), FVector2D(0.0, 0.0));
	EXPECT_EQ(RowCells[0]->GetCachedGeometry().GetLocalSize().Y, Row->GetCachedGeometry().GetLocalSize().Y);
	EXPECT_EQ(LastBox(*Row).GetTint().A, 0.0f) << "the row's own brush gives way to the cells";
}

TEST_F(QuillListViewRow, WithoutTheOwnersCellsARowWithColumnsHoldsNullCellsAndNoPadding)
{
	const TSharedRef<Quill::ListView> List = MakeList(Quill::ListView::FArguments().Columns({Quill::ListViewColumn(TEXT("Name"))}), false);
	const TSharedRef<SWidget> Row = Rows(List)[0];
	EXPECT_TRUE(CellsOf(Row).IsEmpty());
	// Null cells have no size and no padding is added around them, so the row collapses to
	// nothing.
	EXPECT_EQ(Row->GetCachedGeometry().GetLocalSize().Y, 0.0);
	EXPECT_EQ(LastBox(*Row).GetTint().A, 0.0f);
}

TEST_F(QuillListViewRow, AHeaderLessRowWithoutCellsStaysEmptyInItsPaddingWithTheStylesBrushes)
{
	const TSharedRef<Quill::ListView> List = MakeList(Quill::ListView::FArguments(), false);
	const TSharedRef<SWidget> Row = Rows(List)[0];
	EXPECT_TRUE(CellsOf(Row).IsEmpty());
	EXPECT_EQ(Row->GetCachedGeometry().GetLocalSize().Y, 2.0) << "top and bottom padding 1";
	const FTableRowStyle& Style = QuillStyles::Get().GetWidgetStyle<FTableRowStyle>(TEXT("Quill.ListViewRow"));
	EXPECT_EQ(LastBox(*Row).GetBrush().TintColor, Style.EvenRowBackgroundBrush.TintColor);
	ASSERT_TRUE(SlateTest::Hover(Row));
	Slate.RunFrames();
	// Brush tint and painted tint are the same grey, so no second colour is multiplied in here,
	// unlike in the hovered and selected cells tested further down.
	EXPECT_EQ(LastBox(*Row).GetBrush().TintColor.GetSpecifiedColor(), FLinearColor::Gray);
	EXPECT_EQ(LastBox(*Row).GetTint(), FLinearColor::Gray);
}

TEST_F(QuillListViewRow, AHeaderLessRowPutsTheOwnersWidgetInOneBorderInItsPadding)
{
	const TSharedRef<Quill::ListView> List = MakeList(Quill::ListView::FArguments());
	ASSERT_EQ(Cells.size(), 3u);
	// Without columns there is one request per row, and its column name is None.
	EXPECT_EQ(Cells[1], std::make_pair(1, FName(NAME_None)));
	const TSharedRef<SWidget> Row = Rows(List)[1];
	ASSERT_EQ(CellsOf(Row).Num(), 1);
	// Left padding 5 and top padding 1. The top value agrees with the height of 2 that an empty
	// row of this kind has.
	EXPECT_EQ(Offset(*CellsOf(Row)[0], *Row), FVector2D(5.0, 1.0));
	EXPECT_EQ(LastBox(*Row).GetTint().A, 0.0f);
}

TEST_F(QuillListViewRow, SelectionWinsOverHoverAndHoverLightsEveryCellOfTheRow)
{
	for (const bool bHeader : {true, false})
	{
		Quill::ListView::FArguments Arguments;
		if (bHeader) Arguments.Columns({Quill::ListViewColumn(TEXT("Name")), Quill::ListViewColumn(TEXT("Value"))});
		const TSharedRef<Quill::ListView> List = MakeList(MoveTemp(Arguments));
		const TArray<TSharedRef<SWidget>> Shown = Rows(List);
		for (const TSharedRef<SWidget>& Cell : CellsOf(Shown[0])) EXPECT_EQ(LastBox(*Cell).GetTint().A, 0.0f);

		// The click leaves the pointer on row 0, so the row is selected and hovered at once and
		// the colours below show which state wins.
		ASSERT_TRUE(SlateTest::Click(CellsOf(Shown[0])[0]));
		Slate.RunFrames();
		for (const TSharedRef<SWidget>& Cell : CellsOf(Shown[0]))
		{
			EXPECT_EQ(LastBox(*Cell).GetBrush().TintColor.GetSpecifiedColor(), SelectedRowColor) << "selected and hovered";
			// The brush tint and the colour put on it are both the selection colour, so the
			// painted tint is their product: (0, 0.04, 0.09, 1).
			EXPECT_EQ(LastBox(*Cell).GetTint(), SelectedRowColor * SelectedRowColor);
		}

		// Moving to row 2 leaves row 0 selected but no longer hovered. Only the first cell is
		// under the pointer, yet each cell of the row has to light up.
		ASSERT_TRUE(SlateTest::Hover(CellsOf(Shown[2])[0]));
		Slate.RunFrames();
		for (const TSharedRef<SWidget>& Cell : CellsOf(Shown[2]))
		{
			EXPECT_EQ(LastBox(*Cell).GetBrush().TintColor.GetSpecifiedColor(), HoveredRowBrushColor) << (bHeader ? "with header" : "header-less");
			// 0.3 times 0.7 gives 0.21 for each colour channel, and the alpha is 0.5 times 1.
			EXPECT_EQ(LastBox(*Cell).GetTint(), HoveredRowBrushColor * HoveredRowColor);
		}
		EXPECT_EQ(LastBox(*CellsOf(Shown[0])[0]).GetBrush().TintColor.GetSpecifiedColor(), SelectedRowColor) << "selected, not hovered";
		EXPECT_EQ(LastBox(*CellsOf(Shown[1])[0]).GetTint().A, 0.0f);
	}
}

TEST_F(QuillListViewRow, ARightReleaseReportsTheRowBeforeTheRowsOwnHandling)
{
	for (const bool bHeader : {true, false})
	{
		std::vector<FString> Order;
		Quill::ListView::FArguments Arguments;
		Arguments.OnRowRightClicked_Lambda([&Order](int32 Row) { Order.push_back(FString::Printf(TEXT("right-clicked %d"), Row)); });
		if (bHeader) Arguments.Columns({Quill::ListViewColumn(TEXT("Name"))});
		const TSharedRef<Quill::ListView> List = MakeList(MoveTemp(Arguments));
		const TSharedRef<SWidget> Row = Rows(List)[2];
		// This handler sits on the row widget itself and writes into the same log as the owner's
		// callback, so the log shows which of the two ran first.
		Row->SetOnMouseButtonUp(FPointerEventHandler::CreateLambda([&Order](const FGeometry&, const FPointerEvent& Event) {
			Order.push_back(TEXT("row's own ") + Event.GetEffectingButton().ToString());
			// Unhandled keeps the probe from claiming the event it only listens to.
			return FReply::Unhandled();
		}));
		SlateTest::FPointerAct Right;
		Right.Button = EKeys::RightMouseButton;
		ASSERT_TRUE(SlateTest::Click(Row, Right));
		// A plain left click adds the third entry only, so a left release does not raise the
		// right-click report.
		ASSERT_TRUE(SlateTest::Click(Row));
		EXPECT_EQ(Order, (std::vector<FString>{TEXT("right-clicked 2"), TEXT("row's own RightMouseButton"), TEXT("row's own LeftMouseButton")}))
			<< (bHeader ? "with header" : "header-less");
	}
}
