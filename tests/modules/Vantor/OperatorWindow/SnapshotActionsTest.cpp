// The actions menu of a snapshot row: its sections and entries, saving the thumbnail to a file
// an outside PNG reader decodes, and deleting a snapshot.
#include "SnapshotsPanelSession.h"

#include "DesktopPlatformModule.h"
#include "Internationalization/Text.h"
#include "Misc/MessageDialog.h"
#include "VantorBlueprintFunctionLibrary.h"

#include <cairo.h>
#include <filesystem>
#include <fstream>

namespace
{
	using FSnapshotActions = FSnapshotsPanelSession;

	// The open context menu's window; the test fails without one.
	TSharedRef<SWidget> OpenMenu()
	{
		const TArray<TSharedRef<FMenuInPopup>>& Menus = SlateTest::OpenMenus();
		if (Menus.Num() != 1) ADD_FAILURE() << Menus.Num() << " menus open";
		return Menus.Num() == 1 ? StaticCastSharedRef<SWidget>(Menus[0]->GetOwnedWindow().ToSharedRef()) : SNullWidget::NullWidget;
	}

	SlateTest::FPointerAct RightButton()
	{
		SlateTest::FPointerAct Act;
		Act.Button = EKeys::RightMouseButton;
		return Act;
	}

	TEST_F(FSnapshotActions, ARightClickOpensTheTwoSectionsWithTextsOfTheirNamespace)
	{
		TakeSnapshot();
		OpenSnapshotsTab();
		const TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 1);
		ASSERT_TRUE(SlateTest::Click(ShownIn(Rows[0], TEXT("Sequence")), RightButton()));
		RunFrames();
		const TSharedRef<SWidget> Menu = OpenMenu();
		const struct
		{
			const TCHAR* Text;
			const TCHAR* Key;
		} Entries[] = {{TEXT("Snapshot Actions"), TEXT("SnapshotActionsSectionHeader")}, {TEXT("Save Image"), TEXT("SaveImage")}, {TEXT("Update"), TEXT("Update")},
			{TEXT("Delete"), TEXT("Delete")}, {TEXT("Vantor Camera Actions"), TEXT("VCamActionsSectionHeader")}, {TEXT("Go To"), TEXT("GoTo")},
			{TEXT("Restore"), TEXT("Restore")}};
		float Top = -1.0f;
		for (const auto& Entry : Entries)
		{
			const TArray<TSharedRef<STextBlock>> Shown = TextsShown(Menu, Entry.Text);
			ASSERT_EQ(Shown.Num(), 1) << TCHAR_TO_UTF8(Entry.Text);
			const FText Text = Shown[0]->GetText();
			EXPECT_EQ(FTextInspector::GetNamespace(Text).Get(FString()), TEXT("SnapshotGUI")) << TCHAR_TO_UTF8(Entry.Text);
			EXPECT_EQ(FTextInspector::GetKey(Text).Get(FString()), Entry.Key) << TCHAR_TO_UTF8(Entry.Text);
			const float EntryTop = Shown[0]->GetCachedGeometry().GetAbsolutePosition().Y;
			EXPECT_GT(EntryTop, Top) << TCHAR_TO_UTF8(Entry.Text);
			Top = EntryTop;
		}
	}

	TEST_F(FSnapshotActions, SaveImageProposesTheScreenshotFolderMadeEvenWhenCancelledAndWritesThePng)
	{
		FVantorIdentifier Seventh;
		for (int32 Index = 0; Index < 7; ++Index) Seventh = UVantorFunctions::TakeSnapshot();
		ASSERT_EQ(Seventh.Identifier, 7u);
		RunFrames(2);
		OpenSnapshotsTab();
		// Tall enough for all seven rows, which the list makes only where they show.
		SnapshotsTab->GetParentWindow()->Resize(FVector2D(700.0, 1400.0));
		RunFrames(2);
		const TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 7);
		const FString Folder = FPaths::Combine(FPaths::ScreenShotDir(), TEXT("VantorSnapshots"));
		ASSERT_FALSE(FPaths::DirectoryExists(Folder));

		const auto SaveImage = [&]() {
			ASSERT_TRUE(SlateTest::Click(ThumbnailOf(Rows[6]), RightButton()));
			RunFrames();
			ASSERT_TRUE(SlateTest::Click(ShownIn(OpenMenu(), TEXT("Save Image"))));
			RunFrames();
		};
		UE::StandIn::ScriptSaveFileDialogCancel();
		SaveImage();
		const TArray<UE::StandIn::FShownFileDialog> Shown = UE::StandIn::TakeShownSaveFileDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Title, TEXT("Select a directory"));
		EXPECT_EQ(Shown[0].DefaultPath, Folder);
		EXPECT_EQ(Shown[0].DefaultFile, TEXT("7_Snapshot"));
		EXPECT_EQ(Shown[0].FileTypes, TEXT("JPEG|*.jpg;*.jpeg;*.jpe;*.jfif|PNG|*.png|BMP|*.bmp"));
		EXPECT_EQ(Shown[0].Flags, 0u);
		EXPECT_TRUE(FPaths::DirectoryExists(Folder));
		EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());

		const FString Chosen = FPaths::Combine(Folder, TEXT("7_Snapshot.png"));
		UE::StandIn::ScriptSaveFileDialogAnswer(Chosen);
		SaveImage();
		ASSERT_EQ(UE::StandIn::TakeShownSaveFileDialogs().Num(), 1);
		cairo_surface_t* Decoded = cairo_image_surface_create_from_png(TCHAR_TO_UTF8(*Chosen));
		ASSERT_EQ(cairo_surface_status(Decoded), CAIRO_STATUS_SUCCESS) << TCHAR_TO_UTF8(*Chosen);
		const ASnapshotActor* Marker = FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.GetActor(Seventh);
		ASSERT_NE(Marker, nullptr);
		EXPECT_EQ(cairo_image_surface_get_width(Decoded), static_cast<int>(Marker->Brush.GetImageSize().X));
		EXPECT_EQ(cairo_image_surface_get_height(Decoded), static_cast<int>(Marker->Brush.GetImageSize().Y));
		cairo_surface_destroy(Decoded);
	}

	TEST_F(FSnapshotActions, AnImageThatCannotBeWrittenIsShownWithTheFilesNameAndTheCoresReason)
	{
		TakeSnapshot();
		OpenSnapshotsTab();
		const TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 1);
		// A file where the chosen folder would be: nothing can be written under it.
		const FString Blocker = FPaths::ConvertRelativePathToFull(FPaths::ProjectDir()) + TEXT("Caf\u00e9 \u00dcmlaut \u65e5\u672c");
		std::ofstream(std::filesystem::path(TCHAR_TO_UTF8(*Blocker))) << "not a folder";
		const FString Chosen = Blocker + TEXT("/1_Snapshot.png");
		UE::StandIn::ScriptSaveFileDialogAnswer(Chosen);
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
		ASSERT_TRUE(SlateTest::Click(ThumbnailOf(Rows[0]), RightButton()));
		RunFrames();
		ASSERT_TRUE(SlateTest::Click(ShownIn(OpenMenu(), TEXT("Save Image"))));
		RunFrames();
		const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Dialogs.Num(), 1);
		TArray<FString> Lines;
		Dialogs[0].Message.ParseIntoArray(Lines, TEXT("\n"));
		ASSERT_EQ(Lines.Num(), 2);
		EXPECT_EQ(Lines[0], FString::Printf(TEXT("Could not save the snapshot image to [%s]!"), *Chosen));
		EXPECT_TRUE(Lines[1].Contains(Blocker) && !Lines[1].StartsWith(TEXT("["))) << "the core's reason: " << TCHAR_TO_UTF8(*Lines[1]);
		EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(TCHAR_TO_UTF8(*Chosen))));
		std::filesystem::remove(std::filesystem::path(TCHAR_TO_UTF8(*Blocker)));
	}

	TEST_F(FSnapshotActions, DeleteRemovesTheRowAtOnceAndItsFileAtTheNextUpdate)
	{
		const FVantorIdentifier First = TakeSnapshot();
		const FVantorIdentifier Second = TakeSnapshot();
		const FVantorIdentifier Third = TakeSnapshot();
		ASSERT_TRUE(std::filesystem::exists(SnapshotFile(Second)));
		OpenSnapshotsTab();
		TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 3);
		const FString ThirdName = NameFieldOf(Rows[2])->GetText().ToString();

		ASSERT_TRUE(SlateTest::Click(ShownIn(Rows[1], TEXT("Sequence")), RightButton()));
		RunFrames();
		ASSERT_TRUE(SlateTest::Click(ShownIn(OpenMenu(), TEXT("Delete"))));
		EXPECT_EQ(UVantorFunctions::GetNumSnapshots(), 2);
		RunFrames(2);
		EXPECT_FALSE(std::filesystem::exists(SnapshotFile(Second)));
		EXPECT_TRUE(std::filesystem::exists(SnapshotFile(First)));
		Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 2);
		EXPECT_EQ(NameFieldOf(Rows[1])->GetText().ToString(), ThirdName);
		EXPECT_EQ(UVantorFunctions::GetSnapshotIDFromIndex(1).Identifier, Third.Identifier);
	}

	TEST_F(FSnapshotActions, UpdateTakesTheLiveCameraAgainAndTheRowShowsItAtOnce)
	{
		const FVantorIdentifier Stage = TakeSnapshot();
		OpenSnapshotsTab();
		UVCamFunctions::SetCurrentFocusMethod(EUCameraFocusMethod::Manual);
		UVantorFunctions::SetFixedFocusDistance(432.0f);
		RunFrames();
		ASSERT_TRUE(SlateTest::Click(ShownIn(RowsIn(TabPanel())[0], TEXT("Sequence")), RightButton()));
		RunFrames();
		ASSERT_TRUE(SlateTest::Click(ShownIn(OpenMenu(), TEXT("Update"))));
		Tessaly::SnapshotData Core;
		ASSERT_TRUE(Tessaly::API::SNAP_GetSnapshotData(Stage.Identifier, &Core));
		EXPECT_FLOAT_EQ(Core.Focus.FixedFocusDistance, 432.0f);
		RunFrames();
		EXPECT_EQ(TimesShownIn(TabPanel(), TEXT("Manual Focus: 432.0")), 1);
		EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	}

	TEST_F(FSnapshotActions, ARightClickOnARowPastTheCoresCountOpensNothing)
	{
		TakeSnapshot();
		const FVantorIdentifier Second = TakeSnapshot();
		OpenSnapshotsTab();
		const TArray<TSharedRef<SWidget>> Rows = RowsIn(TabPanel());
		ASSERT_EQ(Rows.Num(), 2);
		// Gone from the core before the list makes its rows again.
		ASSERT_TRUE(UVantorFunctions::DeleteSnapshot(Second));
		ASSERT_TRUE(SlateTest::Click(ShownIn(Rows[1], TEXT("Sequence")), RightButton()));
		EXPECT_TRUE(SlateTest::OpenMenus().IsEmpty());
	}
}
