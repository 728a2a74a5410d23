// Editing joystick bindings in their tab over the real core: creating them with the selection
// kept on its binding, the Mapping, Action and Axis Details rows and their rules, naming, the
// input captured from SDL's virtual joystick, deletion, and the binder popup.
#include "EditorModuleSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Bindings/BindingsFunction.h"
#include "Core/VirtualJoystick.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "ListInput.h"
#include "Slate/SJoystickBinderWindow.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"
#include "Windows/BindingsGUI.h"

#include "Tessaly/API/CtrlApi.h"

namespace
{
	// Tests act through simulated clicks and keys, run frames, then read the result back through
	// UBindingsFunctions. OpenTab must come before the helpers that use Tab. List rows hold the
	// action bindings first and the axis bindings after them, so the row of an axis binding is the
	// action count plus its axis index, while Axis() takes the axis index alone.
	class FBindingsEditing : public FEditorModuleSession
	{
	protected:
		void SetUp() override
		{
			// The base session comes first, because the frame run below needs its Frame.
			FEditorModuleSession::SetUp();
			while (UBindingsFunctions::GetNumAxisBindings() > 0) Tessaly::API::CTRL_RemoveCameraBinding(0);
			while (UBindingsFunctions::GetNumActionBindings() > 0) Tessaly::API::CTRL_RemoveActionBinding(0);
			// Gives the window a frame to follow the emptied core before the test starts.
			Frame->Run(0.1f);
		}
		void TearDown() override
		{
			// A capture still waiting for input would carry over into the next test, so it ends
			// before the session goes down.
			UBindingsFunctions::AbortBinding();
			FEditorModuleSession::TearDown();
		}

		// Dereferences the behaviour's instance unchecked, so it may be called only while the
		// editor module is loaded.
		FBindingsGUI& Window() { return FVirtualCameraBehaviour::GetInstance()->BindingsWindow; }
		void Run(int32 Frames = 1)
		{
			for (int32 Index = 0; Index < Frames; ++Index) Frame->Run(0.1f);
		}

		void OpenTab()
		{
			// A failed ASSERT in this helper leaves the helper, not the test that called it; the
			// test then goes on with a null Tab.
			Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorJoystickBindingTabId));
			ASSERT_TRUE(Tab);
			Tab->GetParentWindow()->Resize(FVector2D(1200.0, 1100.0));
			// The frames follow the resize, so the content is laid out at the new size before a
			// test looks for widgets.
			Run(2);
		}

		// ToSharedRef requires a valid pointer, so this needs an open tab with a list in it.
		TSharedRef<STableViewBase> List() { return SlateTest::FindList(Tab.ToSharedRef()).ToSharedRef(); }
		TArray<FString> FirstColumn()
		{
			TArray<FString> Names;
			for (const TSharedRef<SWidget>& Row : SlateTest::ListRows(*List()))
			{
				// The name is taken from the first text block of the row, which means a row
				// without a text block would index out of range.
				Names.Add(StaticCastSharedRef<STextBlock>(SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock"))[0])->GetText().ToString());
			}
			return Names;
		}
		void SelectRow(int32 Row)
		{
			// The row is clicked rather than selected in code, so the window's own selection
			// handling runs. The index is a list row, not a binding index.
			ASSERT_TRUE(SlateTest::Click(SlateTest::ListRows(*List())[Row]));
			Run();
		}

		TSharedRef<SWidget> Shown(const FString& Text)
		{
			// The lookup is not given the tab, so a text shown outside it can match as well.
			const TSharedPtr<SWidget> Widget = SlateTest::FindWidgetShowingText(Text);
			if (!Widget) ADD_FAILURE() << "nothing showed \"" << TCHAR_TO_UTF8(*Text) << "\"";
			// On a miss the failure is recorded and the null widget returned, so callers can go on
			// without a null check.
			return Widget ? Widget.ToSharedRef() : SNullWidget::NullWidget;
		}
		bool IsShown(const FString& Text) { return SlateTest::FindWidgetShowingText(Text).IsValid(); }
		void Click(const FString& Text)
		{
			ASSERT_TRUE(SlateTest::Click(Shown(Text)));
			Run();
		}
		TSharedRef<SWidget> Around(const FString& Text, const FString& Type)
		{
			// Type is compared with the name the widget was declared under in SNew, which for a
			// templated widget is the text as written there.
			const TSharedPtr<SWidget> Found = SlateTest::FindWidgetOfTypeNearText(Text, Type);
			if (!Found) ADD_FAILURE() << "no " << TCHAR_TO_UTF8(*Type) << " around \"" << TCHAR_TO_UTF8(*Text) << "\"";
			return Found ? Found.ToSharedRef() : SNullWidget::NullWidget;
		}
		// The widget of that type whose tooltip starts with the text.
		TSharedRef<SWidget> WithToolTip(const FString& Type, const FString& ToolTip)
		{
			const TSharedPtr<SWidget> Found = SlateTest::FindWidgetWithToolTip(Tab.ToSharedRef(), Type, ToolTip);
			if (!Found) ADD_FAILURE() << "no " << TCHAR_TO_UTF8(*Type) << " with the tooltip \"" << TCHAR_TO_UTF8(*ToolTip) << "\"";
			return Found ? Found.ToSharedRef() : SNullWidget::NullWidget;
		}

		template <typename T = float>
		void TypeInto(const FString& Label, const FString& Text)
		{
			// "SSpinBox<T>" is a literal and is not filled in with this function's T. The lookup
			// therefore cannot tell one number type from another, and the unchecked cast relies on
			// the caller giving the T the widget really has.
			const TSharedRef<SSpinBox<T>> Box = StaticCastSharedRef<SSpinBox<T>>(Around(Label, TEXT("SSpinBox<T>")));
			ASSERT_TRUE(SlateTest::Click(Box));
			SlateTest::Type(Text);
			// Enter commits the typed number; until then the text is just pending in the field.
			SlateTest::PressKey(EKeys::Enter);
			Run();
		}
		void TypeName(const FString& Text)
		{
			const TSharedRef<SEditableTextBox> Field = StaticCastSharedRef<SEditableTextBox>(Around(TEXT("Name"), TEXT("SEditableTextBox")));
			ASSERT_TRUE(SlateTest::Click(Field));
			// The length is read once before erasing, giving one backspace for each character.
			// Without this the new text would be added to the old name.
			for (int32 Erased = Field->GetText().ToString().Len(); Erased > 0; --Erased) SlateTest::Type(TEXT("\b"));
			SlateTest::Type(Text);
			SlateTest::PressKey(EKeys::Enter);
			Run();
		}
		void Choose(const FString& Label, const FString& Option)
		{
			const TSharedRef<SComboButton> Combo = StaticCastSharedRef<SComboButton>(Around(Label, TEXT("DropdownList")));
			ASSERT_TRUE(SlateTest::OpenCombo(Combo));
			// The option rows exist only after the opened list has been through its frames, so the
			// search for the row has to wait.
			Run(2);
			const int32 Row = SlateTest::ComboRowShowing(*Combo, Option);
			ASSERT_NE(Row, INDEX_NONE) << TCHAR_TO_UTF8(*Option);
			ASSERT_TRUE(SlateTest::PickComboRow(Combo, Row, SlateTest::EComboPick::Click));
			Run();
		}
		FAxisBindSettings Axis(int32 Index)
		{
			FAxisBindSettings Read;
			// EXPECT is used because ASSERT cannot stand in a function that returns a value. After
			// a failed read the caller gets a default struct.
			EXPECT_TRUE(UBindingsFunctions::GetAxisBindingAtIndex(Index, Read));
			return Read;
		}
		// The innermost section holding that title, shown or not.
		TSharedRef<SWidget> Section(const FString& Title)
		{
			TSharedPtr<SWidget> Found;
			for (const TSharedRef<SWidget>& Candidate : SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("Quill::Section")))
			{
				for (const TSharedRef<SWidget>& Text : SlateTest::FindWidgetsOfType(Candidate, TEXT("STextBlock")))
				{
					// A later match replaces an earlier one, so a section nested in another wins
					// as long as the search lists parents before their children.
					if (StaticCastSharedRef<STextBlock>(Text)->GetText().ToString() == Title) Found = Candidate;
				}
			}
			if (!Found) ADD_FAILURE() << "no section \"" << TCHAR_TO_UTF8(*Title) << "\"";
			return Found ? Found.ToSharedRef() : SNullWidget::NullWidget;
		}
		void ClickNew(bool bAction)
		{
			// The two buttons are told apart by their tooltips, so a reworded tooltip has to be
			// changed here too.
			ASSERT_TRUE(SlateTest::Click(WithToolTip(TEXT("SButton"), bAction ? TEXT("Click to create a new joystick action binding") : TEXT("Click to create a new joystick axis binding"))));
			Run();
		}
		bool IsVisible(const FString& Text, const FString& Type)
		{
			const TSharedPtr<SWidget> Found = SlateTest::FindWidgetOfTypeNearText(Text, Type);
			// Tests the widget's own visibility for exactly Visible: Hidden, Collapsed and the
			// hit-test-invisible values all give false, and a parent's visibility is not looked
			// at. A missing widget gives false instead of a failure, unlike Around.
			return Found && Found->GetVisibility() == EVisibility::Visible;
		}

		// Set by OpenTab and empty until then.
		TSharedPtr<SDockTab> Tab;
	};
}

TEST_F(FBindingsEditing, WithoutBindingsTheHelpShowsAndNewBindingsGoWhereTheirKindBelongs)
{
	OpenTab();
	EXPECT_TRUE(FirstColumn().IsEmpty());
	EXPECT_TRUE(IsShown(TEXT("Please select a Mapping to adjust its details")));
	// Hidden keeps the section in the widget tree and its space in the layout, which is why
	// Section can still find it.
	EXPECT_EQ(Section(TEXT("Mapping Details"))->GetVisibility(), EVisibility::Hidden);

	// The kinds alternate on purpose: created as axis, action, axis, action, they must be listed
	// as action, action, axis, axis. Creation order alone would not give that.
	ClickNew(false);
	ClickNew(true);
	ClickNew(false);
	ClickNew(true);
	EXPECT_EQ(UBindingsFunctions::GetNumActionBindings(), 2);
	EXPECT_EQ(UBindingsFunctions::GetNumAxisBindings(), 2);
	Run();
	const TArray<FString> Names = FirstColumn();
	ASSERT_EQ(Names.Num(), 4);
	EXPECT_EQ(Names[0], TEXT("New Action Binding")) << TCHAR_TO_UTF8(*Names[0]) << " | " << TCHAR_TO_UTF8(*Names[2]);
	EXPECT_EQ(Names[1], TEXT("New Action Binding"));
	EXPECT_EQ(Names[2], TEXT("New Axis Binding"));
	EXPECT_EQ(Names[3], TEXT("New Axis Binding"));
	// Creating bindings with nothing selected must not select one.
	EXPECT_EQ(Window().SelectedRow, -1);
}

TEST_F(FBindingsEditing, ABindingCreatedHereKeepsTheSelectedBindingSelected)
{
	UBindingsFunctions::CreateActionBinding();
	UBindingsFunctions::CreateAxisBinding();
	OpenTab();
	// Row 0 is the action binding and row 1 the axis binding. One more action binding turns this
	// into action, action, axis.
	SelectRow(1);
	ClickNew(true);
	Run();
	// The axis binding moved to row 2 and stays the one selected: an edit lands on it.
	EXPECT_EQ(Window().SelectedRow, 2);
	// The new binding's row is not shown as the selected one.
	EXPECT_FALSE(List()->GetGeneratedRow(1)->IsItemSelected());
	FActionBindSettings Added;
	ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(1, Added));
	// Remembered so that an edit landing on the wrong binding shows: a window still using row 1
	// would write 0.5 into the new action binding.
	const float AddedDeadZone = Added.Binding.DeadZone;
	TypeInto(TEXT("Dead Zone"), TEXT("0.5"));
	EXPECT_FLOAT_EQ(Axis(0).Binding.DeadZone, 0.5f);
	ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(1, Added));
	EXPECT_FLOAT_EQ(Added.Binding.DeadZone, AddedDeadZone);

	// A new axis binding goes to the end, row 3, so the selected row 2 does not move.
	ClickNew(false);
	Run();
	EXPECT_EQ(Window().SelectedRow, 2);
}

TEST_F(FBindingsEditing, AnAxisRowsDetailsFollowTheirRules)
{
	UBindingsFunctions::CreateActionBinding();
	UBindingsFunctions::CreateAxisBinding();
	OpenTab();
	SelectRow(1);
	EXPECT_TRUE(IsShown(TEXT("Axis Details")));
	EXPECT_TRUE(IsVisible(TEXT("Joystick Sensitivity"), TEXT("SSpinBox<T>")));
	// Held across the selection changes below, so the last check looks at this same button once an
	// action row is selected.
	const TSharedRef<SWidget> Invert = Around(TEXT("Invert Axis"), TEXT("SButton"));
	EXPECT_TRUE(Invert->IsEnabled());
	// Taken while the row shows, because a lookup by its label may no longer find it once it is
	// collapsed.
	const TSharedRef<SWidget> SpaceRow = Around(TEXT("Space"), TEXT("Quill::Row"));
	TypeInto(TEXT("Joystick Sensitivity"), TEXT("250"));
	// The limit depends on the property: 250 comes down to 10 for the one a new binding starts
	// with, while Focus Distance below allows up to 1000.
	EXPECT_FLOAT_EQ(Axis(0).Binding.Sensitivity, 10.0f);
	Choose(TEXT("Axis"), TEXT("Focus Distance"));
	TypeInto(TEXT("Joystick Sensitivity"), TEXT("1500"));
	EXPECT_FLOAT_EQ(Axis(0).Binding.Sensitivity, 1000.0f);
	TypeInto(TEXT("Joystick Sensitivity"), TEXT("250"));
	// The limit is applied on a change of property too: 250 is within the range of Focus Distance,
	// but the switch to pan brings it down to 10 without a new entry.
	Choose(TEXT("Axis"), TEXT("Pan (Rotation)"));
	EXPECT_EQ(Axis(0).Property, EUCameraProperty::PanRotation);
	EXPECT_FLOAT_EQ(Axis(0).Binding.Sensitivity, 10.0f);

	// Only one space holds: a toggle turned on replaces the other, turned off gives Local.
	ASSERT_TRUE(SlateTest::Click(WithToolTip(TEXT("SButton"), TEXT("Global"))));
	Run();
	EXPECT_EQ(Axis(0).Space, EUSpace::Global);
	ASSERT_TRUE(SlateTest::Click(WithToolTip(TEXT("SButton"), TEXT("Local UpAligned"))));
	Run();
	EXPECT_EQ(Axis(0).Space, EUSpace::LocalUpAligned);
	ASSERT_TRUE(SlateTest::Click(WithToolTip(TEXT("SButton"), TEXT("Local UpAligned"))));
	Run();
	// The second click on the same toggle turns it off, so Local is what remains with no toggle
	// on.
	EXPECT_EQ(Axis(0).Space, EUSpace::Local);

	Choose(TEXT("Axis"), TEXT("Tilt (Rotation)"));
	EXPECT_EQ(Axis(0).Space, EUSpace::Local);
	// Tilt offers no choice of space, so the whole row is taken out of the layout.
	EXPECT_EQ(SpaceRow->GetVisibility(), EVisibility::Collapsed);

	// A dead zone past 1 is written as typed; the core keeps an axis binding's at 1.
	TypeInto(TEXT("Dead Zone"), TEXT("5.0"));
	EXPECT_FLOAT_EQ(Axis(0).Binding.DeadZone, 1.0f);
	// The field shows what the core stored and not the 5 that was typed.
	EXPECT_FLOAT_EQ(StaticCastSharedRef<SSpinBox<float>>(Around(TEXT("Dead Zone"), TEXT("SSpinBox<T>")))->GetValue(), 1.0f);

	// "Invert Axis" is for axis rows only.
	SelectRow(0);
	EXPECT_FALSE(Invert->IsEnabled());
}

TEST_F(FBindingsEditing, AnActionRowShowsItsTypeAndFunctionWithoutSensitivity)
{
	UBindingsFunctions::CreateActionBinding();
	UBindingsFunctions::CreateAxisBinding();
	OpenTab();
	SelectRow(0);
	EXPECT_TRUE(IsShown(TEXT("Action Details")));
	EXPECT_TRUE(IsShown(TEXT("Bound Function")));
	// The spin box may still be in the tree for an action row, so its visibility is tested rather
	// than its presence.
	EXPECT_FALSE(IsVisible(TEXT("Joystick Sensitivity"), TEXT("SSpinBox<T>")));
	Choose(TEXT("Action Type"), TEXT("Continuous Released"));
	FActionBindSettings Read;
	ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(0, Read));
	// Compared by number, so reordering the enumerators would fail here even if the option texts
	// stayed the same.
	EXPECT_EQ(uint8(Read.ActionBehaviour), 3);
}

TEST_F(FBindingsEditing, NamesAreStoredAsTypedAndTheDefaultNameIsTheCores)
{
	const int32 Index = UBindingsFunctions::CreateAxisBinding();
	// The binding is read, changed and written back whole, so its other values stay as the core
	// created them.
	FAxisBindSettings Tilt = Axis(Index);
	Tilt.Property = EUCameraProperty::TiltRotation;
	ASSERT_TRUE(UBindingsFunctions::SetAxisBindingAtIndex(Index, Tilt));
	OpenTab();
	SelectRow(0);
	// The letter outside ASCII shows that the name survives the way from the field to the core and
	// back.
	TypeName(TEXT("Kran \u00c4"));
	EXPECT_EQ(Axis(0).Binding.Name, TEXT("Kran \u00c4"));

	Click(TEXT("Set Default Name"));
	Run();
	// The default name is not stored: the binding's own name becomes empty, and the list and the
	// field show a text made from the property and the space.
	EXPECT_EQ(Axis(0).Binding.Name, TEXT(""));
	EXPECT_EQ(FirstColumn()[0], TEXT("TiltRotation (Local)"));
	EXPECT_TRUE(IsShown(TEXT("TiltRotation (Local)")));
	// Committing the shown default makes it the binding's own.
	const TSharedRef<SWidget> Field = Around(TEXT("Name"), TEXT("SEditableTextBox"));
	ASSERT_TRUE(SlateTest::Click(Field));
	SlateTest::PressKey(EKeys::Enter);
	Run();
	EXPECT_EQ(Axis(0).Binding.Name, TEXT("TiltRotation (Local)"));
}

TEST_F(FBindingsEditing, BindCapturesTheNextAxisMoveAndDeletingTheLastBindingEmptiesTheTab)
{
	FVirtualJoystick Stick("Vantor Window Stick", 2, 2);
	for (int32 Index = 0; Index < 3; ++Index) UBindingsFunctions::CreateActionBinding();
	UBindingsFunctions::CreateAxisBinding();
	OpenTab();
	// Three action bindings take rows 0 to 2, so the axis binding with index 0 is row 3. A window
	// that passed the row on as the index would capture for the wrong binding.
	SelectRow(3);
	// Read before the capture, since the check below is that the mapping text changed.
	const FString Before = [] {
		FString Mapping;
		UBindingsFunctions::GetBindingMapping(0, false, Mapping);
		return Mapping;
	}();
	Click(TEXT("Bind"));
	EXPECT_TRUE(IsShown(TEXT("Abort Binding")));
	Stick.MoveAxis(1, -32000);
	// The capture ends in a frame after the move, so frames run until it is done, with 50 as the
	// limit should it never end.
	ASSERT_TRUE(RunFramesUntil([] { return !UBindingsFunctions::IsBusyBinding(); }, 50));
	Run(2);
	EXPECT_TRUE(IsShown(TEXT("Bind")));
	FString Captured;
	UBindingsFunctions::GetBindingMapping(0, false, Captured);
	EXPECT_NE(Captured, Before);
	const TArray<TSharedRef<SWidget>> Cells = SlateTest::FindWidgetsOfType(SlateTest::ListRows(*List())[3], TEXT("STextBlock"));
	// The second cell is the input column; the list must show the new mapping without being
	// reopened.
	EXPECT_EQ(StaticCastSharedRef<STextBlock>(Cells[1])->GetText().ToString(), Captured);

	for (int32 Remaining = 4; Remaining > 0; --Remaining)
	{
		// Row 0 is selected anew before each deletion. The first three rounds remove the action
		// bindings, and the last finds the axis binding at row 0, so both kinds are deleted.
		SelectRow(0);
		Click(TEXT("Delete Mapping"));
	}
	EXPECT_TRUE(FirstColumn().IsEmpty());
	EXPECT_EQ(Window().SelectedRow, -1);
	EXPECT_TRUE(IsShown(TEXT("Please select a Mapping to adjust its details")));
	EXPECT_EQ(Section(TEXT("Mapping Details"))->GetVisibility(), EVisibility::Hidden);
}

TEST_F(FBindingsEditing, TheBinderPopupAsksForAnInputInWhiteText)
{
	const TSharedRef<SJoystickBinderWindow> Popup = SNew(SJoystickBinderWindow);
	FSlateApplication::Get().AddWindow(Popup);
	// The popup has to be painted once before its size and drawn elements can be read.
	Run();
	EXPECT_EQ(Popup->GetClientSizeInScreen(), FVector2D(450.0, 350.0));
	for (const TCHAR* Text : {TEXT("Action/Axis:"), TEXT("<ACTION/AXIS NAME>"), TEXT("Press an Axis or a Button on a Joystick to bind!")})
	{
		const TSharedPtr<SWidget> Block = SlateTest::FindWidgetShowingText(Text);
		ASSERT_TRUE(Block) << TCHAR_TO_UTF8(Text);
		// The checks use the elements painted last, so they cover the colour and font size that
		// reach the screen rather than the widget's settings.
		const TArray<const FSlateDrawElement*> Drawn = SlateTest::LastPaintedElements(*Block);
		ASSERT_FALSE(Drawn.IsEmpty()) << TCHAR_TO_UTF8(Text);
		EXPECT_EQ(Drawn[0]->GetTint(), FLinearColor::White) << TCHAR_TO_UTF8(Text);
		EXPECT_EQ(Drawn[0]->GetFontInfo().Size, 14.0f) << TCHAR_TO_UTF8(Text);
	}
	// The popup is a window of its own and does not close with the tab, so it is destroyed here,
	// and the frame after it lets the request take effect.
	FSlateApplication::Get().RequestDestroyWindow(Popup);
	Run();
}
