// SComboButton over SMenuAnchor: opening below the button, the opened event before the menu's
// list makes rows, focus into the menu, closing by the button or a press outside, and picking rows.
#include "EnginePrinters.h"
#include "HeadlessSlate.h"
#include "ListInput.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using FOption = TSharedPtr<FString>;

	// Puts a list view inside a combo button's menu and records what both report. The handlers
	// capture the fixture, so they read Combo and List through its members when an event comes,
	// not when the widgets are built.
	class SlateComboButton : public testing::Test
	{
	protected:
		void SetUp() override
		{
			for (const TCHAR* Name : {TEXT("alpha"), TEXT("beta"), TEXT("gamma")}) Options.Add(MakeShared<FString>(Name));
			// The list is made first because the combo takes it as its menu content and as the
			// widget to focus.
			SAssignNew(List, SListView<FOption>)
				.ListItemsSource(&Options)
				.SelectionMode(ESelectionMode::Single)
				.OnGenerateRow_Lambda([](FOption Option, const TSharedRef<STableViewBase>& Owner) -> TSharedRef<ITableRow> {
					return SNew(STableRow<FOption>, Owner)[SNew(STextBlock).Text(FText::FromString(*Option))];
				})
				.OnSelectionChanged_Lambda([this](FOption Option, ESelectInfo::Type Info) {
					// A cleared selection comes as a null option and is noted as an empty string,
					// so it would still show up as an extra entry in Picked.
					Picked.push_back(Option ? TCHAR_TO_UTF8(**Option) : "");
					PickedBy.push_back(Info);
				});
			SAssignNew(Combo, SComboButton)
				.ButtonContent()[SNew(STextBlock).Text(FText::FromString(TEXT("Choose")))]
				.MenuContent()[List.ToSharedRef()]
				.OnComboBoxOpened_Lambda([this] {
					++Opened;
					// The state is sampled inside the event, since by the time a test looks, later
					// steps of the opening or a frame may have changed it.
					OpenWhenOpened = Combo->IsOpen();
					RowsWhenOpened = List->GetNumGeneratedChildren();
				});
			Combo->SetMenuContentWidgetToFocus(List);
			Slate.OpenWindow(FVector2D(300.0, 200.0), SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight()[Combo.ToSharedRef()]
				+ SVerticalBox::Slot()[SAssignNew(Elsewhere, SBorder)]);
			Slate.RunFrames();
		}

		SlateTest::FHeadlessSlate Slate;
		TArray<FOption> Options;
		TSharedPtr<SListView<FOption>> List;
		TSharedPtr<SComboButton> Combo;
		TSharedPtr<SBorder> Elsewhere;
		int32 Opened = 0;
		bool OpenWhenOpened = false;
		// No list has -1 rows, so the 0 a test expects here also proves that the handler ran.
		int32 RowsWhenOpened = -1;
		std::vector<std::string> Picked;
		std::vector<ESelectInfo::Type> PickedBy;
	};
}

TEST_F(SlateComboButton, AClickOpensBelowTheButtonThenTellsThenFocusesTheMenu)
{
	ASSERT_TRUE(SlateTest::OpenCombo(Combo.ToSharedRef()));
	EXPECT_EQ(Opened, 1);
	EXPECT_TRUE(OpenWhenOpened);
	EXPECT_EQ(RowsWhenOpened, 0) << "the opened event runs before the menu's list makes rows";
	EXPECT_EQ(SlateTest::FocusedWidget().Get(), List.Get());
	ASSERT_EQ(SlateTest::OpenMenus().Num(), 1);
	const FGeometry& ComboGeometry = Combo->GetCachedGeometry();
	// The menu is a window of its own, so its place is compared in screen space: the combo's left
	// edge, and its top plus its height.
	EXPECT_EQ(SlateTest::OpenMenus()[0]->GetOwnedWindow()->GetPositionInScreen(),
		ComboGeometry.GetAbsolutePosition() + FVector2D(0.0, ComboGeometry.GetLocalSize().Y));
	// The list makes its rows when a frame runs, so the count goes from 0 in the opened event to 3
	// here.
	Slate.RunFrames();
	EXPECT_EQ(List->GetNumGeneratedChildren(), 3);
	EXPECT_GE(SlateTest::OpenMenus()[0]->GetOwnedWindow()->GetClientSizeInScreen().X, ComboGeometry.GetLocalSize().X) << "a combo's menu is as wide as it";
	EXPECT_EQ(SlateTest::FindWidgetsOfType(Combo.ToSharedRef(), TEXT("SImage")).Num(), 1) << "the down arrow";
}

TEST_F(SlateComboButton, TheOpenButtonOrAPressOutsideClosesIt)
{
	SlateTest::OpenCombo(Combo.ToSharedRef());
	Slate.RunFrames();
	// The open button lies outside the menu, so this one click could both dismiss the menu and
	// open it again. Opened staying at 1 shows that it does not.
	SlateTest::Click(Combo->GetButton());
	EXPECT_FALSE(Combo->IsOpen());
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	EXPECT_EQ(Opened, 1) << "a click on the open button only closes it";

	SlateTest::OpenCombo(Combo.ToSharedRef());
	Slate.RunFrames();
	SlateTest::Click(Elsewhere.ToSharedRef());
	EXPECT_FALSE(Combo->IsOpen());
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	SlateTest::OpenCombo(Combo.ToSharedRef());
	// The three openings are the one before the button's click, the one before the outside click
	// and this one.
	EXPECT_EQ(Opened, 3) << "it opens again after a dismissal";
}

TEST_F(SlateComboButton, RowsArePickedByClickOrByKeys)
{
	SlateTest::OpenCombo(Combo.ToSharedRef());
	Slate.RunFrames(2);
	ASSERT_TRUE(SlateTest::PickComboRow(Combo.ToSharedRef(), 1, SlateTest::EComboPick::Click));
	ASSERT_TRUE(SlateTest::PickComboRow(Combo.ToSharedRef(), 2, SlateTest::EComboPick::Keys));
	ASSERT_TRUE(SlateTest::PickComboRow(Combo.ToSharedRef(), 0, SlateTest::EComboPick::Keys));
	// Three picks give four reports, because the list reports each row the keys select: from gamma
	// up to alpha they pass beta. The click reports its row once.
	EXPECT_EQ(Picked, std::vector<std::string>({"beta", "gamma", "beta", "alpha"}));
	EXPECT_EQ(PickedBy, std::vector<ESelectInfo::Type>({ESelectInfo::OnMouseClick, ESelectInfo::OnNavigation, ESelectInfo::OnNavigation, ESelectInfo::OnNavigation}));

	// A row that is not there yet is a misaimed act.
	SlateTest::FMisaimHandler Previous = SlateTest::SetMisaimHandler(nullptr);
	EXPECT_FALSE(SlateTest::PickComboRow(Combo.ToSharedRef(), 7, SlateTest::EComboPick::Click));
	SlateTest::SetMisaimHandler(Previous);
}
