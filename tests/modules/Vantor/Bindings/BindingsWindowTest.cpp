// The "Joystick Bindings" tab over the real core: its list of action then axis bindings, the
// function reference of the selected action binding edited in its details view and stored in
// that binding alone, the list following the core's bindings and the selection cleared when
// their count changes, and the wrapper object let go with the editor module.
#include "EditorModuleSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Bindings/BindingsFunction.h"
#include "CallByNameFixtures.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "ListInput.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SHeaderRow.h"
#include "Windows/BindingsGUI.h"

#include "Tessaly/API/CtrlApi.h"

#include <cstdlib>
#include <filesystem>

namespace
{
	// The library that every binding made by MakeActionBinding points to; it belongs to the module
	// loaded in SetUp.
	const TCHAR* const BoundLibraryPath = TEXT("/Script/VantorEditorTestFixtures.FunctionMenuTestLibrary");

	// Bindings are mostly made before OpenTab, so the list is filled on opening, and changes made
	// later test how it follows the core. Row numbers count the action bindings first, then the
	// axis bindings.
	class FBindingsWindow : public FEditorModuleSession
	{
	protected:
		void SetUp() override
		{
			FEditorModuleSession::SetUp();
			// Without this module the library path resolves to nothing and its functions could not
			// be offered in the details.
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("VantorEditorTestFixtures")), nullptr);
			while (UBindingsFunctions::GetNumAxisBindings() > 0) Tessaly::API::CTRL_RemoveCameraBinding(0);
			while (UBindingsFunctions::GetNumActionBindings() > 0) Tessaly::API::CTRL_RemoveActionBinding(0);
			Frame->Run(0.1f);
		}
		void TearDown() override
		{
			// Ends a capture that a failed test may have left waiting.
			UBindingsFunctions::AbortBinding();
			FEditorModuleSession::TearDown();
		}

		FBindingsGUI& Window() { return FVirtualCameraBehaviour::GetInstance()->BindingsWindow; }

		void OpenTab()
		{
			Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorJoystickBindingTabId));
			ASSERT_TRUE(Tab);
			Tab->GetParentWindow()->Resize(FVector2D(1100.0, 700.0));
			Frame->Run(0.1f);
			Frame->Run(0.1f);
		}

		TSharedRef<STableViewBase> List() { return SlateTest::FindList(Tab.ToSharedRef()).ToSharedRef(); }

		// The texts of each row's cells, top to bottom.
		TArray<TArray<FString>> RowTexts()
		{
			TArray<TArray<FString>> Rows;
			for (const TSharedRef<SWidget>& Row : SlateTest::ListRows(*List()))
			{
				Rows.AddDefaulted();
				// The reference stays valid because Rows does not grow again until the next row.
				TArray<FString>& Cells = Rows.Last();
				for (const TSharedRef<SWidget>& Text : SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock")))
				{
					Cells.Add(StaticCastSharedRef<STextBlock>(Text)->GetText().ToString());
				}
			}
			return Rows;
		}

		void SelectRow(int32 Row)
		{
			ASSERT_TRUE(SlateTest::Click(SlateTest::ListRows(*List())[Row]));
			Frame->Run(0.1f);
		}

		// The details are a switcher whose slot follows the selection: 0 with no row selected, 1
		// for an action binding, 2 for an axis binding. The last switcher found in the tab is the
		// one read; -1 means there is none.
		int32 DetailsSlot()
		{
			const TArray<TSharedRef<SWidget>> Switchers = SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SWidgetSwitcher"));
			return Switchers.IsEmpty() ? -1 : StaticCastSharedRef<SWidgetSwitcher>(Switchers.Last())->GetActiveWidgetIndex();
		}

		static void MakeActionBinding(const TCHAR* Name, const TCHAR* Function, const TCHAR* Arguments)
		{
			const int32 Index = UBindingsFunctions::CreateActionBinding();
			FActionBindSettings Binding;
			// Starts from the values the core gave the new binding, so just the name and the
			// function differ from them.
			ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(Index, Binding));
			Binding.Binding.Name = Name;
			FFunctionRef Reference;
			Reference.Target = EFunctionRefTarget::BlueprintLibrary;
			Reference.TargetLibrary = TSoftObjectPtr<UObject>(FSoftObjectPath(BoundLibraryPath));
			Reference.Function = Function;
			Reference.FunctionParams = Arguments;
			// Stores the changed name and the reference in one call.
			UBindingsFunctions::SetActionFunction(Index, Binding, Reference);
		}

		static void MakeAxisBindings(int32 Count)
		{
			for (int32 Index = 0; Index < Count; ++Index) UBindingsFunctions::CreateAxisBinding();
		}

		// Set by OpenTab. It is a strong pointer, so a closed tab stays alive until this is reset
		// or assigned again.
		TSharedPtr<SDockTab> Tab;
	};
}

TEST_F(FBindingsWindow, ActionBindingsComeFirstThenAxisBindingsAndTheRowChoosesTheDetails)
{
	// Added through the core because CreateActionBinding would give it a name; with an empty one
	// the list shows "Empty Action Binding".
	Tessaly::ActionBinding Unnamed;
	ASSERT_GE(Tessaly::API::CTRL_AddActionBinding(&Unnamed), 0);
	MakeActionBinding(TEXT("Second Action"), TEXT("beta"), TEXT(""));
	MakeAxisBindings(3);
	OpenTab();

	const TSharedPtr<SHeaderRow> Header = List()->GetHeaderRow();
	ASSERT_TRUE(Header);
	const TArray<FString> Columns = {TEXT("Name"), TEXT("Input Binding"), TEXT("Action/Axis")};
	for (const FString& Column : Columns) EXPECT_TRUE(SlateTest::FindWidgetShowingText(Column)) << TCHAR_TO_UTF8(*Column);

	const TArray<TArray<FString>> Rows = RowTexts();
	ASSERT_EQ(Rows.Num(), 5);
	EXPECT_EQ(Rows[0], (TArray<FString>{TEXT("Empty Action Binding"), TEXT("(P) Button #0"), TEXT("Unbound")}));
	EXPECT_EQ(Rows[1][0], TEXT("Second Action"));
	for (int32 Row = 2; Row < 5; ++Row)
	{
		FString Name;
		// Two action bindings come first, so row 2 is axis binding 0 and row 4 is axis binding 2.
		UBindingsFunctions::GetBindingName(Row - 2, false, Name);
		EXPECT_EQ(Rows[Row][0], Name) << Row;
	}

	EXPECT_EQ(DetailsSlot(), 0);
	SelectRow(3);
	EXPECT_EQ(Window().SelectedRow, 3);
	EXPECT_EQ(DetailsSlot(), 2);
	SelectRow(1);
	EXPECT_EQ(DetailsSlot(), 1);
	// The details view edits this wrapper object, so selecting a row must load that binding's
	// reference into it.
	EXPECT_EQ(Window().FunctionRefWrapper->Function.Function, TEXT("beta"));
}

TEST_F(FBindingsWindow, WithoutActionBindingsTheFirstRowIsTheFirstAxisBinding)
{
	MakeAxisBindings(2);
	OpenTab();
	FString First;
	UBindingsFunctions::GetBindingName(0, false, First);
	ASSERT_EQ(RowTexts().Num(), 2);
	EXPECT_EQ(RowTexts()[0][0], First);
	SelectRow(0);
	// Slot 2 and not 1: with no action bindings there is no offset, and row 0 must be treated as
	// an axis binding.
	EXPECT_EQ(DetailsSlot(), 2);
}

TEST_F(FBindingsWindow, AFunctionChosenInTheDetailsIsStoredInTheSelectedBindingAlone)
{
	MakeActionBinding(TEXT("First"), TEXT("beta"), TEXT(""));
	// Has a different function and an argument text, so a write that reached the wrong binding
	// could not go unnoticed.
	MakeActionBinding(TEXT("Second"), TEXT("gamma"), TEXT("kept"));
	OpenTab();
	SelectRow(0);
	const TSharedRef<SWidget> Combo = SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SComboBox<TSharedPtr<FString>>"))[0];
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("beta")));
	ASSERT_TRUE(SlateTest::OpenCombo(StaticCastSharedRef<SComboButton>(Combo)));
	// The popup's rows are made during these frames, and the pick below needs them.
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	// "", Alpha, beta, gamma.
	ASSERT_TRUE(SlateTest::PickComboRow(StaticCastSharedRef<SComboButton>(Combo), 1, SlateTest::EComboPick::Click));
	Frame->Run(0.1f);

	FActionBindSettings First;
	FActionBindSettings Second;
	ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(0, First));
	ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(1, Second));
	EXPECT_EQ(First.Function.Function, TEXT("Alpha"));
	// Storing the new function must leave the rest of the binding alone.
	EXPECT_EQ(First.Binding.Name, TEXT("First"));
	EXPECT_EQ(Second.Function.Function, TEXT("gamma"));
	EXPECT_EQ(Second.Function.FunctionParams, TEXT("kept"));
	EXPECT_EQ(Window().SelectedRow, 0);
	// The core hands its settings over to be written in its next frame.
	Frame->Run(0.1f);
	TessalyTest::AwaitCoreSettingsFiles();
	const std::string Written = ReadTextFile(UTF8_TO_TCHAR((std::filesystem::path(std::getenv("APPDATA")) / "Corvel" / "Vantor" / "GlobalSettings.cfg").c_str()));
	// The quotes are part of the search, so the whole stored string has to match and not a part of
	// a longer one.
	EXPECT_NE(Written.find("\"Alpha\""), std::string::npos) << Written;
	EXPECT_NE(Written.find("\"gamma\""), std::string::npos) << Written;
	EXPECT_NE(Written.find("\"kept\""), std::string::npos) << Written;
}

TEST_F(FBindingsWindow, ClosingTheTabKeepsAChangeMadeElsewhereAndWritesOnlyWhatWasTyped)
{
	// One pass of the loop: what is typed over the first argument, whether Enter follows, and the
	// argument text expected after the tab has closed.
	struct FCase
	{
		const TCHAR* Typed;
		bool bEnter;
		const TCHAR* Stored;
	};
	// After Enter the argument field keeps the focus, as the engine's details fields do, and
	// commits again as the tab closes; without Enter the close is its commit.
	for (const FCase& Case : {FCase{TEXT("5"), true, TEXT("7|9.5")}, FCase{TEXT("6"), false, TEXT("6|9.5")}})
	{
		SCOPED_TRACE(Case.bEnter ? "committed with Enter" : "typed only");
		while (UBindingsFunctions::GetNumActionBindings() > 0) Tessaly::API::CTRL_RemoveActionBinding(0);
		// Both passes begin with "3|2.5". With Enter it becomes "5|2.5", the change elsewhere
		// makes it "7|9.5", and closing leaves that alone, since nothing new was typed. Without
		// Enter the 6 is still pending, so closing puts it into "7|9.5" and gives "6|9.5".
		MakeActionBinding(TEXT("Cue"), TEXT("Alpha"), TEXT("3|2.5"));
		OpenTab();
		SelectRow(0);
		Frame->Run(0.1f);
		const TArray<TSharedRef<SWidget>> Arguments = SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SSpinBox<NumericType>"));
		ASSERT_EQ(Arguments.Num(), 2);
		ASSERT_TRUE(SlateTest::Click(Arguments[0]));
		SlateTest::Type(Case.Typed);
		if (Case.bEnter) SlateTest::PressKey(EKeys::Enter);
		Frame->Run(0.1f);
		FActionBindSettings Binding;
		ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(0, Binding));
		// With Enter the 5 is stored at once; without it the binding still has its old 3.
		EXPECT_TRUE(Binding.Function.FunctionParams.StartsWith(Case.bEnter ? TEXT("5|") : TEXT("3|"))) << TCHAR_TO_UTF8(*Binding.Function.FunctionParams);
		// The commit on closing comes from the field losing the focus, so the case is tested only
		// if the field has it now.
		ASSERT_TRUE(FSlateApplication::Get().GetKeyboardFocusedWidget()) << "the field still holds the focus";

		// Elsewhere, as a Blueprint or a configuration load changes it.
		Binding.Binding.DeadZone = 0.4f;
		FFunctionRef Elsewhere = Binding.Function;
		// Both arguments differ from the earlier text, so the result shows which value came from
		// where.
		Elsewhere.FunctionParams = TEXT("7|9.5");
		UBindingsFunctions::SetActionFunction(0, Binding, Elsewhere);

		ASSERT_TRUE(Tab->RequestCloseTab());
		Frame->Run(0.1f);
		Frame->Run(0.1f);
		ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(0, Binding));
		EXPECT_EQ(Binding.Function.FunctionParams, FString(Case.Stored));
		// The dead zone was changed behind the tab's back as well, and a stale copy of the binding
		// written on closing would undo it.
		EXPECT_FLOAT_EQ(Binding.Binding.DeadZone, 0.4f);
		EXPECT_EQ(Binding.Binding.Name, TEXT("Cue"));
		EXPECT_EQ(Binding.Function.Function, TEXT("Alpha"));
		// Lets go of the closed tab before the next pass opens one.
		Tab.Reset();
	}
}

TEST_F(FBindingsWindow, BindingsAddedOrRemovedElsewhereAreListedWithinAFrameAndClearTheSelection)
{
	MakeActionBinding(TEXT("First"), TEXT("beta"), TEXT(""));
	MakeAxisBindings(1);
	OpenTab();
	// Row 1 is the axis binding, as there is one action binding before it.
	SelectRow(1);
	ASSERT_EQ(Window().SelectedRow, 1);

	// Another action binding moves the axis binding to row 2: row 1 would now be the new one.
	MakeActionBinding(TEXT("Added"), TEXT("gamma"), TEXT(""));
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	EXPECT_EQ(RowTexts().Num(), 3);
	// Differs from a binding created with the tab's own buttons, which keeps the selection: here
	// just the changed count is noticed, so the selection is dropped.
	EXPECT_EQ(Window().SelectedRow, -1);
	EXPECT_EQ(DetailsSlot(), 0);
	// The highlight in the list must go along with the window's index, or a row would look
	// selected while edits had no target.
	for (int32 Row = 0; Row < List()->GetNumGeneratedChildren(); ++Row) EXPECT_FALSE(List()->GetGeneratedRow(Row)->IsItemSelected()) << Row;

	// A rename from elsewhere shows at the next refresh only.
	SelectRow(0);
	FActionBindSettings Renamed;
	ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(1, Renamed));
	Renamed.Binding.Name = TEXT("Renamed");
	ASSERT_TRUE(UBindingsFunctions::SetActionBindingAtIndex(1, Renamed));
	Frame->Run(0.1f);
	// The window watches the number of bindings, and a rename does not change that, so its copy
	// still has the old name.
	EXPECT_EQ(RowTexts()[1][0], TEXT("Added"));
	EXPECT_EQ(Window().SelectedRow, 0);
	Window().RefreshBindings();
	Frame->Run(0.1f);
	EXPECT_EQ(RowTexts()[1][0], TEXT("Renamed"));

	// With the tab closed the copies follow the core all the same.
	Tab->RequestCloseTab();
	Frame->Run(0.1f);
	// Removes "First", so "Renamed" moves down to index 0.
	Tessaly::API::CTRL_RemoveActionBinding(0);
	Frame->Run(0.1f);
	EXPECT_EQ(Window().ActionBindings.Num(), 1);
	EXPECT_EQ(Window().ActionBindings[0]->Binding.Name, TEXT("Renamed"));
}

TEST_F(FBindingsWindow, ReopeningClearsTheSelectionAndASelectionChangeAbortsACapture)
{
	MakeActionBinding(TEXT("First"), TEXT("beta"), TEXT(""));
	MakeAxisBindings(1);
	OpenTab();
	SelectRow(1);
	// Axis binding 0 is the selected row 1, so the capture belongs to the selection that the next
	// click leaves.
	UBindingsFunctions::BindIndexToMapping(0, false);
	ASSERT_TRUE(UBindingsFunctions::IsBusyBinding());
	SelectRow(0);
	// Otherwise the next input would be bound to a binding that is no longer the selected one.
	EXPECT_FALSE(UBindingsFunctions::IsBusyBinding());

	Tab->RequestCloseTab();
	Frame->Run(0.1f);
	OpenTab();
	EXPECT_EQ(Window().SelectedRow, -1);
	EXPECT_EQ(DetailsSlot(), 0);
}

TEST_F(FBindingsWindow, TheWrapperLeavesTheRootSetWithTheEditorModule)
{
	OpenTab();
	// A weak pointer does not keep the object alive, so it can show whether the object was
	// collected.
	const TWeakObjectPtr<UFunctionRefWrapper> Wrapper = Window().FunctionRefWrapper;
	ASSERT_TRUE(Wrapper.IsValid());
	// Being in the root set is what protects the wrapper from garbage collection while the module
	// is loaded.
	EXPECT_TRUE(Wrapper->IsRooted());
	// The tab closes before the unload, so its widgets are not left behind by the module that made
	// them.
	Tab->RequestCloseTab();
	Frame->Run(0.1f);
	FModuleManager::Get().UnloadModule(TEXT("Vantor"));
	// Leaving the root set does not destroy the object by itself; the collection does. With
	// RF_NoFlags no object is kept for its flags alone.
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(Wrapper.IsValid());
	// Loaded again for the teardown and the tests that follow, which expect the module to be
	// there.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Vantor")), nullptr);
}
