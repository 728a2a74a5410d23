// The snapshots panel in the operator window's "Snapshots" section and in the Snapshots tab:
// its layouts with and without snapshots, taking them, expanding and collapsing rows, the
// current-level filter, and what selecting and double-clicking a row do.
#include "SnapshotsPanelSession.h"

#include "LogCapture.h"
#include "Misc/MessageDialog.h"
#include "Selection.h"

namespace
{
	using FSnapshotsPanel = FSnapshotsPanelSession;

	const TCHAR* const HelpText = TEXT("There currently are no Snapshots in the Scene. \nIf you manually instantiated one, press the button below.");

	TEST_F(FSnapshotsPanel, ANewSectionOffersCreateAndHelpAndShowsItsListOnlyAfterTheToggle)
	{
		OpenOperatorWindow();
		EXPECT_TRUE(ShowsIn(SectionPanel(), TEXT("Snapshots")));
		EXPECT_TRUE(ShowsIn(SectionPanel(), HelpText));
		EXPECT_EQ(TimesShownIn(SectionPanel(), TEXT("Create Snapshot")), 1);
		EXPECT_FALSE(ShowsIn(SectionPanel(), TEXT("Refresh Snapshot List")));
		EXPECT_FALSE(ShowsIn(SectionPanel(), TEXT("Show Snapshots")));

		ASSERT_TRUE(SlateTest::Click(ButtonIn(SectionPanel(), TEXT("This will create a snapshot"))));
		RunFrames(2);
		const nlohmann::json Written = ReadSnapshotFile(FVantorIdentifier{1});
		ASSERT_TRUE(Written.is_object()) << SnapshotFile(FVantorIdentifier{1});
		EXPECT_EQ(UVantorFunctions::GetNumSnapshots(), 1);
		EXPECT_TRUE(ShowsIn(SectionPanel(), TEXT("Show Snapshots")));
		EXPECT_FALSE(ShowsIn(SectionPanel(), HelpText));
		EXPECT_EQ(TimesShownIn(SectionPanel(), TEXT("Create Snapshot")), 1);
		EXPECT_FALSE(ShowsIn(SectionPanel(), TEXT("Go To")));
		EXPECT_FALSE(ShowsIn(SectionPanel(), TEXT("Refresh Snapshot List")));

		ASSERT_TRUE(SlateTest::Click(IconButtonIn(SectionPanel(), TEXT("Show the list of snapshots"))));
		RunFrames(2);
		EXPECT_TRUE(ShowsIn(SectionPanel(), TEXT("Go To")));
		EXPECT_TRUE(ShowsIn(SectionPanel(), TEXT("Restore")));
		EXPECT_TRUE(ShowsIn(SectionPanel(), TEXT("Refresh Snapshot List")));
		EXPECT_TRUE(ShowsIn(SectionPanel(), TEXT("Filter: Current Level")));
		EXPECT_EQ(RowsIn(SectionPanel()).Num(), 1);
		// The toggle hides it again.
		ASSERT_TRUE(SlateTest::Click(IconButtonIn(SectionPanel(), TEXT("Hide the list of snapshots"))));
		RunFrames(2);
		EXPECT_FALSE(ShowsIn(SectionPanel(), TEXT("Go To")));
	}

	TEST_F(FSnapshotsPanel, ANewTabShowsItsButtonsAroundTheHelpBoxAndOpensFromTheSection)
	{
		OpenSnapshotsTab();
		EXPECT_TRUE(ShowsIn(TabPanel(), TEXT("Create Snapshot")));
		EXPECT_TRUE(ShowsIn(TabPanel(), TEXT("Collapse All")));
		EXPECT_TRUE(ShowsIn(TabPanel(), HelpText));
		EXPECT_TRUE(ShowsIn(TabPanel(), TEXT("Refresh Snapshot List")));
		EXPECT_TRUE(ShowsIn(TabPanel(), TEXT("Filter: Current Level")));
		EXPECT_FALSE(ShowsIn(TabPanel(), TEXT("Show Snapshots")));

		ASSERT_TRUE(SlateTest::Click(ButtonIn(TabPanel(), TEXT("This will create a snapshot"))));
		RunFrames(2);
		EXPECT_FALSE(ShowsIn(TabPanel(), HelpText));
		EXPECT_EQ(RowsIn(TabPanel()).Num(), 1);

		// The section's open-in-separate-panel button brings the tab up and hides its own list.
		OpenOperatorWindow();
		ASSERT_TRUE(SlateTest::Click(IconButtonIn(SectionPanel(), TEXT("Show the list of snapshots"))));
		RunFrames();
		ASSERT_TRUE(ShowsIn(SectionPanel(), TEXT("Go To")));
		ASSERT_TRUE(SlateTest::Click(IconButtonIn(SectionPanel(), TEXT("Show the snapshot list in a separate panel"))));
		RunFrames(2);
		EXPECT_FALSE(ShowsIn(SectionPanel(), TEXT("Go To")));
		EXPECT_TRUE(ShowsIn(TabPanel(), TEXT("Go To")));
	}

	TEST_F(FSnapshotsPanel, ARowsExpandStateHoldsOverARefreshAndANewSnapshotStartsExpanded)
	{
		OpenSnapshotsTab();
		TakeSnapshot();
		TakeSnapshot();
		TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 2);
		EXPECT_EQ(TimesShownIn(TabPanel(), TEXT("Focus")), 2);

		ASSERT_TRUE(SlateTest::Click(IconButtonIn(Rows[0], TEXT("Collapse Snapshot"))));
		RunFrames();
		EXPECT_TRUE(HasIconButton(Rows[0], TEXT("Extend Snapshot")));
		EXPECT_EQ(TimesShownIn(TabPanel(), TEXT("Focus")), 1);
		const TArray<TSharedRef<SWidget>> Icons = SlateTest::FindWidgetsOfType(Rows[0], TEXT("SImage"));
		ASSERT_FALSE(Icons.IsEmpty());
		EXPECT_EQ(PaintedResourceName(*Icons[0]), QuillStyles::Get().GetBrush(TEXT("Quill.Snapshots.Collapsed.Left"))->GetResourceName());

		ASSERT_TRUE(SlateTest::Click(ShownIn(TabPanel(), TEXT("Refresh Snapshot List"))));
		RunFrames(2);
		Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 2);
		EXPECT_TRUE(HasIconButton(Rows[0], TEXT("Extend Snapshot")));
		EXPECT_TRUE(HasIconButton(Rows[1], TEXT("Collapse Snapshot")));

		// Collapse All, then a new snapshot: only the new one shows its details.
		ASSERT_TRUE(SlateTest::Click(ShownIn(TabPanel(), TEXT("Collapse All"))));
		RunFrames();
		EXPECT_EQ(TimesShownIn(TabPanel(), TEXT("Focus")), 0);
		ASSERT_TRUE(SlateTest::Click(ButtonIn(TabPanel(), TEXT("This will create a snapshot"))));
		RunFrames(2);
		Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 3);
		EXPECT_EQ(TimesShownIn(TabPanel(), TEXT("Focus")), 1);
		EXPECT_TRUE(HasIconButton(Rows[2], TEXT("Collapse Snapshot")));
		EXPECT_TRUE(ShowsIn(TabPanel(), TEXT("Expand All")));
	}

	TEST_F(FSnapshotsPanel, TheLevelFilterCollapsesOtherLevelsRowsInBothPanelsAlsoInPlay)
	{
		const FVantorIdentifier Backlot = TakeSnapshotOfLevel(TEXT("/Game/Maps/Backlot"));
		TakeSnapshot();
		TakeSnapshot();
		OpenOperatorWindow();
		ASSERT_TRUE(SlateTest::Click(IconButtonIn(SectionPanel(), TEXT("Show the list of snapshots"))));
		RunFrames(2);
		OpenSnapshotsTab();

		ASSERT_TRUE(SlateTest::Click(ShownIn(TabPanel(), TEXT("Filter: Current Level"))));
		RunFrames(2);
		EXPECT_TRUE(UVantorFunctions::ShouldFilterSnapshots());
		// The two tabs share a window: each panel is looked at in front.
		for (const bool bSection : {false, true})
		{
			if (bSection) OpenOperatorWindow();
			const TSharedRef<SWidget> Panel = bSection ? SectionPanel() : TabPanel();
			EXPECT_TRUE(ShowsIn(Panel, TEXT("Show all")));
			const TArray<TSharedRef<SWidget>> Rows = RowsIn(Panel);
			ASSERT_EQ(Rows.Num(), 3);
			// Ascending ids: the other level's snapshot is the first.
			ASSERT_EQ(UVantorFunctions::GetSnapshotIDFromIndex(0).Identifier, Backlot.Identifier);
			EXPECT_FALSE(IsRowShown(Rows[0]));
			EXPECT_TRUE(IsRowShown(Rows[1]));
			EXPECT_TRUE(IsRowShown(Rows[2]));
		}
		OpenSnapshotsTab();

		GEditor->RequestPlaySession();
		RunFrames(2);
		ASSERT_TRUE(FVantorRuntimeBehaviour::GetCurrentWorld()->GetPathName().Contains(TEXT("UEDPIE_0_")));
		const TArray<TSharedRef<SWidget>> PlayRows = RowsIn(TabPanel());
		ASSERT_EQ(PlayRows.Num(), 3);
		EXPECT_FALSE(IsRowShown(PlayRows[0]));
		EXPECT_TRUE(IsRowShown(PlayRows[1]));
		EXPECT_TRUE(IsRowShown(PlayRows[2]));
		GEditor->RequestEndPlayMap();
		RunFrames();

		ASSERT_TRUE(SlateTest::Click(ShownIn(SectionPanel(), TEXT("Show all"))));
		RunFrames(2);
		EXPECT_TRUE(ShowsIn(TabPanel(), TEXT("Filter: Current Level")));
		EXPECT_TRUE(IsRowShown(RowsIn(TabPanel())[0]));
	}

	TEST_F(FSnapshotsPanel, SelectingARowSelectsItsMarkerOnceAndAnotherLevelsRowKeepsTheSelection)
	{
		const FVantorIdentifier Backlot = TakeSnapshotOfLevel(TEXT("/Game/Maps/Backlot"));
		const FVantorIdentifier Stage = TakeSnapshot();
		OpenSnapshotsTab();
		const TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 2);
		ASSERT_EQ(UVantorFunctions::GetSnapshotIDFromIndex(0).Identifier, Backlot.Identifier);
		const ASnapshotActor* Marker = FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.GetActor(Stage);
		ASSERT_NE(Marker, nullptr);

		const int32 NoticesBefore = GEditor->GetNumSelectionChangeNotices();
		ASSERT_TRUE(SlateTest::Click(ShownIn(Rows[1], TEXT("Sequence"))));
		RunFrames();
		USelection* Selected = GEditor->GetSelectedActors();
		ASSERT_EQ(Selected->Num(), 1);
		EXPECT_EQ(Selected->GetSelectedObject(0), Marker);
		EXPECT_EQ(GEditor->GetNumSelectionChangeNotices(), NoticesBefore + 1);

		FLogCapture Log;
		ASSERT_TRUE(SlateTest::Click(ShownIn(Rows[0], TEXT("Sequence"))));
		RunFrames();
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("GetActor returned nullptr!")));
		ASSERT_EQ(Selected->Num(), 1);
		EXPECT_EQ(Selected->GetSelectedObject(0), Marker);
		EXPECT_EQ(GEditor->GetNumSelectionChangeNotices(), NoticesBefore + 1);
	}

	TEST_F(FSnapshotsPanel, DoubleClickingAnotherLevelsRowAsksToOpenItAndRestoresAfterANo)
	{
		GEditor->LoadMap(TEXT("/Game/Maps/Backlot"));
		RunFrames();
		const FVantorIdentifier Backlot = TakeSnapshot();
		// The stage's first world goes, as the engine's map load collects it.
		CollectGarbage();
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		RunFrames(2);
		Tessaly::SnapshotData Core;
		ASSERT_TRUE(Tessaly::API::SNAP_GetSnapshotData(Backlot.Identifier, &Core));
		Core.Focus.FocusMethod = Tessaly::FocusSettings::FixedDistance;
		Core.Focus.FixedFocusDistance = 321.0f;
		ASSERT_TRUE(Tessaly::API::SNAP_SetSnapshotData(Backlot.Identifier, &Core));
		UVantorFunctions::SetFixedFocusDistance(100.0f);
		RunFrames();
		ASSERT_FLOAT_EQ(UVantorFunctions::GetFixedFocusDistance(), 100.0f);
		OpenSnapshotsTab();
		const TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 1);
		const FString LevelBefore = FVantorRuntimeBehaviour::GetCurrentWorld()->GetOutermost()->GetName();

		UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
		ASSERT_TRUE(SlateTest::DoubleClick(ShownIn(Rows[0], TEXT("Sequence"))));
		RunFrames(2);
		const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Dialogs.Num(), 1);
		EXPECT_EQ(Dialogs[0].Message, TEXT("This snapshot was created in a level that is currently not open. Do you want to open it now?"));
		EXPECT_EQ(FVantorRuntimeBehaviour::GetCurrentWorld()->GetOutermost()->GetName(), LevelBefore);
		// The restore ran all the same.
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFixedFocusDistance(), 321.0f);
	}
}
