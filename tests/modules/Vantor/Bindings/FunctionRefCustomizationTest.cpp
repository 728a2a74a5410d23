// A function reference in a details panel: the target rows of its kind, the drop-down of the
// target's Blueprint-callable functions, the parameter editor of the chosen function writing the
// argument text, and a reference whose target or function is missing keeping its text.
#include "DetailCustomizations/DetailsViewSession.h"

#include "CallByNameFixtures.h"
#include "IDetailsView.h"
#include "Widgets/Input/SSpinBox.h"
#include "ListInput.h"
#include "Slate/SDropDownWidget.h"
#include "Windows/BindingsGUI.h"

namespace
{
	// Drives a details view over a function reference with simulated Slate input, then compares
	// the rows, the menu and the stored reference. Each test fills Wrapper->Function before
	// ShowWrapper builds the view from it, and finds the widgets by their type names. Frame->Run
	// lets the panel take up a change before it is looked at. Choosing a function or typing an
	// argument goes through the widgets, so the stored name and argument text show what the panel
	// itself wrote.
	const TCHAR* const MenuLibraryPath = TEXT("/Script/VantorEditorTestFixtures.FunctionMenuTestLibrary");

	class FFunctionRefDetails : public FDetailsViewSession
	{
	protected:
		void SetUp() override
		{
			FDetailsViewSession::SetUp();
			// MenuLibraryPath names a class of this module's script package, so the module has to
			// be loaded before a test resolves that path.
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("VantorEditorTestFixtures")), nullptr);
			Wrapper = NewObject<UFunctionRefWrapper>(GetTransientPackage(), UFunctionRefWrapper::StaticClass(), NAME_None, RF_Transient);
			// The fixture holds the object by a raw pointer the garbage collector does not see, so
			// the object is rooted until TearDown.
			Wrapper->AddToRoot();
		}
		void TearDown() override
		{
			Wrapper->RemoveFromRoot();
			FDetailsViewSession::TearDown();
		}

		void ShowWrapper()
		{
			View = PropertyEditor().CreateDetailView(FDetailsViewArgs());
			View->SetObject(Wrapper);
			// Bound after SetObject, so the count covers what is broadcast from here on. The
			// handler captures the fixture, which therefore has to outlive the view's broadcasts.
			View->OnFinishedChangingProperties().AddLambda([this](const FPropertyChangedEvent&) { ++FinishedChanges; });
			Show(View.ToSharedRef());
		}

		UE::StandIn::FDetailRowState Row(const FString& Path) const { return UE::StandIn::FindDetailRow(*View, Path); }
		bool IsRowShown(const FString& Path) const
		{
			// A row can be missing altogether or be there but hidden, and both count as not shown.
			// Where the difference matters, a test reads bFound from Row itself.
			const UE::StandIn::FDetailRowState State = Row(Path);
			return State.bFound && State.Visibility == EVisibility::Visible;
		}

		// Looked up anew on each call, so no widget is kept across a rebuild of the panel. The
		// first match is taken without a check, so the view must already be shown.
		TSharedRef<SDropDownWidget> FunctionDropDown() { return FindAll<SDropDownWidget>(View.ToSharedRef(), TEXT("SDropDownWidget"))[0]; }
		TSharedRef<SComboButton> FunctionCombo() { return FindAll<SComboButton>(FunctionDropDown(), TEXT("SComboBox<TSharedPtr<FString>>"))[0]; }

		TArray<FString> OpenFunctionMenu()
		{
			TArray<FString> Texts;
			EXPECT_TRUE(SlateTest::OpenCombo(FunctionCombo()));
			// A list view makes its row widgets while it ticks, so frames have to run between
			// opening the menu and reading its rows.
			Frame->Run(0.1f);
			Frame->Run(0.1f);
			const TSharedPtr<STableViewBase> List = SlateTest::ComboList(*FunctionCombo());
			// Without a list the result is empty, and the caller's comparison fails instead of a
			// null pointer being followed.
			for (const TSharedRef<SWidget>& Entry : List ? SlateTest::ListRows(*List) : TArray<TSharedRef<SWidget>>())
			{
				Texts.Add(FindAll<STextBlock>(Entry, TEXT("STextBlock"))[0]->GetText().ToString());
			}
			return Texts;
		}

		void ChooseFunction(const FString& Name)
		{
			// The position found is the row to pick, with the empty entry counted: of "", Alpha,
			// beta, gamma, Alpha is row 1. The menu stays open for the pick below.
			const int32 Index = OpenFunctionMenu().Find(Name);
			// A failed ASSERT returns from this helper only; the calling test goes on.
			ASSERT_NE(Index, INDEX_NONE) << TCHAR_TO_UTF8(*Name);
			ASSERT_TRUE(SlateTest::PickComboRow(FunctionCombo(), Index, SlateTest::EComboPick::Click));
			Frame->Run(0.1f);
		}

		// The spin boxes of the parameter editor, in parameter order.
		TArray<TSharedRef<SWidget>> ParameterFields() { return FindAll(View.ToSharedRef(), TEXT("SSpinBox<NumericType>")); }

		void UseLibrary()
		{
			Wrapper->Function.Target = EFunctionRefTarget::BlueprintLibrary;
			Wrapper->Function.TargetLibrary = TSoftObjectPtr<UObject>(FSoftObjectPath(MenuLibraryPath));
		}

		UFunctionRefWrapper* Wrapper = nullptr;
		TSharedPtr<IDetailsView> View;
		int32 FinishedChanges = 0;
	};
}

TEST_F(FFunctionRefDetails, TheTargetKindShowsItsOwnRowAndThereIsNoArgumentRow)
{
	UseLibrary();
	// Both targets are filled though only one kind is chosen, so that the switch of kind below can
	// show that the hidden one keeps its path.
	Wrapper->Function.TargetActor = TSoftObjectPtr<AActor>(FSoftObjectPath(TEXT("/Game/Maps/Stage.Stage:PersistentLevel.Somewhere")));
	ShowWrapper();
	EXPECT_TRUE(IsRowShown(TEXT("Function.Target")));
	EXPECT_TRUE(IsRowShown(TEXT("Function.TargetLibrary")));
	EXPECT_FALSE(IsRowShown(TEXT("Function.TargetActor")));
	// Tests bFound rather than visibility: the argument text must have no row at all, not a hidden
	// one.
	EXPECT_FALSE(Row(TEXT("Function.FunctionParams")).bFound);
	EXPECT_TRUE(FindText(View.ToSharedRef(), TEXT("Function")));

	// Changed on the object and not through the panel, so the rows have to follow the stored value
	// by themselves within a frame.
	Wrapper->Function.Target = EFunctionRefTarget::Actor;
	Frame->Run(0.1f);
	EXPECT_FALSE(IsRowShown(TEXT("Function.TargetLibrary")));
	EXPECT_TRUE(IsRowShown(TEXT("Function.TargetActor")));
	EXPECT_EQ(Wrapper->Function.TargetLibrary.ToSoftObjectPath().ToString(), MenuLibraryPath);
	EXPECT_EQ(Wrapper->Function.TargetActor.ToSoftObjectPath().ToString(), TEXT("/Game/Maps/Stage.Stage:PersistentLevel.Somewhere"));
	// An actor that is not loaded resolves to nothing: nothing to offer.
	EXPECT_FALSE(FunctionDropDown()->IsEnabled());
}

TEST_F(FFunctionRefDetails, TheDropDownOffersTheCallableFunctionsSortedIgnoringCase)
{
	UseLibrary();
	ShowWrapper();
	EXPECT_TRUE(FunctionDropDown()->IsEnabled());
	EXPECT_EQ(OpenFunctionMenu(), (TArray<FString>{TEXT(""), TEXT("Alpha"), TEXT("beta"), TEXT("gamma")}));
}

TEST_F(FFunctionRefDetails, AChosenFunctionsParametersShowTheirDefaultsAndAnEditWritesEveryArgument)
{
	UseLibrary();
	ShowWrapper();
	ChooseFunction(TEXT("Alpha"));
	EXPECT_EQ(Wrapper->Function.Function, TEXT("Alpha"));
	// Choosing a function stores its name only. The editor below shows the declared defaults 3 and
	// 2.5 while the argument text is still empty.
	EXPECT_EQ(Wrapper->Function.FunctionParams, TEXT(""));
	TArray<TSharedRef<SWidget>> Fields = ParameterFields();
	ASSERT_EQ(Fields.Num(), 2);
	// The static casts are unchecked: Alpha's first parameter must be the integer and its second
	// the float.
	EXPECT_EQ(StaticCastSharedRef<SSpinBox<int32>>(Fields[0])->GetValue(), 3);
	EXPECT_FLOAT_EQ(StaticCastSharedRef<SSpinBox<float>>(Fields[1])->GetValue(), 2.5f);

	ASSERT_TRUE(SlateTest::Click(Fields[0]));
	SlateTest::Type(TEXT("5"));
	SlateTest::PressKey(EKeys::Enter);
	Frame->Run(0.1f);
	// Only the first argument was edited, yet the second is written too. Comparing the start
	// leaves room for more digits, as in 5|2.500000.
	EXPECT_TRUE(Wrapper->Function.FunctionParams.StartsWith(TEXT("5|2.5"))) << TCHAR_TO_UTF8(*Wrapper->Function.FunctionParams);

	// The empty entry clears the function, its arguments and the editor.
	ChooseFunction(TEXT(""));
	EXPECT_EQ(Wrapper->Function.Function, TEXT(""));
	EXPECT_EQ(Wrapper->Function.FunctionParams, TEXT(""));
	EXPECT_TRUE(ParameterFields().IsEmpty());
}

TEST_F(FFunctionRefDetails, BuildingTheRowsKeepsTheArgumentsOfAMissingTargetOrFunction)
{
	struct FCase
	{
		const char* What;
		EFunctionRefTarget Target;
		const TCHAR* Path;
		const TCHAR* Function;
	};
	// The first case has no object to ask for functions; the second has its library but finds no
	// such name in it.
	const FCase Cases[] = {
		{"an actor of a level that is not loaded", EFunctionRefTarget::Actor, TEXT("/Game/Maps/Elsewhere.Elsewhere:PersistentLevel.Crane"), TEXT("Ping")},
		{"a library without that function", EFunctionRefTarget::BlueprintLibrary, MenuLibraryPath, TEXT("Vanished")},
	};
	for (const FCase& Case : Cases)
	{
		// Starts from a fresh reference, so the target of the case before does not linger beside
		// this one's.
		Wrapper->Function = FFunctionRef();
		Wrapper->Function.Target = Case.Target;
		if (Case.Target == EFunctionRefTarget::Actor) Wrapper->Function.TargetActor = TSoftObjectPtr<AActor>(FSoftObjectPath(Case.Path));
		else Wrapper->Function.TargetLibrary = TSoftObjectPtr<UObject>(FSoftObjectPath(Case.Path));
		Wrapper->Function.Function = Case.Function;
		Wrapper->Function.FunctionParams = TEXT("35.0|7");
		FinishedChanges = 0;
		ShowWrapper();
		Frame->Run(0.1f);
		EXPECT_EQ(Wrapper->Function.FunctionParams, TEXT("35.0|7")) << Case.What;
		// Writing back the same text would pass the comparison above, so the count of finished
		// changes must be zero as well.
		EXPECT_EQ(FinishedChanges, 0) << Case.What;
		EXPECT_TRUE(ParameterFields().IsEmpty()) << Case.What;
		// The window is destroyed as the application ticks, hence the frame run before the next
		// case shows its own.
		FSlateApplication::Get().RequestDestroyWindow(Window.ToSharedRef());
		Window.Reset();
		Frame->Run(0.1f);
	}
}
