// Quill::Tab: pages shown, tabs clicked and a window's bound index followed, as the operator
// window and the demo use it.
#include "QuillWidgetTest.h"

#include "EnginePrinters.h"
#include "UserInput.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SQuillTab.h"

#include <vector>

namespace
{
	// Checks a tab widget from both sides: clicks on its buttons, and an active index that is
	// unbound, bound to a getter or fixed by a call. Reported prepares arguments whose callback
	// logs to Changes, Make builds and opens the widget, and the remaining helpers read back which
	// page text is shown and how a tab's border was painted. A getter is read during painting, so
	// a change behind it shows up only after Slate.RunFrames, whereas a click reports at once.
	const FLinearColor TabActiveBorder(0.35f, 0.35f, 0.35f, 1.0f);

	class QuillTab : public QuillTest::QuillWidgetTest
	{
	protected:
		// Two pages, each a text naming it.
		static TArray<TArray<TSharedRef<SWidget>>> Pages(int32 Count)
		{
			TArray<TArray<TSharedRef<SWidget>>> Result;
			for (int32 Page = 0; Page < Count; ++Page)
			{
				Result.Add({SNew(STextBlock).Text(FText::FromString(FString::Printf(TEXT("Page %d"), Page)))});
			}
			return Result;
		}

		// Takes the two counts separately so that a test can make names and pages disagree.
		Quill::Tab::FArguments Reported(int32 NumNames, int32 NumPages)
		{
			TArray<FString> Names;
			for (int32 Name = 0; Name < NumNames; ++Name) Names.Add(FString::Printf(TEXT("Tab %d"), Name));
			return Quill::Tab::FArguments().TabNames(Names).TabContents(Pages(NumPages)).OnTabChanged_Lambda([this](int32 Index) { Changes.push_back(Index); });
		}

		TSharedRef<Quill::Tab> Make(const Quill::Tab::FArguments& Arguments)
		{
			const TSharedRef<Quill::Tab> Tab = MakeTDecl<Quill::Tab>("Quill::Tab") <<= Arguments;
			// The 200 units of height matter to the scrolling test, whose page has to be taller
			// than this.
			Open(Tab, FVector2D(400.0, 200.0));
			return Tab;
		}

		TSharedRef<SWidget> TabButton(const TSharedRef<SWidget>& Tab, int32 Index) { return Find(Tab, TEXT("SButton"), Index); }
		// Relies on the button being the direct child of its border; a widget put between them
		// would make the colour checks read the wrong one.
		TSharedRef<SWidget> TabBorder(const TSharedRef<SWidget>& Tab, int32 Index) { return TabButton(Tab, Index)->GetParentWidget().ToSharedRef(); }
		static bool Shows(const TCHAR* Text) { return SlateTest::FindWidgetShowingText(Text).IsValid(); }
		FLinearColor BorderColor(const TSharedRef<SWidget>& Tab, int32 Index)
		{
			// Reads the last painted frame, so the border must have been painted, and a click
			// needs another frame before its new colour is seen.
			return SlateTest::LastPaintedElements(*TabBorder(Tab, Index))[0]->GetBrush().TintColor.GetSpecifiedColor();
		}

		std::vector<int32> Changes;
	};
}

TEST_F(QuillTab, MismatchedCountsShowNothingAndReportNothing)
{
	// Two names against three pages: the widget builds no slot at all instead of showing the pages
	// that do match.
	const TSharedRef<Quill::Tab> MorePages = Make(Reported(2, 3));
	Slate.RunFrames(3);
	EXPECT_EQ(MorePages->NumSlots(), 0);
	EXPECT_FALSE(Shows(TEXT("Page 0")));
	// -1 stands for no active page and is still there after several frames.
	EXPECT_EQ(*MorePages->GetActiveTabIndex(), -1);

	// Tooltips count as well: names and pages agree here, but one tip for two tabs gives the same
	// empty result.
	const TSharedRef<Quill::Tab> FewTips = Make(Reported(2, 2).TabToolTips(TArray<FString>({TEXT("only one")})));
	Slate.RunFrames(3);
	EXPECT_EQ(FewTips->NumSlots(), 0);
	EXPECT_TRUE(Changes.empty());
}

TEST_F(QuillTab, AnUnboundIndexStartsAtPageZeroAndFollowsClicks)
{
	const TSharedRef<Quill::Tab> Tab = Make(Reported(2, 2).TabToolTips(TArray<FString>({TEXT("first"), TEXT("second")})));
	EXPECT_TRUE(Shows(TEXT("Page 0")));
	EXPECT_FALSE(Shows(TEXT("Page 1")));
	// The active tab is marked by its border alone; the other border is painted fully transparent.
	EXPECT_EQ(BorderColor(Tab, 0), TabActiveBorder);
	EXPECT_EQ(BorderColor(Tab, 1), FLinearColor::Transparent);
	EXPECT_EQ(TabButton(Tab, 0)->GetCachedGeometry().GetLocalSize().X, TabButton(Tab, 1)->GetCachedGeometry().GetLocalSize().X) << "tabs share the row";

	ASSERT_TRUE(SlateTest::Click(TabButton(Tab, 1)));
	Slate.RunFrames();
	EXPECT_EQ(Changes, std::vector<int32>({1}));
	EXPECT_TRUE(Shows(TEXT("Page 1")));
	EXPECT_FALSE(Shows(TEXT("Page 0")));
	EXPECT_EQ(BorderColor(Tab, 0), FLinearColor::Transparent);
	EXPECT_EQ(BorderColor(Tab, 1), TabActiveBorder);

	ASSERT_TRUE(SlateTest::Click(TabButton(Tab, 1)));
	Slate.RunFrames();
	EXPECT_EQ(Changes, std::vector<int32>({1, 1})) << "the active tab reports again";
	EXPECT_EQ(*Tab->GetActiveTabIndex(), 1);
}

// The window's handler changes the state behind the getter, so the index getter, run in the
// paint pass, reports the same change a second time: kept, as windows rely on the report.
TEST_F(QuillTab, ABoundIndexIsReportedByTheClickAndAgainAtTheNextPaint)
{
	int32 WindowPage = 0;
	// Setting the callback again replaces the one from Reported. Were both to run, the click alone
	// would log two entries and the next check would fail.
	const TSharedRef<Quill::Tab> Tab = Make(Reported(2, 2).ActiveIndex_Lambda([&WindowPage]() { return WindowPage; }).OnTabChanged_Lambda([&](int32 Index) {
		Changes.push_back(Index);
		WindowPage = Index;
	}));
	ASSERT_TRUE(SlateTest::Click(TabButton(Tab, 1)));
	// No frame has run since the click, so this single entry is the click's own report.
	EXPECT_EQ(Changes, std::vector<int32>({1}));
	Slate.RunFrames();
	EXPECT_EQ(Changes, std::vector<int32>({1, 1}));
	EXPECT_TRUE(Shows(TEXT("Page 1")));

	// The window changes its page without a click, so only the getter can notice. Two frames are
	// run to show that the second one does not repeat the report.
	WindowPage = 0;
	Slate.RunFrames(2);
	EXPECT_EQ(Changes, std::vector<int32>({1, 1, 0})) << "a change of the window's own is reported once";
	EXPECT_TRUE(Shows(TEXT("Page 0")));
}

TEST_F(QuillTab, AFixedIndexStopsFollowingTheGetter)
{
	int32 WindowPage = 0;
	const TSharedRef<Quill::Tab> Tab = Make(Reported(2, 2).ActiveIndex_Lambda([&WindowPage]() { return WindowPage; }));
	// Puts a fixed value in place of the bound getter, so from here on WindowPage, still 0, has no
	// say in the page shown.
	Tab->SetActiveTabIndex(1);
	Slate.RunFrames();
	EXPECT_TRUE(Shows(TEXT("Page 1")));
	WindowPage = 0;
	Slate.RunFrames();
	EXPECT_TRUE(Shows(TEXT("Page 1")));
	// Neither the call nor the frames after it report anything; setting the index from code is
	// silent.
	EXPECT_TRUE(Changes.empty());

	// Valid indices are 0 and 1. 5 is neither clamped to the last page nor ignored in favour of
	// the current one.
	Tab->SetActiveTabIndex(5);
	Slate.RunFrames();
	EXPECT_FALSE(Shows(TEXT("Page 0")));
	EXPECT_FALSE(Shows(TEXT("Page 1"))) << "an index out of range shows no page";
}

TEST_F(QuillTab, WithoutTabsOnlyTheScrollingPageAreaExists)
{
	int32 WindowPage = 1;
	const TSharedRef<Quill::Tab> Tab = Make(Reported(2, 2).ShowTabs(false).ActiveIndex_Lambda([&WindowPage]() { return WindowPage; }));
	// One slot for the page area, against two when the tab row exists.
	EXPECT_EQ(Tab->NumSlots(), 1);
	EXPECT_EQ(Count(Tab, TEXT("SButton")), 0);
	EXPECT_EQ(Count(Tab, TEXT("SScrollBox")), 1);
	// The index still picks the page when there is no row to click on.
	EXPECT_TRUE(Shows(TEXT("Page 1")));
}

TEST_F(QuillTab, DisabledTabsLeaveThePagesEnabled)
{
	const TSharedRef<Quill::Tab> Tab = Make(Reported(2, 2).TabsEnabled(false));
	EXPECT_FALSE(TabButton(Tab, 0)->IsFrameEnabled());
	// The disabling stops at the tab row: the scroll area and the page inside it stay usable.
	EXPECT_TRUE(Find(Tab, TEXT("SScrollBox"))->IsFrameEnabled());
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Page 0"))->IsFrameEnabled());
	// The click itself is expected to be delivered; it is the report that must not come.
	ASSERT_TRUE(SlateTest::Click(TabButton(Tab, 1)));
	EXPECT_TRUE(Changes.empty());
}

TEST_F(QuillTab, AClickScrollsThePagesToTheTopOnlyWhenAsked)
{
	for (const bool bScrollToStart : {true, false})
	{
		TArray<TSharedRef<SWidget>> TallPage;
		// Three boxes of 150 make 450, more than the 200 units given by Make, so an offset of 100
		// is within the scrollable distance.
		for (int32 Line = 0; Line < 3; ++Line) TallPage.Add(SNew(SBox).HeightOverride(150.0f));
		const TSharedRef<Quill::Tab> Tab = Make(Quill::Tab::FArguments()
			.TabNames(TArray<FString>({TEXT("A"), TEXT("B")}))
			.TabContents(TArray<TArray<TSharedRef<SWidget>>>({TallPage, {SNew(SBox).HeightOverride(10.0f)}}))
			.ScrollToStartOnTabClick(bScrollToStart));
		const TSharedRef<SScrollBox> Scroll = Find<SScrollBox>(Tab, TEXT("SScrollBox"));
		Scroll->SetScrollOffset(100.0f);
		Slate.RunFrames();
		// Tab 0 is already active, so the scroll back to the top cannot depend on the page
		// changing.
		ASSERT_TRUE(SlateTest::Click(TabButton(Tab, 0)));
		EXPECT_EQ(Scroll->GetScrollOffset(), bScrollToStart ? 0.0f : 100.0f) << "the active tab too";

		// The three boxes stack top to bottom at their own heights.
		const TArray<TSharedRef<SWidget>> Boxes = SlateTest::FindWidgetsOfType(Tab, TEXT("SBox"));
		// The 10 unit box of page B is not among them: a page that is not active is not found in
		// the widget tree.
		ASSERT_EQ(Boxes.Num(), 3);
		// A difference of two positions, so the scroll offset cancels out and both passes expect
		// the same number.
		EXPECT_EQ(Boxes[1]->GetCachedGeometry().GetAbsolutePosition().Y - Boxes[0]->GetCachedGeometry().GetAbsolutePosition().Y, 150.0);
		EXPECT_EQ(Boxes[2]->GetCachedGeometry().GetLocalSize().Y, 150.0);
	}
}

TEST_F(QuillTab, NoNamesAndNoPagesGiveAnEmptyRowAboveAnEmptyArea)
{
	// Zero names and zero pages do agree, so unlike mismatched counts this builds both slots.
	const TSharedRef<Quill::Tab> Tab = Make(Reported(0, 0));
	EXPECT_EQ(Tab->NumSlots(), 2);
	EXPECT_EQ(Count(Tab, TEXT("SButton")), 0);
}
