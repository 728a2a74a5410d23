// The folder dialog answers from its script; unscripted it is reported, answers false and
// leaves the caller's folder as it was.
#include "DesktopPlatformModule.h"
#include "LogCapture.h"
#include "Misc/MessageDialog.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

TEST(DesktopPlatform, TheFolderDialogAnswersFromItsScriptInOrder)
{
	IDesktopPlatform* Platform = FDesktopPlatformModule::Get();
	ASSERT_NE(Platform, nullptr);
	UE::StandIn::ScriptDirectoryDialogAnswer(TEXT("/srv/takes"));
	UE::StandIn::ScriptDirectoryDialogCancel();
	FString Folder = TEXT("/home/operator");
	EXPECT_TRUE(Platform->OpenDirectoryDialog(nullptr, TEXT("Select a directory"), Folder, Folder));
	EXPECT_EQ(Folder, FString(TEXT("/srv/takes")));
	EXPECT_FALSE(Platform->OpenDirectoryDialog(nullptr, TEXT("Export to"), Folder, Folder));
	EXPECT_EQ(Folder, FString(TEXT("/srv/takes"))) << "a cancel leaves the folder";
	const TArray<UE::StandIn::FShownDirectoryDialog> Shown = UE::StandIn::TakeShownDirectoryDialogs();
	ASSERT_EQ(Shown.Num(), 2);
	EXPECT_EQ(Shown[0].Title, FString(TEXT("Select a directory")));
	EXPECT_EQ(Shown[0].DefaultPath, FString(TEXT("/home/operator")));
	EXPECT_EQ(Shown[1].DefaultPath, FString(TEXT("/srv/takes")));
	EXPECT_TRUE(Shown[1].bScripted);
}

TEST(DesktopPlatform, AnUnscriptedFolderDialogFailsTheTestAndChangesNothing)
{
	FString Folder = TEXT("/home/operator");
	bool bChosen = true;
	EXPECT_NONFATAL_FAILURE(bChosen = FDesktopPlatformModule::Get()->OpenDirectoryDialog(nullptr, TEXT("Select a directory"), Folder, Folder),
		"Unscripted folder dialog: Select a directory");
	EXPECT_FALSE(bChosen);
	EXPECT_EQ(Folder, FString(TEXT("/home/operator")));

	// As the editor program runs it: logged, unanswered.
	FLogCapture Log;
	const UE::StandIn::FUnscriptedDialogHandler TestHandler = UE::StandIn::SetUnscriptedDialogHandler(nullptr);
	EXPECT_FALSE(FDesktopPlatformModule::Get()->OpenDirectoryDialog(nullptr, TEXT("Pick a folder"), Folder, Folder));
	UE::StandIn::SetUnscriptedDialogHandler(TestHandler);
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("Unscripted folder dialog: Pick a folder")));
	EXPECT_EQ(UE::StandIn::TakeShownDirectoryDialogs().Num(), 2);
}
