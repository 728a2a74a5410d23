// Quill::ConfirmPopup opened at the cursor and answered, dismissed or dragged off as a user does.
#include "QuillWidgetTest.h"

#include "SlateState.h"
#include "UserInput.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SQuillConfirmPopup.h"

namespace
{
	class QuillConfirmPopup : public QuillTest::QuillWidgetTest
	{
	protected:
		// The setup window's reset question, shown over a parent in the window's top left.
		TWeakPtr<Quill::ConfirmPopup> ShowQuestion(Quill::ConfirmPopup::FArguments Arguments)
		{
			Parent = SNew(SBorder);
			Open(Parent.ToSharedRef(), FVector2D(100.0, 24.0));
			// Set before Show, which reads the cursor, and well away from the 100 x 24 parent, so
			// that opening at the parent would be noticed.
			FSlateApplication::Get().SetCursorPos(FVector2D(420.0, 260.0));
			const TSharedRef<Quill::ConfirmPopup> Popup = MakeTDecl<Quill::ConfirmPopup>("Quill::ConfirmPopup") <<= Arguments;
			Popup->Show(Parent.ToSharedRef());
			Slate.RunFrames(2);
			// Returned as a weak pointer: the local reference ends here, so the open menu is what
			// keeps the popup alive, and a test can see it released.
			return Popup;
		}

		// The counters are captured by reference and have to outlive the popup; the tests pass the
		// fixture's members, which these parameters hide.
		static Quill::ConfirmPopup::FArguments ResetQuestion(int32& Confirms, int32& Cancels)
		{
			return Quill::ConfirmPopup::FArguments()
				.Message(TEXT("Do you really want to reset all Vantor Plugin settings?"))
				.ConfirmText(TEXT("Yes"))
				.CancelText(TEXT("No"))
				.OnConfirm_Lambda([&Confirms]() { ++Confirms; })
				.OnCancel_Lambda([&Cancels]() { ++Cancels; });
		}

		// Index 0 is the confirm button and 1 the cancel button. The popup has to be alive, as an
		// empty pointer cannot become a shared reference.
		TSharedRef<SWidget> Answer(const TWeakPtr<Quill::ConfirmPopup>& Popup, int32 Index) { return Find(Popup.Pin().ToSharedRef(), TEXT("SButton"), Index); }

		TSharedPtr<SBorder> Parent;
		int32 Confirms = 0;
		int32 Cancels = 0;
	};
}

TEST_F(QuillConfirmPopup, ItOpensAsAMenuAtTheCursorNotAtTheParent)
{
	const TWeakPtr<Quill::ConfirmPopup> Popup = ShowQuestion(ResetQuestion(Confirms, Cancels));
	ASSERT_EQ(SlateTest::OpenMenus().Num(), 1);
	const FMenuInPopup& Menu = *SlateTest::OpenMenus()[0];
	EXPECT_EQ(Menu.GetSummonLocation(), FVector2D(420.0, 260.0));
	EXPECT_EQ(Menu.GetOwnedWindow()->GetPositionInScreen(), FVector2D(420.0, 260.0));
	EXPECT_EQ(Menu.GetTransitionEffect().SlideDirection, FPopupTransitionEffect::TopMenu);
	EXPECT_TRUE(Menu.IsCollapsedByParent());
	EXPECT_EQ(Menu.GetContent(), StaticCastSharedPtr<SWidget>(Popup.Pin()));
	EXPECT_EQ(Menu.GetParentWidget(), StaticCastSharedPtr<SWidget>(Parent));
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Do you really want to reset all Vantor Plugin settings?")));
	EXPECT_EQ(Answer(Popup, 0)->GetCachedGeometry().GetLocalSize(), Answer(Popup, 1)->GetCachedGeometry().GetLocalSize()) << "the grid gives both one width";
}

TEST_F(QuillConfirmPopup, EachButtonRunsOnlyItsOwnActionOnceAndCloses)
{
	for (const int32 Button : {0, 1})
	{
		// Reset on each pass, so that the sums and counts below belong to this button alone.
		Confirms = Cancels = 0;
		const TWeakPtr<Quill::ConfirmPopup> Popup = ShowQuestion(ResetQuestion(Confirms, Cancels));
		// Press and release are sent apart to show that the answer runs on the release.
		ASSERT_TRUE(SlateTest::Press(Answer(Popup, Button)));
		EXPECT_EQ(Confirms + Cancels, 0) << "nothing runs on the press";
		ASSERT_TRUE(SlateTest::Release(Answer(Popup, Button)));
		EXPECT_EQ(Confirms, Button == 0 ? 1 : 0);
		EXPECT_EQ(Cancels, Button == 1 ? 1 : 0);
		EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
		// The frame that drew it still holds its window; the next one lets go.
		Slate.RunFrames(2);
		EXPECT_FALSE(Popup.IsValid()) << "released with its menu";
	}
}

TEST_F(QuillConfirmPopup, APressOutsideClosesItAndRunsNeither)
{
	const TWeakPtr<Quill::ConfirmPopup> Popup = ShowQuestion(ResetQuestion(Confirms, Cancels));
	// One click on the widget behind is enough to dismiss the menu, and dismissing does not count
	// as a "No".
	ASSERT_TRUE(SlateTest::Click(Elsewhere.ToSharedRef()));
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	EXPECT_EQ(Confirms + Cancels, 0);
}

TEST_F(QuillConfirmPopup, APressDraggedOffYesBeforeItsReleaseAnswersNothing)
{
	const TWeakPtr<Quill::ConfirmPopup> Popup = ShowQuestion(ResetQuestion(Confirms, Cancels));
	ASSERT_TRUE(SlateTest::Press(Answer(Popup, 0)));
	// Released on the message, still inside the popup, so this is no press outside and the menu
	// has no reason to close.
	ASSERT_TRUE(SlateTest::Release(SlateTest::FindWidgetShowingText(TEXT("Do you really want to reset all Vantor Plugin settings?")).ToSharedRef()));
	EXPECT_EQ(Confirms + Cancels, 0);
	ASSERT_EQ(SlateTest::OpenMenus().Num(), 1) << "the question stays open";

	// A full click afterwards answers exactly once, so the abandoned press has left nothing
	// behind.
	ASSERT_TRUE(SlateTest::Click(Answer(Popup, 0)));
	EXPECT_EQ(Confirms, 1);
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
}

TEST_F(QuillConfirmPopup, WithDefaultArgumentsEitherButtonOnlyCloses)
{
	for (const int32 Button : {0, 1})
	{
		// Neither action is bound here, so a click also shows that the popup copes with unbound
		// delegates and still closes.
		const TWeakPtr<Quill::ConfirmPopup> Popup = ShowQuestion(Quill::ConfirmPopup::FArguments());
		EXPECT_EQ(Count(Popup.Pin().ToSharedRef(), TEXT("STextBlock")), 3) << "an empty message and two empty captions";
		ASSERT_TRUE(SlateTest::Click(Answer(Popup, Button)));
		EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	}
}

TEST_F(QuillConfirmPopup, APressEndedByTheMenuClosingAnswersNothing)
{
	// Held by a shared reference, unlike in the other tests, so the popup and its buttons outlive
	// the menu and a late answer could still be counted.
	const TSharedRef<Quill::ConfirmPopup> Popup = SNew(Quill::ConfirmPopup).OnConfirm_Lambda([this]() { ++Confirms; });
	Parent = SNew(SBorder);
	Open(Parent.ToSharedRef());
	Popup->Show(Parent.ToSharedRef());
	Slate.RunFrames(2);
	const TSharedRef<SWidget> Yes = Answer(Popup, 0);
	ASSERT_TRUE(SlateTest::Press(Yes));
	// The menu goes while the button is held down, so no release on it ever completes the click.
	FSlateApplication::Get().DismissAllMenus();
	EXPECT_EQ(Confirms, 0);
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
}
