// The "Frame Rate Presets" tab over the real core: its rows of the core's presets, created,
// renamed, edited in their limits, equipped and deleted through the Slate application, and rows
// built again when the preset at their position changes elsewhere.
#include "EditorModuleSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Framework/Docking/TabManager.h"
#include "ListInput.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// Tests act through Slate input and read results back twice, from the row's widgets and from
	// the core's functions. OpenTab comes first, because the widget helpers start from Tab.
	// Widgets are looked up again on every call, so a helper still works after the list has built
	// its rows again.
	class FFrameRatePresets : public FEditorModuleSession
	{
	protected:
		// The list builds its rows while Slate ticks, so input or a change in the core needs a
		// frame before rows are read.
		void Run(int32 Frames = 1)
		{
			for (int32 Index = 0; Index < Frames; ++Index) Frame->Run(0.1f);
		}

		void OpenTab()
		{
			// The asserts below leave only this helper on failure, not the test that called it.
			Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorFrameRatePresetsTabId));
			ASSERT_TRUE(Tab);
			// A list view generates widgets only for rows that fit its area. The tall window gives
			// every preset a row, which NumRows and the row indices rely on.
			Tab->GetParentWindow()->Resize(FVector2D(900.0, 1400.0));
			Run(2);
		}

		TSharedRef<STableViewBase> List() { return SlateTest::FindList(Tab.ToSharedRef()).ToSharedRef(); }
		// Index counts generated rows. It equals the core's index only while the list is not
		// scrolled and every preset has its row.
		TSharedRef<SWidget> Row(int32 Index) { return SlateTest::ListRows(*List())[Index]; }
		int32 NumRows() { return List()->GetNumGeneratedChildren(); }
		// Takes the first match in the row and casts it unchecked, so Type and WidgetType must
		// name the same widget. Callers that only click pass SWidget.
		template <typename WidgetType>
		TSharedRef<WidgetType> InRow(int32 Index, const TCHAR* Type) { return StaticCastSharedRef<WidgetType>(SlateTest::FindWidgetsOfType(Row(Index), Type)[0]); }

		// Name, numerator, denominator and value as the row shows them.
		TArray<FString> Shown(int32 Index)
		{
			// The type text says T whatever the number type is, so the casts below rest on both
			// cells holding int32. The numerator is found first, the denominator second.
			const TArray<TSharedRef<SWidget>> Spins = SlateTest::FindWidgetsOfType(Row(Index), TEXT("SSpinBox<T>"));
			// Spin boxes hold text blocks of their own. The value column is the last one, so its
			// text is the last found.
			const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Row(Index), TEXT("STextBlock"));
			return {InRow<SEditableTextBox>(Index, TEXT("SEditableTextBox"))->GetText().ToString(),
				FString::FromInt(StaticCastSharedRef<SSpinBox<int32>>(Spins[0])->GetValue()), FString::FromInt(StaticCastSharedRef<SSpinBox<int32>>(Spins[1])->GetValue()),
				StaticCastSharedRef<STextBlock>(Texts.Last())->GetText().ToString()};
		}

		TSharedRef<SWidget> Button(const TCHAR* ToolTip) { return SlateTest::FindWidgetWithToolTip(Tab.ToSharedRef(), TEXT("SButton"), ToolTip).ToSharedRef(); }
		void Create()
		{
			ASSERT_TRUE(SlateTest::Click(Button(TEXT("Create a new frame rate preset"))));
			Run(2);
		}
		TSharedRef<SWidget> DeleteButton() { return Button(TEXT("Deletes the currently selected preset")); }

		// Enter commits the text. Number cells are typed over without erasing, while the name box
		// is emptied first. With bErase the box must be an SEditableTextBox, since it is cast to
		// one.
		void TypeInto(const TSharedRef<SWidget>& Box, const FString& Text, bool bErase)
		{
			ASSERT_TRUE(SlateTest::Click(Box));
			if (bErase)
			{
				// The length is read once, before the first backspace: the name "30" gets two of
				// them.
				for (int32 Erased = StaticCastSharedRef<SEditableTextBox>(Box)->GetText().ToString().Len(); Erased > 0; --Erased) SlateTest::Type(TEXT("\b"));
			}
			SlateTest::Type(Text);
			SlateTest::PressKey(EKeys::Enter);
			Run();
		}
		// Which is 0 for the numerator and 1 for the denominator.
		TSharedRef<SWidget> Spin(int32 Index, int32 Which) { return SlateTest::FindWidgetsOfType(Row(Index), TEXT("SSpinBox<T>"))[Which]; }

		// Selects the rows with Ctrl-clicks, in that order.
		void SelectRows(std::initializer_list<int32> Rows)
		{
			const FModifierKeysState Ctrl(false, true, false);
			bool bFirst = true;
			for (const int32 Index : Rows)
			{
				// On the row's read-only value, away from its fields.
				SlateTest::FPointerAct Act;
				const FVector2D Size = Row(Index)->GetCachedGeometry().GetLocalSize();
				Act.LocalPoint = FVector2D(Size.X - 4.0, Size.Y * 0.5);
				// The first click carries no modifier and so replaces any earlier selection; the
				// later ones add to it.
				if (!bFirst) Act.Modifiers = Ctrl;
				ASSERT_TRUE(SlateTest::Click(Row(Index), Act));
				bFirst = false;
			}
			Run();
		}

		// Passing an empty identifier makes the core add a preset instead of changing one. The
		// returned identifier is what RowOf looks for.
		static FVantorIdentifier AddPreset(const TCHAR* Name, int32 Numerator, int32 Denominator)
		{
			FFrameRatePreset Preset;
			Preset.Name = Name;
			Preset.Numerator = Numerator;
			Preset.Denominator = Denominator;
			return UVantorFunctions::SetFrameRate(FVantorIdentifier(), Preset);
		}

		// The row of the preset, in the core's order.
		static int32 RowOf(const FVantorIdentifier& Preset)
		{
			// The position holds only until presets are added or deleted, so ask again after
			// either. The -1 for an unknown preset must not reach Row, which would index with it.
			for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
			{
				if (UVantorFunctions::GetFrameRateIDByIndex(Index).Identifier == Preset.Identifier) return Index;
			}
			return -1;
		}

		// Null until OpenTab has run.
		TSharedPtr<SDockTab> Tab;
	};
}

TEST_F(FFrameRatePresets, NewPresetsAreThirtyAndValuesShowWithTheirDigits)
{
	OpenTab();
	for (const TCHAR* Column : {TEXT("Equipped"), TEXT("Name"), TEXT("Numerator"), TEXT("Denominator"), TEXT("Value")})
	{
		EXPECT_TRUE(SlateTest::FindWidgetShowingText(Column)) << TCHAR_TO_UTF8(Column);
	}
	// The core may hold presets already. Their identifiers are kept so that the two new ones are
	// recognised wherever the core places them.
	TSet<uint32> Before;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index) Before.Add(UVantorFunctions::GetFrameRateIDByIndex(Index).Identifier);
	Create();
	Create();
	ASSERT_EQ(UVantorFunctions::GetNumFrameRates(), Before.Num() + 2);
	// One row per preset is what lets RowOf's result be used as a row index below.
	ASSERT_EQ(NumRows(), Before.Num() + 2);
	TArray<FVantorIdentifier> Created;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
	{
		if (!Before.Contains(UVantorFunctions::GetFrameRateIDByIndex(Index).Identifier)) Created.Add(UVantorFunctions::GetFrameRateIDByIndex(Index));
	}
	ASSERT_EQ(Created.Num(), 2);
	for (const FVantorIdentifier& Preset : Created)
	{
		// 30000 / 1000 is a whole number and still shows one decimal, "30.0".
		EXPECT_EQ(Shown(RowOf(Preset)), (TArray<FString>{TEXT("30"), TEXT("30000"), TEXT("1000"), TEXT("30.0")})) << Preset.Identifier;
	}

	const FVantorIdentifier First = Created[0];
	const FVantorIdentifier Second = Created[1];
	TypeInto(Spin(RowOf(First), 0), TEXT("24000"), false);
	TypeInto(Spin(RowOf(First), 1), TEXT("1001"), false);
	// 24000 / 1001 is 23.976023976..., and the nearest float is about 23.9760246. Six decimals of
	// that read 23.976025, not 23.976024.
	EXPECT_EQ(Shown(RowOf(First))[3], TEXT("23.976025"));
	// The number cells stop at their limits.
	TypeInto(Spin(RowOf(Second), 0), TEXT("0"), false);
	TypeInto(Spin(RowOf(Second), 1), TEXT("200000"), false);
	const FFrameRatePreset Limited = UVantorFunctions::GetFrameRate(Second);
	// 0 is raised to 1 and 200000 lowered to 100000. Their quotient must show as 0.00001 and not
	// be rounded away to zero.
	EXPECT_EQ(Limited.Numerator, 1);
	EXPECT_EQ(Limited.Denominator, 100000);
	EXPECT_EQ(Shown(RowOf(Second))[3], TEXT("0.00001"));

	// An empty name is the core's unnamed preset.
	TypeInto(InRow<SWidget>(RowOf(First), TEXT("SEditableTextBox")), TEXT(""), true);
	EXPECT_EQ(UVantorFunctions::GetFrameRate(First).Name, TEXT("Unnamed FrameRate"));
}

TEST_F(FFrameRatePresets, TheEquippedBoxStaysCheckedAndASyncedEquipRefreshesTheOperatorDropdown)
{
	const FVantorIdentifier Other = AddPreset(TEXT("Other"), 25, 1);
	// The operator window first: the presets tab then lies on top of it.
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorMainTabId));
	Run(2);
	OpenTab();
	// Stays the row of the preset equipped at the start, even while Other is equipped, so the
	// click further down can return to it.
	const int32 Equipped = [] {
		for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
		{
			if (UVantorFunctions::GetFrameRateIDByIndex(Index).Identifier == UVantorFunctions::GetEquippedFrameRate().Identifier) return Index;
		}
		return -1;
	}();
	ASSERT_GE(Equipped, 0);
	// The box is checked already. A plain check box would clear itself on this click, but one
	// preset has to stay equipped.
	ASSERT_TRUE(SlateTest::Click(InRow<SWidget>(Equipped, TEXT("SCheckBox"))));
	Run();
	EXPECT_EQ(InRow<SCheckBox>(Equipped, TEXT("SCheckBox"))->GetCheckedState(), ECheckBoxState::Checked);
	EXPECT_EQ(RowOf(UVantorFunctions::GetEquippedFrameRate()), Equipped);
	// Another row's box equips its preset.
	ASSERT_TRUE(SlateTest::Click(InRow<SWidget>(RowOf(Other), TEXT("SCheckBox"))));
	Run();
	EXPECT_EQ(UVantorFunctions::GetEquippedFrameRate().Identifier, Other.Identifier);
	// Equips the first preset again, so that the synced click on Other below has a change to hold
	// back.
	ASSERT_TRUE(SlateTest::Click(InRow<SWidget>(Equipped, TEXT("SCheckBox"))));
	Run();

	// The operator window's dropdown, built before the newest preset existed.
	const TSharedPtr<Quill::Dropdown> FrameRates = FVirtualCameraBehaviour::GetInstance()->OperatorWindow.FrameRateDropdown;
	ASSERT_TRUE(FrameRates);
	const int32 OptionsBefore = FrameRates->GetNumOptions();
	AddPreset(TEXT("Newest"), 48, 1);
	Run();
	FVantorHUDSettings HUD = UVantorFunctions::GetHUDSettings();
	HUD.bSyncWithTakeRecorder = true;
	UVantorFunctions::SetHUDSettings(HUD);
	const FVantorIdentifier Before = UVantorFunctions::GetEquippedFrameRate();
	int32 OtherRow = -1;
	// Looked up again, since adding the newest preset may have moved the rows.
	for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
	{
		if (UVantorFunctions::GetFrameRateIDByIndex(Index).Identifier == Other.Identifier) OtherRow = Index;
	}
	ASSERT_GE(OtherRow, 0);
	Run();
	ASSERT_TRUE(SlateTest::Click(InRow<SWidget>(OtherRow, TEXT("SCheckBox"))));
	Run();
	// While synced with the take recorder the click leaves the equipped preset alone, yet the
	// dropdown has the newest preset afterwards.
	EXPECT_EQ(UVantorFunctions::GetEquippedFrameRate().Identifier, Before.Identifier);

	EXPECT_EQ(FrameRates->GetNumOptions(), OptionsBefore + 1);
	// The same copy is written back with only the flag cleared, which leaves the other HUD
	// settings as they were read.
	HUD.bSyncWithTakeRecorder = false;
	UVantorFunctions::SetHUDSettings(HUD);
}

TEST_F(FFrameRatePresets, DeleteRemovesExactlyTheSelectedUnequippedPresets)
{
	const FVantorIdentifier A = AddPreset(TEXT("A"), 10, 1);
	const FVantorIdentifier B = AddPreset(TEXT("B"), 11, 1);
	const FVantorIdentifier C = AddPreset(TEXT("C"), 12, 1);
	OpenTab();
	const int32 Count = UVantorFunctions::GetNumFrameRates();
	const int32 EquippedRow = RowOf(UVantorFunctions::GetEquippedFrameRate());
	const TArray<int32> RowsOf = {RowOf(A), RowOf(C)};
	ASSERT_GE(EquippedRow, 0);
	EXPECT_FALSE(DeleteButton()->IsEnabled());
	// One equipped preset in the selection is enough to disable the button, even beside a preset
	// that could go.
	SelectRows({RowsOf[1], EquippedRow});
	EXPECT_FALSE(DeleteButton()->IsEnabled());
	// Selected last first: both go, whatever their order.
	SelectRows({RowsOf[1], RowsOf[0]});
	EXPECT_TRUE(DeleteButton()->IsEnabled());
	ASSERT_TRUE(SlateTest::Click(DeleteButton()));
	Run(2);
	EXPECT_EQ(UVantorFunctions::GetNumFrameRates(), Count - 2);
	// The count alone cannot tell which two went. Were A, B and C at rows 1, 2 and 3, removing row
	// 1 would move C to 2, so deleting by stale row numbers could hit the wrong preset.
	bool bBKept = false;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
	{
		const uint32 Id = UVantorFunctions::GetFrameRateIDByIndex(Index).Identifier;
		EXPECT_NE(Id, A.Identifier);
		EXPECT_NE(Id, C.Identifier);
		bBKept = bBKept || Id == B.Identifier;
	}
	EXPECT_TRUE(bBKept);
	EXPECT_EQ(NumRows(), Count - 2);
}

TEST_F(FFrameRatePresets, ARowWhosePresetChangedElsewhereIsBuiltAgainAndAnEditRebuildsNothing)
{
	const FVantorIdentifier Old = AddPreset(TEXT("Old"), 50, 1);
	OpenTab();
	const int32 Last = RowOf(Old);
	ASSERT_GE(Last, 0);
	// A running total that also counts rows built again. If it stays equal after the edit, the
	// same row widgets are still in use.
	const int32 Generated = List()->GetNumRowsGeneratedSoFar();
	TypeInto(Spin(Last, 0), TEXT("60"), false);
	Run();
	EXPECT_EQ(List()->GetNumRowsGeneratedSoFar(), Generated);
	EXPECT_EQ(Shown(Last)[1], TEXT("60"));

	// As many presets as before, another one in place of it: every row shows the core's preset at
	// its position, and writes to it.
	ASSERT_TRUE(UVantorFunctions::DeleteFrameRate(Old));
	const FVantorIdentifier New = AddPreset(TEXT("New"), 24, 1);
	// Checked before any frame runs: the list still has its old rows and the counts agree, so
	// comparing counts alone would not reveal the swap.
	ASSERT_EQ(UVantorFunctions::GetNumFrameRates(), NumRows());
	Run(2);
	for (int32 Index = 0; Index < NumRows(); ++Index)
	{
		const FFrameRatePreset AtPosition = UVantorFunctions::GetFrameRate(UVantorFunctions::GetFrameRateIDByIndex(Index));
		EXPECT_EQ(Shown(Index)[0], AtPosition.Name) << Index;
		EXPECT_EQ(Shown(Index)[1], FString::FromInt(AtPosition.Numerator)) << Index;
	}
	// The number must reach the new preset, not the deleted one that stood in the list before.
	TypeInto(Spin(RowOf(New), 0), TEXT("25"), false);
	EXPECT_EQ(UVantorFunctions::GetFrameRate(New).Numerator, 25);
}
