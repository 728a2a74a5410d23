// The reset arrow without property handles: shown only while its owner's value differs, its
// menu's one entry resets the value through the owner and closes the menu.
#include "HeadlessSlate.h"
#include "SResetToDefaultMenu.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SComboButton.h"

#include <gtest/gtest.h>

TEST(ResetToDefaultMenu, ShownWhileTheValueDiffersAndItsEntryResetsItThroughTheOwner)
{
	SlateTest::FHeadlessSlate Slate;
	// Stands for the owner's value: 0 is the default, and the delegates below read and reset it by
	// reference.
	int32 Value = 0;
	int32 Resets = 0;
	TSharedPtr<SResetToDefaultMenu> Menu;
	Slate.OpenWindow(FVector2D(300.0, 200.0), SAssignNew(Menu, SResetToDefaultMenu)
		.DiffersFromDefault_Lambda([&Value]() { return Value != 0; })
		.OnResetToDefault_Lambda([&]() { Value = 0; ++Resets; })
		.OnGetResetToDefaultText_Lambda([]() { return FText::FromString(TEXT("Back to the saved lens")); }));
	// The visibility is checked after frames have run, so the widget has had the chance to ask its
	// owner again.
	Slate.RunFrames();
	EXPECT_EQ(Menu->GetVisibility(), EVisibility::Hidden);

	Value = 35;
	Slate.RunFrames();
	EXPECT_EQ(Menu->GetVisibility(), EVisibility::Visible);
	const TArray<TSharedRef<SWidget>> Arrow = SlateTest::FindWidgetsOfType(Menu.ToSharedRef(), TEXT("SComboButton"));
	// The arrow is looked up inside the menu widget only, so other combo buttons do not count.
	ASSERT_EQ(Arrow.Num(), 1);
	ASSERT_TRUE(SlateTest::Click(Arrow[0]));
	Slate.RunFrames();
	ASSERT_EQ(SlateTest::OpenMenus().Num(), 1);
	// Searched for by the text that the owner's delegate supplies.
	const TSharedPtr<SWidget> Entry = SlateTest::FindWidgetShowingText(TEXT("Back to the saved lens"));
	ASSERT_TRUE(Entry.IsValid());
	ASSERT_TRUE(SlateTest::Click(Entry.ToSharedRef()));
	Slate.RunFrames();
	// Exactly one reset for one click; the value is then back at 0, which hides the arrow again.
	EXPECT_EQ(Resets, 1);
	EXPECT_EQ(Value, 0);
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	EXPECT_EQ(Menu->GetVisibility(), EVisibility::Hidden);
}

// Uses fixed values instead of delegates: the first widget always differs, so its arrow can be
// clicked, and the second never does, so it must take the Collapsed it was given in place of
// Hidden.
TEST(ResetToDefaultMenu, WithoutATextDelegateTheEntryReadsResetToDefaultAndTheDefaultVisibilityIsTheCallers)
{
	SlateTest::FHeadlessSlate Slate;
	TSharedPtr<SResetToDefaultMenu> Menu;
	Slate.OpenWindow(FVector2D(300.0, 200.0), SAssignNew(Menu, SResetToDefaultMenu).DiffersFromDefault(true).VisibilityWhenDefault(EVisibility::Collapsed));
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetsOfType(Menu.ToSharedRef(), TEXT("SComboButton"))[0]));
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Reset to Default")).IsValid());
	// No reset delegate is bound here, so the click has to work without one.
	ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("Reset to Default")).ToSharedRef()));
	Slate.RunFrames();

	TSharedPtr<SResetToDefaultMenu> AtDefault;
	Slate.OpenWindow(FVector2D(300.0, 200.0), SAssignNew(AtDefault, SResetToDefaultMenu).DiffersFromDefault(false).VisibilityWhenDefault(EVisibility::Collapsed));
	Slate.RunFrames();
	EXPECT_EQ(AtDefault->GetVisibility(), EVisibility::Collapsed);
}
