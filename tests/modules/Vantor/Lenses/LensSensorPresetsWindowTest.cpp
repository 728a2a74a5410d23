// The lens and sensor presets tabs over the real core, opened through tab spawners of the test's
// own as an owner would register them: lenses and formats created with their defaults, a prime
// lens kept prime, formats equipped only on the built-in camera, deletions of exactly the selected
// entries, and rows built again when the entry at their position changes elsewhere.
#include "EditorModuleSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Framework/Docking/TabManager.h"
#include "ListInput.h"
#include "UserInput.h"
#include "VantorFunctions.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/SWindow.h"
#include "Widgets/Views/SHeaderRow.h"
#include "Windows/LensSensorPackageWindow.h"

namespace
{
	// The spawner registration, OpenTab and the unregistration have to use the same id, since the
	// tab manager finds a spawner by its id alone.
	const FName TestLensTabId(TEXT("TestLensPresets"));
	const FName TestSensorTabId(TEXT("TestSensorPresets"));

	// Keeps one window object and the one tab opened on it. Tests act through the widgets and
	// check the result against UVantorFunctions. A row number is a position in the list, and the
	// tests also use it as the core's index, so they hold only while the tab lists entries in the
	// core's order.
	class FLensSensorPresets : public FEditorModuleSession
	{
	protected:
		void SetUp() override
		{
			FEditorModuleSession::SetUp();
			// The editor behaviour makes the profile assets the runtime asks for.
			FVirtualCameraBehaviour::GetInstance();
			// CreateRaw stores a bare pointer to Presets and does not keep it alive, so both
			// spawners must be unregistered before the fixture is destroyed.
			FGlobalTabmanager::Get()->RegisterNomadTabSpawner(TestLensTabId, FOnSpawnTab::CreateRaw(&Presets, &FLensSensorPackageWindow::SpawnLensTab));
			FGlobalTabmanager::Get()->RegisterNomadTabSpawner(TestSensorTabId, FOnSpawnTab::CreateRaw(&Presets, &FLensSensorPackageWindow::SpawnSensorTab));
		}
		void TearDown() override
		{
			// Tab is null when a test ended before OpenTab succeeded. The frame run after the
			// request lets the tab close while its spawner and the session still exist.
			if (Tab) Tab->RequestCloseTab();
			Run();
			FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(TestLensTabId);
			FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(TestSensorTabId);
			FEditorModuleSession::TearDown();
		}

		void Run(int32 Frames = 1)
		{
			for (int32 Index = 0; Index < Frames; ++Index) Frame->Run(0.1f);
		}
		// ASSERT macros return without a value, so helpers that use them must be void. A failure
		// leaves only the helper, not the test that called it.
		void OpenTab(const FName& TabId)
		{
			Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TabId));
			ASSERT_TRUE(Tab);
			// A Slate list makes widgets only for the rows in view, so the window is made tall
			// enough for the rows that tests reach by index. The frames after it lay the tab out
			// at the new size.
			Tab->GetParentWindow()->Resize(FVector2D(1000.0, 1400.0));
			Run(2);
		}

		// List and Row search again at every call, so a row rebuilt by the tab is read as it now
		// stands and not through an old widget.
		TSharedRef<STableViewBase> List() { return SlateTest::FindList(Tab.ToSharedRef()).ToSharedRef(); }
		TSharedRef<SWidget> Row(int32 Index) { return SlateTest::ListRows(*List())[Index]; }
		FString NameIn(int32 Index) { return StaticCastSharedRef<SEditableTextBox>(SlateTest::FindWidgetsOfType(Row(Index), TEXT("SEditableTextBox"))[0])->GetText().ToString(); }
		// Gives the cells from left to right: minimum and maximum focal length, then minimum and
		// maximum F-stop for a lens; width, then height for a format. The type name searched for
		// does not tell the value type, so the cast holds only while the cells are float spin
		// boxes.
		TArray<float> NumbersIn(int32 Index)
		{
			TArray<float> Numbers;
			for (const TSharedRef<SWidget>& Spin : SlateTest::FindWidgetsOfType(Row(Index), TEXT("SSpinBox<T>"))) Numbers.Add(StaticCastSharedRef<SSpinBox<float>>(Spin)->GetValue());
			return Numbers;
		}
		TSharedRef<SWidget> CheckBoxIn(int32 Index) { return SlateTest::FindWidgetsOfType(Row(Index), TEXT("SCheckBox"))[0]; }
		// ToSharedRef requires a valid pointer, so a tooltip that matches no button stops the run
		// here instead of giving a failed expectation.
		TSharedRef<SWidget> Button(const TCHAR* ToolTip) { return SlateTest::FindWidgetWithToolTip(Tab.ToSharedRef(), TEXT("SButton"), ToolTip).ToSharedRef(); }
		void ClickButton(const TCHAR* ToolTip)
		{
			ASSERT_TRUE(SlateTest::Click(Button(ToolTip)));
			Run(2);
		}
		// Which counts from 0 in the order of NumbersIn. The click gives the box the keyboard
		// focus, and Enter commits the typed text.
		void TypeIntoNumber(int32 Index, int32 Which, const FString& Text)
		{
			const TSharedRef<SWidget> Box = SlateTest::FindWidgetsOfType(Row(Index), TEXT("SSpinBox<T>"))[Which];
			ASSERT_TRUE(SlateTest::Click(Box));
			SlateTest::Type(Text);
			SlateTest::PressKey(EKeys::Enter);
			Run();
		}
		// Ctrl-clicks on the rows' "Equipped" cells beside their boxes, away from the fields.
		void SelectRows(std::initializer_list<int32> Rows)
		{
			// Without a header row the whole row counts as one column. The click point assumes
			// columns of equal width: a lens row 600 wide with 6 columns is clicked at 600 / 6 - 4
			// = 96, just inside the right edge of the first cell.
			const int32 NumColumns = List()->GetHeaderRow() ? List()->GetHeaderRow()->GetColumns().Num() : 1;
			bool bFirst = true;
			for (const int32 Index : Rows)
			{
				SlateTest::FPointerAct Act;
				const FVector2D Size = Row(Index)->GetCachedGeometry().GetLocalSize();
				Act.LocalPoint = FVector2D(Size.X / NumColumns - 4.0, Size.Y * 0.5);
				// The first click has no modifier and so replaces the earlier selection; the later
				// ones add to it. A row given twice would be toggled off again.
				if (!bFirst) Act.Modifiers = FModifierKeysState(false, true, false);
				ASSERT_TRUE(SlateTest::Click(Row(Index), Act));
				bFirst = false;
			}
			Run();
		}

		// Gives -1 for a lens the core does not list, which callers must rule out before using the
		// result as a row.
		static int32 LensRowOf(const FVantorAssetIdentifier& Lens)
		{
			for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index)
			{
				if (UVantorFunctions::EqualEqual_VantorAssetIdentifierType(UVantorFunctions::GetLensIDByIndex(Index), Lens)) return Index;
			}
			return -1;
		}
		// Copies the ids by value, so a list taken before a change can still be compared with one
		// taken after it.
		static TArray<uint32> FormatsOf(const FVantorAssetIdentifier& Camera)
		{
			TArray<uint32> Ids;
			for (int32 Index = 0; Index < UVantorFunctions::GetNumFormatsOfCamera(Camera); ++Index) Ids.Add(UVantorFunctions::GetFormatIDByIndexOfCamera(Camera, Index).Identifier);
			return Ids;
		}
		// The built-in camera is known by its number 1 alone; the asset path keeps its default.
		static FVantorAssetIdentifier BuiltInCamera()
		{
			FVantorAssetIdentifier Camera;
			Camera.Identifier.Identifier = 1;
			return Camera;
		}

		// Declared before Tab, so it is destroyed after the fixture has let go of the tab whose
		// content it made.
		FLensSensorPackageWindow Presets;
		TSharedPtr<SDockTab> Tab;
	};
}

TEST_F(FLensSensorPresets, ANewLensHasTheDefaultsAndAPrimeLensStaysPrime)
{
	OpenTab(TestLensTabId);
	for (const TCHAR* Column : {TEXT("Equipped"), TEXT("Name"), TEXT("Min Focal Length (mm)"), TEXT("Max Focal Length (mm)"), TEXT("Min F-Stop"), TEXT("Max F-Stop")})
	{
		EXPECT_TRUE(SlateTest::FindWidgetShowingText(Column)) << TCHAR_TO_UTF8(Column);
	}
	// The new lens is found as the one id that was not there before, so the test does not depend
	// on where the core inserts it.
	TArray<FVantorAssetIdentifier> Before;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index) Before.Add(UVantorFunctions::GetLensIDByIndex(Index));
	ClickButton(TEXT("Create a new lens profile"));
	ASSERT_EQ(UVantorFunctions::GetNumLenses(), Before.Num() + 1);
	FVantorAssetIdentifier Created;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index)
	{
		const FVantorAssetIdentifier Lens = UVantorFunctions::GetLensIDByIndex(Index);
		if (!Before.ContainsByPredicate([&Lens](const FVantorAssetIdentifier& Old) { return UVantorFunctions::EqualEqual_VantorAssetIdentifierType(Old, Lens); })) Created = Lens;
	}
	const int32 Row = LensRowOf(Created);
	ASSERT_GE(Row, 0);
	EXPECT_EQ(NameIn(Row), TEXT("Unnamed Lens"));
	// Equal focal lengths, 12 and 12, are what a prime lens starts with; the assertion on
	// FocusType below confirms the kind.
	EXPECT_EQ(NumbersIn(Row), (TArray<float>{12.0f, 12.0f, 1.0f, 22.0f}));

	// A prime lens keeps its maximum at its minimum; the cells stop at 1 and 1000.
	ASSERT_EQ(UVantorFunctions::GetLens(Created).FocusType, EFocusType::Prime);
	// Cell 1 is the maximum, so the typed 50 must not reach the lens, which stays at 12.
	TypeIntoNumber(Row, 1, TEXT("50"));
	EXPECT_FLOAT_EQ(UVantorFunctions::GetLens(Created).MaxFocalLength, 12.0f);
	// Cell 0 is the minimum: 5000 is cut to 1000, and the maximum shown in cell 1 follows it to
	// 1000.
	TypeIntoNumber(Row, 0, TEXT("5000"));
	EXPECT_FLOAT_EQ(UVantorFunctions::GetLens(Created).MinFocalLength, 1000.0f);
	EXPECT_FLOAT_EQ(NumbersIn(Row)[1], 1000.0f);

	// The equipped lens among the selection disables the delete button.
	SelectRows({Row, LensRowOf(UVantorFunctions::GetEquippedLens())});
	EXPECT_FALSE(Button(TEXT("Deletes the currently selected profile"))->IsEnabled());
	// The plain click drops the equipped lens from the selection, leaving only the new one, which
	// may be deleted.
	SelectRows({Row});
	EXPECT_TRUE(Button(TEXT("Deletes the currently selected profile"))->IsEnabled());
}

TEST_F(FLensSensorPresets, FormatsAreEquippedOnlyOnTheBuiltInCameraAndDeletedExactlyAsSelected)
{
	// The tab shows the formats of the equipped camera, so the row numbers worked out from the
	// built-in camera's formats fit only while that camera is equipped.
	ASSERT_TRUE(UVantorFunctions::EqualEqual_VantorAssetIdentifierType(UVantorFunctions::GetEquippedCamera(), BuiltInCamera()));
	OpenTab(TestSensorTabId);
	const TArray<uint32> Before = FormatsOf(BuiltInCamera());
	// Three presets let the test delete the first and the last and see that the one between them
	// survives.
	ClickButton(TEXT("Create a new sensor preset"));
	ClickButton(TEXT("Create a new sensor preset"));
	ClickButton(TEXT("Create a new sensor preset"));
	const TArray<uint32> After = FormatsOf(BuiltInCamera());
	ASSERT_EQ(After.Num(), Before.Num() + 3);
	TArray<int32> NewRows;
	for (int32 Index = 0; Index < After.Num(); ++Index)
	{
		if (!Before.Contains(After[Index])) NewRows.Add(Index);
	}
	ASSERT_EQ(NewRows.Num(), 3);
	EXPECT_EQ(NameIn(NewRows[0]), TEXT("Unnamed Format"));
	EXPECT_EQ(NumbersIn(NewRows[0]), (TArray<float>{24.0f, 13.5f}));
	EXPECT_TRUE(CheckBoxIn(0)->IsEnabled());

	// The equipped format among the selection disables the delete button; others go exactly.
	int32 EquippedRow = After.Find(UVantorFunctions::GetEquippedFormat().Identifier);
	ASSERT_NE(EquippedRow, INDEX_NONE);
	SelectRows({NewRows[2], EquippedRow});
	EXPECT_FALSE(Button(TEXT("Deletes the currently selected preset"))->IsEnabled());
	// Rows are picked in the reverse of list order, so the deletion cannot depend on picking them
	// from top to bottom.
	SelectRows({NewRows[2], NewRows[0]});
	ASSERT_TRUE(Button(TEXT("Deletes the currently selected preset"))->IsEnabled());
	ClickButton(TEXT("Deletes the currently selected preset"));
	const TArray<uint32> Left = FormatsOf(BuiltInCamera());
	// Three were added and two deleted, which leaves one more than before. After was taken before
	// the deletion, so its entries still name the deleted ids.
	EXPECT_EQ(Left.Num(), Before.Num() + 1);
	EXPECT_FALSE(Left.Contains(After[NewRows[0]]));
	EXPECT_FALSE(Left.Contains(After[NewRows[2]]));
	EXPECT_TRUE(Left.Contains(After[NewRows[1]]));
}

TEST_F(FLensSensorPresets, AnotherCameraWithAsManyFormatsShowsItsOwnRowsWithEveryEquipBoxDisabled)
{
	// As many formats as the built-in camera has: the row count does not change.
	const int32 Count = UVantorFunctions::GetNumFormatsOfCamera(BuiltInCamera());
	FCameraProfileSettings Settings;
	Settings.Name = TEXT("Other Camera");
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FOutputFormat Format;
		Format.Name = FString::Printf(TEXT("Other %d"), Index);
		Format.OutputDimensions.SensorWidth = 30.0f;
		Format.OutputDimensions.SensorHeight = 20.0f;
		Settings.Formats.Add(Format);
	}
	const FVantorAssetIdentifier Other = UVantorFunctions::CreateCamera(Settings);
	ASSERT_FALSE(Other.AssetPath.IsEmpty());
	ASSERT_EQ(UVantorFunctions::GetNumFormatsOfCamera(Other), Count);
	// Opened while the built-in camera is still equipped, so rows for its formats exist before the
	// switch has to replace them.
	OpenTab(TestSensorTabId);
	ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(Other));
	Run(2);
	const TArray<uint32> Formats = FormatsOf(Other);
	ASSERT_EQ(SlateTest::ListRows(*List()).Num(), Formats.Num());
	for (int32 Index = 0; Index < Formats.Num(); ++Index)
	{
		EXPECT_FALSE(CheckBoxIn(Index)->IsEnabled()) << Index;
		FVantorIdentifier Format;
		Format.Identifier = Formats[Index];
		// The names "Other 0", "Other 1" and so on come from the new camera, so a row left over
		// from the built-in camera would show a different name.
		EXPECT_EQ(NameIn(Index), UVantorFunctions::GetFormat(Format).Name) << Index;
	}
	// A new sensor belongs to the built-in camera: not listed here.
	ClickButton(TEXT("Create a new sensor preset"));
	EXPECT_EQ(SlateTest::ListRows(*List()).Num(), Formats.Num());
	// Leaves the built-in camera equipped, the state that the format test above asserts at its
	// start.
	ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(BuiltInCamera()));
	Run(2);
}
