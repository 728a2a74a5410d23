// Menu entries made from actions: a section's heading, radio checks that follow the action's
// checked state, entries disabled while their action may not run, and the menu closing after a
// choice only when the builder says so.
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "HeadlessSlate.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	class MenuActionEntries : public testing::Test
	{
	protected:
		TSharedRef<SWidget> MakeMenu(bool bCloseAfterSelection)
		{
			FMenuBuilder Menu(bCloseAfterSelection, nullptr, nullptr, false, nullptr, true);
			Menu.BeginSection(TEXT("Choice"), FText::FromString(TEXT("Pick One")));
			for (int32 Index = 0; Index < 3; ++Index)
			{
				Menu.AddMenuEntry(FText::FromString(FString::Printf(TEXT("Entry %d"), Index)), FText::GetEmpty(), FSlateIcon(),
					FUIAction(FExecuteAction::CreateLambda([this, Index] { Chosen = Index; ++Runs; }),
						FCanExecuteAction::CreateLambda([Index] { return Index != 2; }),
						FIsActionChecked::CreateLambda([this, Index] { return Chosen == Index; })),
					NAME_None, EUserInterfaceActionType::RadioButton);
			}
			Menu.EndSection();
			return Menu.MakeWidget();
		}

		TSharedPtr<SWidget> Open(bool bCloseAfterSelection)
		{
			TSharedPtr<SComboButton> Button;
			Slate.OpenWindow(FVector2D(400.0, 300.0), SAssignNew(Button, SComboButton)
				.OnGetMenuContent_Lambda([this, bCloseAfterSelection] { return MakeMenu(bCloseAfterSelection); })
				.ButtonContent()[SNew(STextBlock).Text(FText::FromString(TEXT("Open")))]);
			Slate.RunFrames();
			EXPECT_TRUE(SlateTest::Click(Button.ToSharedRef()));
			Slate.RunFrames();
			return SlateTest::OpenMenus().IsEmpty() ? nullptr : SlateTest::OpenMenus().Last()->GetContent();
		}

		// The entries' checks, "x" for a checked one and "-" for the others.
		FString Checks(const TSharedRef<SWidget>& Menu) const
		{
			FString States;
			for (const TSharedRef<SWidget>& Check : SlateTest::FindWidgetsOfType(Menu, TEXT("SCheckBox")))
			{
				States += StaticCastSharedRef<SCheckBox>(Check)->IsChecked() ? TEXT("x") : TEXT("-");
			}
			return States;
		}

		SlateTest::FHeadlessSlate Slate;
		int32 Chosen = 1;
		int32 Runs = 0;
	};
}

TEST_F(MenuActionEntries, RadioChecksFollowTheActionAndAChoiceClosesTheMenu)
{
	const TSharedPtr<SWidget> Menu = Open(true);
	ASSERT_TRUE(Menu.IsValid());
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Pick One")).IsValid());
	EXPECT_EQ(Checks(Menu.ToSharedRef()), TEXT("-x-"));

	ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("Entry 0")).ToSharedRef()));
	Slate.RunFrames();
	EXPECT_EQ(Chosen, 0);
	EXPECT_EQ(Runs, 1);
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
}

TEST_F(MenuActionEntries, AnEntryWhoseActionMayNotRunIsDisabledAndRunsNothing)
{
	const TSharedPtr<SWidget> Menu = Open(false);
	ASSERT_TRUE(Menu.IsValid());
	const TSharedPtr<SWidget> Disabled = SlateTest::FindWidgetShowingText(TEXT("Entry 2"));
	ASSERT_TRUE(Disabled.IsValid());
	EXPECT_FALSE(Disabled->IsFrameEnabled());
	SlateTest::Click(Disabled.ToSharedRef());
	Slate.RunFrames();
	EXPECT_EQ(Runs, 0);

	// A builder that keeps its window open after a choice shows the new check at once.
	ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("Entry 0")).ToSharedRef()));
	Slate.RunFrames();
	EXPECT_EQ(SlateTest::OpenMenus().Num(), 1);
	EXPECT_EQ(Checks(Menu.ToSharedRef()), TEXT("x--"));
}
