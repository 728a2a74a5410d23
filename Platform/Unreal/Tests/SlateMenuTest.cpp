// Menus pushed on the application's menu stack: their popup, and their dismissal.
#include "EnginePrinters.h"
#include "HeadlessSlate.h"
#include "LogCapture.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

namespace
{
	// The handler keeps a reference to the counter, which has to outlive the widget. It answers
	// Handled so that a press stops at this widget and is not passed on to its parents.
	FPointerEventHandler MenuTestCountPresses(int32& Presses)
	{
		return FPointerEventHandler::CreateLambda([&Presses](const FGeometry&, const FPointerEvent&) {
			++Presses;
			return FReply::Handled();
		});
	}

	// The window holds two borders, one above the other: Opener, which menus are pushed for, and
	// Elsewhere, which is outside any menu. MenuRow is the content of the latest menu and is null
	// until PushMenuAtCursor has run.
	class SlateMenus : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Slate.OpenWindow(FVector2D(800.0, 600.0), SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Opener, SBorder).OnMouseButtonDown(MenuTestCountPresses(OpenerPresses))
					[SNew(SBox).WidthOverride(60.0f).HeightOverride(20.0f)]]
				+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Elsewhere, SBorder).OnMouseButtonDown(MenuTestCountPresses(ElsewherePresses))
					[SNew(SBox).WidthOverride(60.0f).HeightOverride(20.0f)]]);
			Slate.RunFrames();
		}

		// The popup goes where the cursor is at the time of the call, so a test that cares about
		// the place sets the cursor first. Opener is the parent widget, and its window becomes the
		// menu's parent window.
		TSharedPtr<IMenu> PushMenuAtCursor()
		{
			return FSlateApplication::Get().PushMenu(Opener.ToSharedRef(), FWidgetPath(),
				SAssignNew(MenuRow, SBorder).OnMouseButtonDown(MenuTestCountPresses(RowPresses))[SNew(SBox).WidthOverride(100.0f).HeightOverride(30.0f)],
				FSlateApplication::Get().GetCursorPos(), FPopupTransitionEffect(FPopupTransitionEffect::TopMenu));
		}

		SlateTest::FHeadlessSlate Slate;
		TSharedPtr<SBorder> Opener, Elsewhere, MenuRow;
		int32 OpenerPresses = 0;
		int32 ElsewherePresses = 0;
		int32 RowPresses = 0;
	};
}

TEST_F(SlateMenus, AMenuOpensAtTheCursorAboveTheWindowsAndIsHitFirst)
{
	FSlateApplication::Get().SetCursorPos(FVector2D(300.0, 200.0));
	const TSharedPtr<IMenu> Menu = PushMenuAtCursor();
	ASSERT_TRUE(Menu.IsValid());
	Slate.RunFrames();

	ASSERT_EQ(SlateTest::OpenMenus().Num(), 1);
	EXPECT_EQ(SlateTest::OpenMenus()[0]->GetTransitionEffect().SlideDirection, FPopupTransitionEffect::TopMenu);
	const TSharedPtr<SWindow> Popup = Menu->GetOwnedWindow();
	EXPECT_EQ(Popup->GetPositionInScreen(), FVector2D(300.0, 200.0));
	// The content box is 100 by 30, and the border's default padding adds 2 on each side: 104 by
	// 34.
	EXPECT_EQ(Popup->GetClientSizeInScreen(), FVector2D(104.0, 34.0));
	// Windows are painted back to front, so the last element list belongs to the topmost one.
	EXPECT_EQ(&FSlateApplication::Get().GetDrawBuffer().GetWindowElementLists().Last()->GetPaintWindow().Get(), Popup.Get());
	EXPECT_EQ(FSlateApplication::Get().LocateWindowUnderMouse(FVector2D(310.0, 210.0)).GetWindow().Get(), Popup.Get());
	EXPECT_EQ(Menu->GetParentWindow().Get(), &SlateTest::OpenWindows()[0].Get());
}

TEST_F(SlateMenus, APressInsideKeepsTheMenuAndOneOutsideDismissesItOnceBeforeItIsRouted)
{
	FSlateApplication::Get().SetCursorPos(FVector2D(300.0, 200.0));
	TSharedPtr<IMenu> Menu = PushMenuAtCursor();
	int32 Dismissed = 0;
	Menu->GetOnMenuDismissed().AddLambda([&Dismissed](TSharedRef<IMenu>) { ++Dismissed; });
	const TWeakPtr<IMenu> WeakMenu = Menu;
	// Lets go of the test's own reference, so that the weak pointer can show at the end whether
	// the menu stack released the menu too.
	Menu.Reset();
	Slate.RunFrames();

	ASSERT_TRUE(SlateTest::Click(MenuRow.ToSharedRef()));
	EXPECT_EQ(RowPresses, 1);
	EXPECT_EQ(SlateTest::OpenMenus().Num(), 1);
	// A press on the widget the menu was pushed for counts as inside, so the menu stays open.
	ASSERT_TRUE(SlateTest::Click(Opener.ToSharedRef()));
	EXPECT_EQ(SlateTest::OpenMenus().Num(), 1);

	ASSERT_TRUE(SlateTest::Click(Elsewhere.ToSharedRef()));
	// The press that dismisses the menu is not swallowed: it still reaches the border under it.
	EXPECT_EQ(ElsewherePresses, 1);
	EXPECT_EQ(Dismissed, 1);
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	EXPECT_FALSE(WeakMenu.IsValid());
	// With no menu left, another press outside must not signal a second dismissal.
	ASSERT_TRUE(SlateTest::Click(Elsewhere.ToSharedRef()));
	EXPECT_EQ(Dismissed, 1);
}

TEST_F(SlateMenus, AHeldMenuOutlivesItsDismissal)
{
	const TSharedPtr<IMenu> Menu = PushMenuAtCursor();
	Menu->Dismiss();
	// A second call on a dismissed menu is allowed and changes nothing. The reference held here
	// keeps the menu and its content alive after it has left the stack.
	Menu->Dismiss();
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	EXPECT_TRUE(Menu->GetContent().IsValid());
}

TEST_F(SlateMenus, AMenuForAWidgetInNoWindowIsNull)
{
	// Has to exist before the push, or the warning would be logged unseen.
	FLogCapture Log;
	const TSharedPtr<IMenu> Menu = FSlateApplication::Get().PushMenu(SNew(SBorder), FWidgetPath(), SNew(SBorder), FVector2D(10.0, 10.0),
		FPopupTransitionEffect(FPopupTransitionEffect::ContextMenu));
	EXPECT_FALSE(Menu.IsValid());
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	EXPECT_TRUE(Log.Contains(TEXT("LogSlate"), ELogVerbosity::Warning, TEXT("in no window")));
}
