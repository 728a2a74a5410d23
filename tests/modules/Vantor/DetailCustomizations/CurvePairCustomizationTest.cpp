// The constant-or-curve row of a lens calibration value in a details view, as the editor module
// registers it: the type button and its menu, the source shown, the edited objects written.
#include "DetailsViewSession.h"
#include "ScopedTransaction.h"

#include "AssetPickerInput.h"
#include "CurvePairFixtures.h"
#include "DetailsNameWidgetOverrideCustomization.h"
#include "PropertyPath.h"
#include "Curves/CurveFloat.h"
#include "PropertyHandle.h"
#include "UObject/Package.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SWidgetSwitcher.h"

namespace
{
	// Each test fills the holders first and then calls ShowHolders, because the row takes the
	// stored type when it is built. The helpers look their row up by property path on each call,
	// so they keep working after a rebuild has replaced the widgets.
	class CurvePairCustomization : public FDetailsViewSession
	{
	protected:
		void SetUp() override
		{
			FDetailsViewSession::SetUp();
			// The fixture holds the curve by a plain pointer, which garbage collection does not
			// see; RF_Standalone keeps the object alive in the editor until TearDown clears the
			// flag.
			Curve = NewObject<UCurveFloat>(CreatePackage(TEXT("/Game/Lenses/FocusCurve")), TEXT("FocusCurve"), RF_Public | RF_Standalone);
			for (UCurvePairHolder*& Holder : Holders) Holder = NewObject<UCurvePairHolder>();
			View = PropertyEditor().CreateDetailView(FDetailsViewArgs());
			// Each event becomes "Member:Property", so a write to Center.DefaultValue.X is logged
			// as "Center:X".
			View->OnFinishedChangingProperties().AddLambda([this](const FPropertyChangedEvent& Event) {
				Finished.Add(Event.GetMemberPropertyName().ToString() + TEXT(":") + Event.GetPropertyName().ToString());
			});
		}

		void TearDown() override
		{
			View.Reset();
			Curve->ClearFlags(RF_Public | RF_Standalone);
			FDetailsViewSession::TearDown();
		}

		void ShowHolders(int32 Count)
		{
			TArray<UObject*> Objects;
			for (int32 Index = 0; Index < Count; ++Index) Objects.Add(Holders[Index]);
			// Show comes last: it runs a frame, which lays the rows out, and then discards the
			// transactions recorded so far, so a test's first TakeTransactions sees only what the
			// test did.
			View->SetObjects(Objects);
			Show(View.ToSharedRef());
		}

		UE::StandIn::FDetailRowState Row(const FString& Path) const { return UE::StandIn::FindDetailRow(*View, Path); }
		// The row must exist and hold a combo button: a missing row widget fails in ToSharedRef,
		// and an empty result fails at the index.
		TSharedRef<SComboButton> TypeButton(const FString& Path) { return FindAll<SComboButton>(Row(Path).RowWidget.ToSharedRef(), TEXT("SComboButton"))[0]; }
		FString TypeLabel(const FString& Path) { return FindAll<STextBlock>(TypeButton(Path), TEXT("STextBlock"))[0]->GetText().ToString(); }
		// Slot 0 of the switcher is the constant and slot 1 the curve.
		int32 ShownSource(const FString& Path)
		{
			return FindAll<SWidgetSwitcher>(Row(Path).RowWidget.ToSharedRef(), TEXT("SWidgetSwitcher"))[0]->GetActiveWidgetIndex();
		}

		// Opens the row's type menu; the entries' check boxes, "Constant" then "Curve".
		TArray<TSharedRef<SCheckBox>> OpenTypeMenu(const FString& Path)
		{
			// The click toggles the menu, so it must be closed beforehand; otherwise this click
			// would close it and the result would be empty.
			EXPECT_TRUE(SlateTest::Click(TypeButton(Path)));
			Menu = OpenMenu();
			if (!Menu) return {};
			EXPECT_TRUE(FindText(Menu.ToSharedRef(), TEXT("Pair Type")).IsValid());
			return FindAll<SCheckBox>(Menu.ToSharedRef(), TEXT("SCheckBox"));
		}

		void Choose(const FString& Path, const FString& Entry)
		{
			// The returned check boxes are not needed; what counts is Menu, which OpenTypeMenu
			// leaves set or null. The assertions below end only this helper on failure, and the
			// calling test goes on.
			OpenTypeMenu(Path);
			ASSERT_TRUE(Menu.IsValid());
			const TSharedPtr<SWidget> Label = FindText(Menu.ToSharedRef(), Entry);
			ASSERT_TRUE(Label.IsValid());
			ASSERT_TRUE(SlateTest::Click(Label.ToSharedRef()));
			Frame->Run(0.1f);
		}

		UCurveFloat* Curve = nullptr;
		UCurvePairHolder* Holders[2] = {};
		TSharedPtr<IDetailsView> View;
		// Content of the menu opened last. The pointer keeps it alive after the menu closes, so it
		// does not tell whether a menu is open; SlateTest::OpenMenus does.
		TSharedPtr<SWidget> Menu;
		// Grows by one entry per event and is not cleared, so a comparison covers all events since
		// SetUp.
		TArray<FString> Finished;
	};
}

TEST_F(CurvePairCustomization, ACurveOpensAsCurveAndSwitchingKeepsBothSources)
{
	// All four members get a value, constant and curve alike, so that a switch which dropped the
	// source not in use would show up below.
	Holders[0]->Distance = {ECurvePairType::Curve, 2.5f, Curve, TEXT("/Game/Lenses/HiddenCurvePath")};
	ShowHolders(1);

	EXPECT_EQ(TypeLabel(TEXT("Distance")), TEXT("Curve"));
	EXPECT_EQ(ShownSource(TEXT("Distance")), 1);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("FocusCurve")).IsValid());
	// The raw fields have no rows, and the curve's path shows nowhere.
	EXPECT_FALSE(Row(TEXT("Distance.CurvePath")).bFound);
	EXPECT_FALSE(Row(TEXT("Distance.ChosenType")).bFound);
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("/Game/Lenses/HiddenCurvePath")).IsValid());

	const TArray<TSharedRef<SCheckBox>> Checks = OpenTypeMenu(TEXT("Distance"));
	ASSERT_EQ(Checks.Num(), 2);
	EXPECT_FALSE(Checks[0]->IsChecked());
	EXPECT_TRUE(Checks[1]->IsChecked());
	// A second click on the button closes its menu.
	ASSERT_TRUE(SlateTest::Click(TypeButton(TEXT("Distance"))));
	Frame->Run(0.1f);
	// Choose opens the menu with the same button, so it has to start from a closed one.
	ASSERT_TRUE(SlateTest::OpenMenus().IsEmpty());

	Choose(TEXT("Distance"), TEXT("Constant"));
	EXPECT_EQ(Holders[0]->Distance.ChosenType, ECurvePairType::Default);
	EXPECT_EQ(TypeLabel(TEXT("Distance")), TEXT("Constant"));
	EXPECT_EQ(ShownSource(TEXT("Distance")), 0);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("2.5")).IsValid());
	// Choosing a type opens no transaction and so leaves nothing to undo, yet the
	// finished-changing event is still sent.
	EXPECT_TRUE(UE::StandIn::TakeTransactions().IsEmpty());
	EXPECT_EQ(Finished, TArray<FString>({TEXT("Distance:ChosenType")}));
	EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());

	Choose(TEXT("Distance"), TEXT("Curve"));
	EXPECT_EQ(Holders[0]->Distance.ChosenType, ECurvePairType::Curve);
	// Going to Constant and back wrote ChosenType alone: the curve, the 2.5 and the path are those
	// set at the start.
	EXPECT_EQ(Holders[0]->Distance.CurveValue, Curve);
	EXPECT_EQ(Holders[0]->Distance.DefaultValue, 2.5f);
	EXPECT_EQ(Holders[0]->Distance.CurvePath, TEXT("/Game/Lenses/HiddenCurvePath"));
	EXPECT_EQ(ShownSource(TEXT("Distance")), 1);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("FocusCurve")).IsValid());
}

TEST_F(CurvePairCustomization, ObjectsThatDisagreeOpenAsConstantAndAChoiceWritesBoth)
{
	Holders[0]->Offset.ChosenType = ECurvePairType::Default;
	Holders[1]->Offset.ChosenType = ECurvePairType::Curve;
	ShowHolders(2);

	uint8 Type = 7;
	// The handle has no common value to give for two holders that differ, so the row cannot take
	// its type from a successful read and falls back to Constant, although the second holder
	// stores Curve.
	EXPECT_EQ(Row(TEXT("Offset")).Handle->GetChildHandle(TEXT("ChosenType"))->GetValue(Type), FPropertyAccess::MultipleValues);
	EXPECT_EQ(TypeLabel(TEXT("Offset")), TEXT("Constant"));
	EXPECT_EQ(ShownSource(TEXT("Offset")), 0);

	Choose(TEXT("Offset"), TEXT("Curve"));
	// One choice goes through the shared handle to both holders, so the mixed state ends and the
	// label can show the common type.
	EXPECT_EQ(Holders[0]->Offset.ChosenType, ECurvePairType::Curve);
	EXPECT_EQ(Holders[1]->Offset.ChosenType, ECurvePairType::Curve);
	EXPECT_EQ(TypeLabel(TEXT("Offset")), TEXT("Curve"));
	EXPECT_TRUE(UE::StandIn::TakeTransactions().IsEmpty());
}

TEST_F(CurvePairCustomization, VectorComponentsStandSideBySideInEqualWidths)
{
	ShowHolders(1);
	struct FCase
	{
		const TCHAR* Path;
		int32 Components;
	};
	for (const FCase& Case : {FCase{TEXT("Center"), 2}, FCase{TEXT("Offset"), 3}})
	{
		// Slate names a widget by the text given to SNew. A spin box made inside a template
		// therefore carries the parameter's name, here NumericType, whatever number type it was
		// built for.
		const TArray<TSharedRef<SWidget>> Fields = SlateTest::FindWidgetsOfType(Row(Case.Path).RowWidget.ToSharedRef(), TEXT("SSpinBox<NumericType>"));
		ASSERT_EQ(Fields.Num(), Case.Components) << TCHAR_TO_UTF8(Case.Path);
		const FGeometry& First = Fields[0]->GetCachedGeometry();
		// Equal widths alone would also hold for fields squeezed to nothing, so the first one must
		// have a real width.
		EXPECT_GT(First.GetLocalSize().X, 20.0) << TCHAR_TO_UTF8(Case.Path);
		// Starts at 1 because each field is compared with the first for width and height on
		// screen, and with its left neighbour for order.
		for (int32 Index = 1; Index < Fields.Num(); ++Index)
		{
			const FGeometry& Field = Fields[Index]->GetCachedGeometry();
			EXPECT_NEAR(Field.GetLocalSize().X, First.GetLocalSize().X, 0.5) << TCHAR_TO_UTF8(Case.Path);
			EXPECT_NEAR(Field.GetAbsolutePosition().Y, First.GetAbsolutePosition().Y, 0.5) << TCHAR_TO_UTF8(Case.Path);
			EXPECT_GT(Field.GetAbsolutePosition().X, Fields[Index - 1]->GetCachedGeometry().GetAbsolutePosition().X) << TCHAR_TO_UTF8(Case.Path);
		}
	}
	// The float pair shows one numeric field.
	EXPECT_EQ(SlateTest::FindWidgetsOfType(Row(TEXT("Distance")).RowWidget.ToSharedRef(), TEXT("SSpinBox<NumericType>")).Num(), 1);
}

TEST_F(CurvePairCustomization, AHandleWriteIsOneUndoRecordUnlessNotTransactable)
{
	ShowHolders(1);
	// X is not a direct child of Center: the lookup descends through DefaultValue, as the parent
	// check below confirms.
	const TSharedPtr<IPropertyHandle> X = Row(TEXT("Center")).Handle->GetChildHandle(TEXT("X"));
	ASSERT_TRUE(X.IsValid());
	EXPECT_EQ(X->GetParentHandle()->GetPropertyName(), FName(TEXT("DefaultValue")));

	EXPECT_EQ(X->SetValue(0.25, EPropertyValueSetFlags::NotTransactable), FPropertyAccess::Success);
	EXPECT_EQ(Holders[0]->Center.DefaultValue.X, 0.25);
	// Taken between the two writes, so the single record found later can only come from the
	// second.
	EXPECT_TRUE(UE::StandIn::TakeTransactions().IsEmpty());

	EXPECT_EQ(X->SetValue(0.75), FPropertyAccess::Success);
	EXPECT_EQ(Holders[0]->Center.DefaultValue.X, 0.75);
	const TArray<UE::StandIn::FRecordedTransaction> Transactions = UE::StandIn::TakeTransactions();
	ASSERT_EQ(Transactions.Num(), 1);
	EXPECT_EQ(Transactions[0].ModifiedObjects, TArray<FString>({Holders[0]->GetPathName()}));
	// Both writes end in the finished-changing event with the member property's name.
	EXPECT_EQ(Finished, TArray<FString>({TEXT("Center:X"), TEXT("Center:X")}));
}

TEST_F(CurvePairCustomization, ASetInsideAnOpenTransactionJoinsItUnlessNotTransactableAndDirtiesThePackageEitherWay)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Details/CurvePairHolders"));
	// A named package is needed to watch the dirty flag, since objects made without an outer live
	// in the transient package, which is not marked dirty. The new holder has to replace the old
	// one before ShowHolders hands it to the view.
	Holders[0] = NewObject<UCurvePairHolder>(Package, TEXT("SavedHolder"), RF_Transactional);
	ShowHolders(1);
	const TSharedPtr<IPropertyHandle> X = Row(TEXT("Center")).Handle->GetChildHandle(TEXT("X"));
	ASSERT_TRUE(X.IsValid());
	// Cleared once the view is up, so that only the write below can set it again.
	Package->SetDirtyFlag(false);
	{
		const FScopedTransaction Outer(FText::FromString(TEXT("Move Centre")));
		EXPECT_EQ(X->SetValue(0.25, EPropertyValueSetFlags::NotTransactable | EPropertyValueSetFlags::InteractiveChange), FPropertyAccess::Success);
		EXPECT_TRUE(Package->IsDirty());
	}
	const TArray<UE::StandIn::FRecordedTransaction> Untouched = UE::StandIn::TakeTransactions();
	// The one record is the outer transaction itself. Its object list is empty because the
	// NotTransactable write did not add the holder, though it did dirty the package.
	ASSERT_EQ(Untouched.Num(), 1);
	EXPECT_TRUE(Untouched[0].ModifiedObjects.IsEmpty());
	// Cleared again, or the flag left by the first write would satisfy the check after the second.
	Package->SetDirtyFlag(false);
	{
		const FScopedTransaction Outer(FText::FromString(TEXT("Move Centre")));
		EXPECT_EQ(X->SetValue(0.5, EPropertyValueSetFlags::InteractiveChange), FPropertyAccess::Success);
	}
	EXPECT_TRUE(Package->IsDirty());
	const TArray<UE::StandIn::FRecordedTransaction> Joined = UE::StandIn::TakeTransactions();
	// Still one record: the write opened none of its own but added the holder to the outer one.
	// The records are taken after the scope closes, which is what lets bEnded be true.
	ASSERT_EQ(Joined.Num(), 1);
	EXPECT_EQ(Joined[0].Title, FString(TEXT("Move Centre")));
	EXPECT_EQ(Joined[0].ModifiedObjects, TArray<FString>({Holders[0]->GetPathName()}));
	EXPECT_TRUE(Joined[0].bEnded);
}

TEST_F(CurvePairCustomization, ARefusedChoiceLeavesTheStoredTypeShownAndTheRowUsable)
{
	Holders[0]->Locked.ChosenType = ECurvePairType::Default;
	ShowHolders(1);
	EXPECT_EQ(Row(TEXT("Locked.ChosenType")).bFound, false);

	// Choose asserts that the entry was found and clicked, so the refusal happens at the write:
	// the holder keeps Default and no event follows.
	Choose(TEXT("Locked"), TEXT("Curve"));
	EXPECT_EQ(Holders[0]->Locked.ChosenType, ECurvePairType::Default);
	EXPECT_EQ(TypeLabel(TEXT("Locked")), TEXT("Constant"));
	EXPECT_EQ(ShownSource(TEXT("Locked")), 0);
	EXPECT_TRUE(Finished.IsEmpty());

	const TArray<TSharedRef<SCheckBox>> Checks = OpenTypeMenu(TEXT("Locked"));
	ASSERT_EQ(Checks.Num(), 2);
	// The check marks follow the stored type and not the last click, and the menu still opens
	// after the refusal.
	EXPECT_TRUE(Checks[0]->IsChecked());
	EXPECT_FALSE(Checks[1]->IsChecked());
}

TEST_F(CurvePairCustomization, ATypeChangedElsewhereShowsAtTheNextRebuild)
{
	ShowHolders(1);
	// Written straight into the member, past the property handle, so the view gets no notice. A
	// further frame leaves the old label; only ForceRefresh builds the row anew from the stored
	// type.
	Holders[0]->Distance.ChosenType = ECurvePairType::Curve;
	Frame->Run(0.1f);
	EXPECT_EQ(TypeLabel(TEXT("Distance")), TEXT("Constant"));
	View->ForceRefresh();
	Frame->Run(0.1f);
	EXPECT_EQ(TypeLabel(TEXT("Distance")), TEXT("Curve"));
}

TEST_F(CurvePairCustomization, PickingACurveWritesItAsOneUndoRecord)
{
	Holders[0]->Distance.ChosenType = ECurvePairType::Curve;
	ShowHolders(1);
	const TArray<TSharedRef<SObjectPropertyEntryBox>> Pickers = FindAll<SObjectPropertyEntryBox>(Row(TEXT("Distance")).RowWidget.ToSharedRef(), TEXT("SObjectPropertyEntryBox"));
	ASSERT_EQ(Pickers.Num(), 1);
	EXPECT_TRUE(SlateTest::OfferedAssets(Pickers[0]).Contains(TEXT("/Game/Lenses/FocusCurve.FocusCurve")));
	ASSERT_TRUE(SlateTest::PickAsset(Pickers[0], TEXT("/Game/Lenses/FocusCurve.FocusCurve")));
	Frame->Run(0.1f);
	EXPECT_EQ(Holders[0]->Distance.CurveValue, Curve);
	// Unlike the choice of type, the choice of an asset is undoable.
	EXPECT_EQ(UE::StandIn::TakeTransactions().Num(), 1);
	EXPECT_EQ(Finished, TArray<FString>({TEXT("Distance:CurveValue")}));
}

namespace
{
	// Marks every name and keeps the paths it was asked about.
	class FMarkedNames : public FDetailsNameWidgetOverrideCustomization
	{
	public:
		TSharedRef<SWidget> CustomizeName(TSharedRef<SWidget> InnerNameContent, FPropertyPath& Path) override
		{
			Paths.Add(Path.ToString());
			// The given name widget is put inside the new box and not replaced, so both the mark
			// and the property's own name can be found in the row.
			return SNew(SHorizontalBox) + SHorizontalBox::Slot().AutoWidth()[SNew(STextBlock).Text(FText::FromString(TEXT("*")))]
				+ SHorizontalBox::Slot().AutoWidth()[InnerNameContent];
		}
		TArray<FString> Paths;
	};
}

TEST_F(CurvePairCustomization, ANameOverrideWrapsEveryRowsName)
{
	FDetailsViewArgs Args;
	const TSharedRef<FMarkedNames> Marked = MakeShared<FMarkedNames>();
	Args.DetailsNameWidgetOverrideCustomization = Marked;
	// Replaces the view from SetUp, because the override is passed in the arguments at creation.
	// This view has no listener, so Finished stays empty.
	View = PropertyEditor().CreateDetailView(Args);
	ShowHolders(1);
	// The exact list shows that the override is asked once for each row, top to bottom, and not
	// for the members inside a pair.
	EXPECT_EQ(Marked->Paths, TArray<FString>({TEXT("Distance"), TEXT("Center"), TEXT("Offset"), TEXT("Locked")}));
	EXPECT_TRUE(FindText(Row(TEXT("Offset")).RowWidget.ToSharedRef(), TEXT("*")).IsValid());
	EXPECT_TRUE(FindText(Row(TEXT("Offset")).RowWidget.ToSharedRef(), TEXT("Offset")).IsValid());
}

TEST_F(CurvePairCustomization, TheNameAreaNamesAnObjectOnlyWhenAskedTo)
{
	struct FCase
	{
		FDetailsViewArgs::ENameAreaSettings NameArea;
		bool bNamed;
	};
	// The holder is a plain object and no actor, so ActorsUseNameArea leaves it unnamed just as
	// HideNameArea does.
	for (const FCase& Case : {FCase{FDetailsViewArgs::HideNameArea, false}, FCase{FDetailsViewArgs::ActorsUseNameArea, false}, FCase{FDetailsViewArgs::ObjectsUseNameArea, true}})
	{
		FDetailsViewArgs Args;
		Args.NameAreaSettings = Case.NameArea;
		const TSharedRef<IDetailsView> Named = PropertyEditor().CreateDetailView(Args);
		Named->SetObject(Holders[0]);
		EXPECT_EQ(FindText(Named, Holders[0]->GetName()).IsValid(), Case.bNamed) << int(Case.NameArea);
	}
}
