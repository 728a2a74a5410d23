// A row of the snapshots list: its thumbnail (with the same picture as its tooltip), its five
// detail lines, and renaming a snapshot in its name field, read back from its ".snap" file.
#include "SnapshotsPanelSession.h"

#include "Misc/MessageDialog.h"
#include "SlateState.h"

namespace
{
	using FSnapshotListItem = FSnapshotsPanelSession;

	// The detail line's value: the text painted after its label in the same row.
	FString DetailValue(const TSharedRef<SWidget>& Row, const FString& Label)
	{
		const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock"));
		for (int32 Index = 0; Index + 1 < Texts.Num(); ++Index)
		{
			if (StaticCastSharedRef<STextBlock>(Texts[Index])->GetText().ToString() == Label) return StaticCastSharedRef<STextBlock>(Texts[Index + 1])->GetText().ToString();
		}
		ADD_FAILURE() << "no detail line \"" << TCHAR_TO_UTF8(*Label) << "\"";
		return FString();
	}

	TEST_F(FSnapshotListItem, ARowShowsItsMarkersThumbnailAndItsDetailLines)
	{
		const FVantorIdentifier Backlot = TakeSnapshotOfLevel(TEXT("/Game/Maps/Backlot"));
		const FVantorIdentifier Stage = TakeSnapshot();
		Tessaly::SnapshotData Core;
		ASSERT_TRUE(Tessaly::API::SNAP_GetSnapshotData(Stage.Identifier, &Core));
		Core.FocalLength = 35.0f;
		Core.FStop = 2.8f;
		Core.Focus.FocusMethod = Tessaly::FocusSettings::FixedDistance;
		Core.Focus.FixedFocusDistance = 150.0f;
		Core.Platforming.PlatformMode = Tessaly::PlatformSettings::NoPlatform;
		Core.MasterSequence.bHasMasterSequence = 0;
		ASSERT_TRUE(Tessaly::API::SNAP_SetSnapshotData(Stage.Identifier, &Core));
		OpenSnapshotsTab();
		const TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 2);
		const TSharedRef<SWidget> Row = Rows[1];

		EXPECT_EQ(NameFieldOf(Row)->GetText().ToString(), FString(UTF8_TO_TCHAR(Core.Name.c_str())));
		EXPECT_TRUE(ShowsIn(Row, TEXT("Go To")));
		EXPECT_TRUE(ShowsIn(Row, TEXT("Restore")));
		EXPECT_EQ(DetailValue(Row, TEXT("Sequence")), TEXT("Not Set"));
		EXPECT_TRUE(DetailValue(Row, TEXT("Lens")).EndsWith(TEXT("(35.0mm; f/2.8)"), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*DetailValue(Row, TEXT("Lens")));
		EXPECT_EQ(DetailValue(Row, TEXT("Platforming")), TEXT("Not Active"));
		EXPECT_EQ(DetailValue(Row, TEXT("Focus")), TEXT("Manual Focus: 150.0"));
		const FString Format = DetailValue(Row, TEXT("Format"));
		EXPECT_TRUE(Format.EndsWith(TEXT(")"))) << TCHAR_TO_UTF8(*Format);

		// The thumbnail is the marker's own picture, and so is its tooltip while it is hovered.
		const ASnapshotActor* Marker = FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.GetActor(Stage);
		ASSERT_NE(Marker, nullptr);
		ASSERT_NE(Marker->Brush.GetResourceObject(), nullptr);
		const TSharedRef<SImage> Thumbnail = ThumbnailOf(Row);
		EXPECT_EQ(PaintedResource(*Thumbnail), Marker->Brush.GetResourceObject());
		ASSERT_TRUE(SlateTest::Hover(Thumbnail));
		RunFrames();
		const TSharedPtr<SWindow> ToolTip = SlateTest::ShownToolTipWindow();
		ASSERT_TRUE(ToolTip);
		const TArray<TSharedRef<SWidget>> ToolTipImages = SlateTest::FindWidgetsOfType(ToolTip.ToSharedRef(), TEXT("SImage"));
		ASSERT_EQ(ToolTipImages.Num(), 1);
		EXPECT_EQ(PaintedResource(*ToolTipImages[0]), Marker->Brush.GetResourceObject());
		EXPECT_EQ(ToolTip->GetClientSizeInScreen(), FVector2D(Marker->Brush.GetImageSize().X, Marker->Brush.GetImageSize().Y));
		ASSERT_TRUE(SlateTest::Hover(ShownIn(TabPanel(), TEXT("Refresh Snapshot List"))));
		RunFrames();
		EXPECT_FALSE(SlateTest::ShownToolTipWindow());

		// Another level's snapshot has no marker here: the kit's picture stands in.
		EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.GetActor(Backlot), nullptr);
		EXPECT_EQ(PaintedResourceName(*ThumbnailOf(Rows[0])), QuillStyles::Get().GetBrush(TEXT("Quill.Snapshots.DifferentLevel"))->GetResourceName());
	}

	TEST_F(FSnapshotListItem, TheRowsRestoreButtonPutsTheSnapshotsSettingsBackWithoutAQuestion)
	{
		UVantorFunctions::SetFixedFocusDistance(150.0f);
		RunFrames();
		TakeSnapshot();
		UVantorFunctions::SetFixedFocusDistance(90.0f);
		RunFrames();
		OpenSnapshotsTab();
		ASSERT_TRUE(SlateTest::Click(ShownIn(RowsIn(TabPanel())[0], TEXT("Restore"))));
		RunFrames();
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFixedFocusDistance(), 150.0f);
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
	}

	TEST_F(FSnapshotListItem, ATypedNameIsStoredWithoutItsForbiddenCharactersAndNothingElseChanges)
	{
		const FVantorIdentifier Stage = TakeSnapshot();
		Tessaly::SnapshotData Core;
		ASSERT_TRUE(Tessaly::API::SNAP_GetSnapshotData(Stage.Identifier, &Core));
		Core.ISO = 800;
		Core.ShutterAngle = 90.0f;
		Core.NDFilter = 1.2f;
		Core.MasterSequence.MasterSequenceStartTime = 1.5;
		Core.MasterSequence.MasterSequenceEndTime = 9.25;
		ASSERT_TRUE(Tessaly::API::SNAP_SetSnapshotData(Stage.Identifier, &Core));
		OpenSnapshotsTab();
		const TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 1);

		const TSharedRef<SEditableTextBox> Name = NameFieldOf(Rows[0]);
		ASSERT_TRUE(SlateTest::Click(Name));
		for (int32 Index = Name->GetText().ToString().Len(); Index > 0; --Index) SlateTest::PressKey(EKeys::BackSpace);
		SlateTest::Type(TEXT("Hero#2"));
		SlateTest::PressKey(EKeys::Enter);
		RunFrames(2);

		EXPECT_EQ(ReadSnapshotFile(Stage).value("Name", std::string()), "Hero2");
		EXPECT_EQ(NameFieldOf(RowsIn(TabPanel())[0])->GetText().ToString(), TEXT("Hero2"));
		Tessaly::API::SNAP_ReloadSnapshots();
		Tessaly::SnapshotData Back;
		ASSERT_TRUE(Tessaly::API::SNAP_GetSnapshotData(Stage.Identifier, &Back));
		EXPECT_STREQ(Back.Name.c_str(), "Hero2");
		EXPECT_EQ(Back.ISO, 800);
		EXPECT_FLOAT_EQ(Back.ShutterAngle, 90.0f);
		EXPECT_FLOAT_EQ(Back.NDFilter, 1.2f);
		EXPECT_DOUBLE_EQ(Back.MasterSequence.MasterSequenceStartTime, 1.5);
		EXPECT_DOUBLE_EQ(Back.MasterSequence.MasterSequenceEndTime, 9.25);
	}

	TEST_F(FSnapshotListItem, CommittingTheShownNameUntouchedWritesNothing)
	{
		const FVantorIdentifier Stage = TakeSnapshot();
		Tessaly::SnapshotData Core;
		ASSERT_TRUE(Tessaly::API::SNAP_GetSnapshotData(Stage.Identifier, &Core));
		Core.Name = String("Vantor Shot_v1");
		Core.ISO = 800;
		Core.ShutterAngle = 90.0f;
		ASSERT_TRUE(Tessaly::API::SNAP_SetSnapshotData(Stage.Identifier, &Core));
		RunFrames(2);
		OpenSnapshotsTab();
		const TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 1);
		ASSERT_EQ(NameFieldOf(Rows[0])->GetText().ToString(), TEXT("Vantor Shot_v1"));

		// Clicked into and left, and committed with Enter: the field hands back "Vantor_Shot_v1".
		for (const bool bEnter : {false, true})
		{
			ASSERT_TRUE(SlateTest::Click(NameFieldOf(RowsIn(TabPanel())[0])));
			if (bEnter) SlateTest::PressKey(EKeys::Enter);
			else SlateTest::MoveFocusAway();
			RunFrames(2);
		}
		EXPECT_EQ(ReadSnapshotFile(Stage).value("Name", std::string()), "Vantor Shot_v1");
		Tessaly::SnapshotData Back;
		ASSERT_TRUE(Tessaly::API::SNAP_GetSnapshotData(Stage.Identifier, &Back));
		EXPECT_STREQ(Back.Name.c_str(), "Vantor Shot_v1");
		EXPECT_EQ(Back.ISO, 800);
		EXPECT_FLOAT_EQ(Back.ShutterAngle, 90.0f);
		EXPECT_EQ(NameFieldOf(RowsIn(TabPanel())[0])->GetText().ToString(), TEXT("Vantor Shot_v1"));
	}
}
