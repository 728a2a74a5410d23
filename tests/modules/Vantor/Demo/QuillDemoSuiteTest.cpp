// The kit's demo window opened, and its content worked as a developer looking at the kit does.
#include "Widgets/QuillWidgetTest.h"

#include "DesktopPlatformModule.h"
#include "ListInput.h"
#include "QuillDemo.h"
#include "SlateState.h"
#include "Styles/QuillStyles.h"
#include "UserInput.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/SQuillDropdownList.h"
#include "Widgets/SQuillObjectPicker.h"

namespace
{
	// Most tests build the content in a window of their own, because OpenQuillDemoSuite gives a
	// process only one window and the first test uses it up.
	class QuillDemoSuite : public QuillTest::QuillWidgetTest
	{
	protected:
		// The content in a window of the demo's size, as the demo window shows it.
		TSharedRef<SWidget> OpenContent()
		{
			const TSharedRef<SWidget> Content = BuildQuillDemoContent();
			Window = Slate.OpenWindow(FVector2D(900.0, 840.0), Content);
			Slate.RunFrames(2);
			return Content;
		}

		// The failed expectation names the missing text first, as ToSharedRef on a null pointer
		// then stops the process with a check that does not.
		TSharedRef<SWidget> Shown(const TCHAR* Text)
		{
			const TSharedPtr<SWidget> Widget = SlateTest::FindWidgetShowingText(Text);
			EXPECT_TRUE(Widget) << TCHAR_TO_UTF8(Text);
			return Widget.ToSharedRef();
		}

		// Counts exact title matches among the open windows, so 0 and 2 can be told apart where a
		// plain search could not.
		int32 WindowsTitled(const TCHAR* Title)
		{
			int32 Titled = 0;
			for (const TSharedRef<SWindow>& Open : SlateTest::OpenWindows()) Titled += Open->GetTitle().ToString() == Title ? 1 : 0;
			return Titled;
		}
	};
}

// Two calls in a row must leave one window, and a call after that window was closed must open
// none. The test depends on being the first in its process to call OpenQuillDemoSuite.
TEST_F(QuillDemoSuite, OpensOneWindowPerProcessEvenAfterItWasClosed)
{
	OpenQuillDemoSuite();
	OpenQuillDemoSuite();
	Slate.RunFrames();
	ASSERT_EQ(WindowsTitled(TEXT("Quill Demo Suite")), 1);
	TSharedPtr<SWindow> Demo;
	for (const TSharedRef<SWindow>& Open : SlateTest::OpenWindows())
	{
		if (Open->GetTitle().ToString() == TEXT("Quill Demo Suite")) Demo = Open;
	}
	EXPECT_EQ(Demo->GetClientSizeInScreen(), FVector2D(900.0, 840.0));
	EXPECT_TRUE(Demo->HasCloseBox());
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("This is a Section with a HeaderTitle")));

	// The request is carried out in a later Slate tick, so a frame runs before the suite is asked
	// to open again.
	FSlateApplication::Get().RequestDestroyWindow(Demo.ToSharedRef());
	Slate.RunFrames();
	OpenQuillDemoSuite();
	Slate.RunFrames();
	EXPECT_EQ(WindowsTitled(TEXT("Quill Demo Suite")), 0);
}

// The checked box and the picker are opposites: checked means Collapsed, unchecked means Visible.
// Both directions are clicked, so a toggle that works only once fails.
TEST_F(QuillDemoSuite, CheckingToggleCollapsesTheObjectPickerAndStaysChecked)
{
	const TSharedRef<SWidget> Content = OpenContent();
	const TSharedRef<SWidget> Picker = Find(Content, TEXT("Quill::ObjectPicker"));
	const TSharedRef<SCheckBox> Box = Find<SCheckBox>(Find(Content, TEXT("Quill::Toggle")), TEXT("SCheckBox"));
	EXPECT_FALSE(Box->IsChecked());
	ASSERT_TRUE(SlateTest::Click(Box));
	Slate.RunFrames();
	EXPECT_EQ(Picker->GetVisibility(), EVisibility::Collapsed);
	EXPECT_TRUE(Box->IsChecked());
	// Further frames give a state bound to something else the chance to overwrite the click; the
	// check must survive them.
	Slate.RunFrames(2);
	EXPECT_TRUE(Box->IsChecked()) << "the box follows the picker's visibility";
	ASSERT_TRUE(SlateTest::Click(Box));
	Slate.RunFrames();
	EXPECT_EQ(Picker->GetVisibility(), EVisibility::Visible);
	EXPECT_FALSE(Box->IsChecked());
}

TEST_F(QuillDemoSuite, ChoosingAMessageTypeSwitchesTheHelpBox)
{
	const TSharedRef<SWidget> Content = OpenContent();
	// Index 1 is the second drop-down in the content. Index 0 is the item list that the last test
	// works with.
	const TSharedRef<SComboButton> MessageType = Find<SComboButton>(Content, TEXT("DropdownList"), 1);
	const TSharedRef<SWidget> Icon = Find(Find(Content, TEXT("Quill::HelpBox")), TEXT("SImage"));
	EXPECT_TRUE(LastDrewBrush(*Icon, QuillStyles::Get(), TEXT("Quill.Helpbox.Info")));
	// Info is already shown at the start, so Error (row 2) is picked first and Info (row 0)
	// second. Each pick then has to change the brush.
	for (const auto& [Row, Brush] : {std::make_pair(2, TEXT("Quill.Helpbox.Error")), std::make_pair(0, TEXT("Quill.Helpbox.Info"))})
	{
		ASSERT_TRUE(SlateTest::OpenCombo(MessageType));
		Slate.RunFrames(2);
		ASSERT_TRUE(SlateTest::PickComboRow(MessageType, Row, SlateTest::EComboPick::Click));
		Slate.RunFrames();
		EXPECT_TRUE(LastDrewBrush(*Icon, QuillStyles::Get(), Brush)) << TCHAR_TO_UTF8(Brush);
	}
	// The last pick was row 0, so the drop-down shows that value under its full enum name.
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("EHelpboxMessageType::Info")));
}

TEST_F(QuillDemoSuite, TheListShowsTenRowsUnderItsHeaderAndTakesSeveral)
{
	const TSharedRef<SWidget> Content = OpenContent();
	const TSharedRef<SWidget> List = Find(Content, TEXT("Quill::ListView"));
	const TSharedRef<STableViewBase> Inner = SlateTest::FindList(List).ToSharedRef();
	ASSERT_TRUE(Inner->GetHeaderRow());
	ASSERT_EQ(Inner->GetHeaderRow()->GetColumns().Num(), 1);
	EXPECT_EQ(Inner->GetHeaderRow()->GetColumns()[0].DefaultText.Get().ToString(), TEXT("This is a ListView"));
	const TArray<TSharedRef<SWidget>> Rows = SlateTest::ListRows(*Inner);
	ASSERT_EQ(Rows.Num(), 10);
	// Ten labels over ten rows: the count is taken inside the list, so labels elsewhere in the
	// content do not add to it.
	EXPECT_EQ(Count(List, TEXT("Quill::InfoLabel")), 10);
	EXPECT_EQ(SlateTest::FindWidgetsOfType(Rows[9], TEXT("STextBlock")).Num() > 0, true);
	ASSERT_TRUE(SlateTest::Click(Rows[1]));
	SlateTest::FPointerAct WithShift;
	// The first argument is the left Shift key; the other two leave right Shift and left Ctrl up.
	WithShift.Modifiers = FModifierKeysState(true, false, false);
	ASSERT_TRUE(SlateTest::Click(Rows[4], WithShift));
	int32 Selected = 0;
	// Shift extends the selection from the row clicked before. From row 1 to row 4 that is rows 1,
	// 2, 3 and 4, hence the 4 expected below; a list that takes single items would give 1.
	for (int32 Row = 0; Row < Rows.Num(); ++Row) Selected += Inner->GetGeneratedRow(Row)->IsItemSelected() ? 1 : 0;
	EXPECT_EQ(Selected, 4);
}

TEST_F(QuillDemoSuite, APathConfirmedWithEnterOrChosenInTheDialogIsShown)
{
	const TSharedRef<SWidget> Content = OpenContent();
	const TSharedRef<SWidget> Picker = Find(Content, TEXT("Quill::PathPicker"));
	const TSharedRef<SEditableTextBox> Box = Find<SEditableTextBox>(Picker, TEXT("SEditableTextBox"));
	// The click gives the box the keyboard focus, which the paste and the Enter key need to reach
	// it.
	ASSERT_TRUE(SlateTest::Click(Box));
	SlateTest::Paste(TEXT("/srv/takes"));
	SlateTest::PressKey(EKeys::Enter);
	Slate.RunFrames();
	EXPECT_EQ(Box->GetText().ToString(), TEXT("/srv/takes"));

	// The answers are used in the order they are scripted: the first browse gets a folder, the
	// second a cancel. Both passes of the loop expect the same path, since the cancel must keep
	// what the first browse set.
	UE::StandIn::ScriptDirectoryDialogAnswer(TEXT("/srv/exports"));
	UE::StandIn::ScriptDirectoryDialogCancel();
	for (int32 Browse = 0; Browse < 2; ++Browse)
	{
		ASSERT_TRUE(SlateTest::Click(Find(Picker, TEXT("SButton"))));
		Slate.RunFrames();
		EXPECT_EQ(Box->GetText().ToString(), TEXT("/srv/exports")) << "a cancel leaves the path";
	}
	const TArray<UE::StandIn::FShownDirectoryDialog> Dialogs = UE::StandIn::TakeShownDirectoryDialogs();
	ASSERT_EQ(Dialogs.Num(), 2);
	EXPECT_EQ(Dialogs[0].Title, FString(TEXT("Select a directory")));
	// The first dialog starts at the pasted path, which shows that Enter handed the path to the
	// picker and did not only leave it in the text box.
	EXPECT_EQ(Dialogs[0].DefaultPath, FString(TEXT("/srv/takes")));
}

// The first pass closes the popup with Yes and the second with No. Either answer must leave no
// menu open, and the second pass also shows that the button still works after a popup was closed.
TEST_F(QuillDemoSuite, EachCreatePopupClickOpensANewYesNoPopup)
{
	OpenContent();
	for (int32 Click = 0; Click < 2; ++Click)
	{
		ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Create Popup"))));
		Slate.RunFrames();
		// Asserted, as the clicks below look their button up by text and need exactly one popup to
		// be open.
		ASSERT_EQ(SlateTest::OpenMenus().Num(), 1) << Click;
		EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("This is a popup, Press yes or no")));
		EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Yes")));
		ASSERT_TRUE(SlateTest::Click(Shown(Click == 0 ? TEXT("Yes") : TEXT("No"))));
		Slate.RunFrames();
		EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	}
}

// Rows count from zero, so row 2 is Item3. Starting from Item1 makes sure the pick changes what is
// shown.
TEST_F(QuillDemoSuite, TheFirstDropdownKeepsTheChosenItemShown)
{
	const TSharedRef<SWidget> Content = OpenContent();
	const TSharedRef<Quill::DropdownList> Items = Find<Quill::DropdownList>(Content, TEXT("DropdownList"), 0);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Item1")));
	ASSERT_TRUE(SlateTest::OpenCombo(Items));
	Slate.RunFrames(2);
	ASSERT_TRUE(SlateTest::PickComboRow(Items, 2, SlateTest::EComboPick::Click));
	Slate.RunFrames();
	// Searched inside the drop-down button, since a match anywhere on screen could be a row of the
	// list and not the chosen item.
	EXPECT_EQ(Find<STextBlock>(Items, TEXT("STextBlock"))->GetText().ToString(), TEXT("Item3"));
}
