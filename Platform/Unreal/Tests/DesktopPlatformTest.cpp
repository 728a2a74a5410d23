// The folder, file-open and file-save dialogs answer from their scripts; unscripted they are
// reported, answer false and leave the caller's folder or files as they were.
#include "DesktopPlatformModule.h"
#include "LogCapture.h"
#include "Misc/MessageDialog.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

TEST(DesktopPlatform, TheFolderDialogAnswersFromItsScriptInOrder)
{
	IDesktopPlatform* Platform = FDesktopPlatformModule::Get();
	ASSERT_NE(Platform, nullptr);
	// Answers are queued and each dialog takes the next one, so the first call gets the folder and
	// the second the cancel.
	UE::StandIn::ScriptDirectoryDialogAnswer(TEXT("/srv/takes"));
	UE::StandIn::ScriptDirectoryDialogCancel();
	FString Folder = TEXT("/home/operator");
	// Folder serves as both the starting path and the result, so the dialog must note the start
	// before it writes the answer. The record checked below still has to say /home/operator.
	EXPECT_TRUE(Platform->OpenDirectoryDialog(nullptr, TEXT("Select a directory"), Folder, Folder));
	EXPECT_EQ(Folder, FString(TEXT("/srv/takes")));
	EXPECT_FALSE(Platform->OpenDirectoryDialog(nullptr, TEXT("Export to"), Folder, Folder));
	EXPECT_EQ(Folder, FString(TEXT("/srv/takes"))) << "a cancel leaves the folder";
	// Taking the records also empties the list, so a later take sees just the dialogs shown since.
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
	// Starts as true so that the false expected below can only come from the dialog's return
	// value.
	bool bChosen = true;
	// The expected failure is caught here and so does not fail this test. Exactly one failure
	// containing the given text must occur.
	EXPECT_NONFATAL_FAILURE(bChosen = FDesktopPlatformModule::Get()->OpenDirectoryDialog(nullptr, TEXT("Select a directory"), Folder, Folder),
		"Unscripted folder dialog: Select a directory");
	EXPECT_FALSE(bChosen);
	EXPECT_EQ(Folder, FString(TEXT("/home/operator")));

	// As the editor program runs it: logged, unanswered.
	FLogCapture Log;
	// Without a handler the dialog is logged as an error instead of failing the test. The old
	// handler is kept, because later tests rely on it to report their unscripted dialogs.
	const UE::StandIn::FUnscriptedDialogHandler TestHandler = UE::StandIn::SetUnscriptedDialogHandler(nullptr);
	EXPECT_FALSE(FDesktopPlatformModule::Get()->OpenDirectoryDialog(nullptr, TEXT("Pick a folder"), Folder, Folder));
	UE::StandIn::SetUnscriptedDialogHandler(TestHandler);
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("Unscripted folder dialog: Pick a folder")));
	// Unscripted dialogs are recorded too, one with the handler and one without it.
	EXPECT_EQ(UE::StandIn::TakeShownDirectoryDialogs().Num(), 2);
}

TEST(DesktopPlatform, TheFileOpenDialogAnswersFromItsScriptInOrder)
{
	IDesktopPlatform* Platform = FDesktopPlatformModule::Get();
	// The answer is a list because a file dialog can return several files.
	UE::StandIn::ScriptOpenFileDialogAnswer({TEXT("/srv/lenses/Prime 50.ulens")});
	UE::StandIn::ScriptOpenFileDialogCancel();
	TArray<FString> Files;
	EXPECT_TRUE(Platform->OpenFileDialog(nullptr, TEXT("Lens to import"), TEXT("/srv/lenses"), TEXT(""), TEXT("Lens|*.ulens"), EFileDialogFlags::None, Files));
	EXPECT_EQ(Files, TArray<FString>({TEXT("/srv/lenses/Prime 50.ulens")}));
	EXPECT_FALSE(Platform->OpenFileDialog(nullptr, TEXT("Take to open"), TEXT("/srv/takes"), TEXT("Take.rec"), TEXT("Take|*.rec"), EFileDialogFlags::Multiple, Files));
	// The one file left is the first call's answer; a dialog that cleared its output before the
	// cancel would leave 0.
	EXPECT_EQ(Files.Num(), 1) << "a cancel leaves the files";
	const TArray<UE::StandIn::FShownFileDialog> Shown = UE::StandIn::TakeShownOpenFileDialogs();
	ASSERT_EQ(Shown.Num(), 2);
	EXPECT_EQ(Shown[0].Title, FString(TEXT("Lens to import")));
	EXPECT_EQ(Shown[0].DefaultPath, FString(TEXT("/srv/lenses")));
	EXPECT_EQ(Shown[0].FileTypes, FString(TEXT("Lens|*.ulens")));
	EXPECT_EQ(Shown[0].Flags, uint32(EFileDialogFlags::None));
	EXPECT_EQ(Shown[1].DefaultFile, FString(TEXT("Take.rec")));
	EXPECT_EQ(Shown[1].Flags, uint32(EFileDialogFlags::Multiple));
	EXPECT_TRUE(Shown[1].bScripted);

	// The inner check runs within the caught statement and has to pass, since a second failure
	// there would break the rule of exactly one.
	EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(Platform->OpenFileDialog(nullptr, TEXT("Unasked"), TEXT(""), TEXT(""), TEXT(""), EFileDialogFlags::None, Files)),
		"Unscripted file dialog: Unasked");
	// The two earlier records were taken above, so index 0 is the unscripted dialog.
	EXPECT_FALSE(UE::StandIn::TakeShownOpenFileDialogs()[0].bScripted);
}

TEST(DesktopPlatform, TheFileSaveDialogAnswersFromItsOwnScript)
{
	IDesktopPlatform* Platform = FDesktopPlatformModule::Get();
	UE::StandIn::ScriptSaveFileDialogAnswer(TEXT("/srv/config/Stage A.cfg"));
	UE::StandIn::ScriptSaveFileDialogCancel();
	// An open dialog's answer is not a save dialog's.
	UE::StandIn::ScriptOpenFileDialogAnswer({TEXT("/srv/config/Other.cfg")});
	TArray<FString> Files;
	EXPECT_TRUE(Platform->SaveFileDialog(nullptr, TEXT("Config File to Save"), TEXT("/srv/config"), TEXT(""), TEXT("Config|*.cfg"), EFileDialogFlags::None, Files));
	EXPECT_EQ(Files, TArray<FString>({TEXT("/srv/config/Stage A.cfg")}));
	EXPECT_FALSE(Platform->SaveFileDialog(nullptr, TEXT("Take to write"), TEXT("/srv/takes"), TEXT("Take.rec"), TEXT("Take|*.rec"), EFileDialogFlags::None, Files));
	EXPECT_EQ(Files.Num(), 1) << "a cancel leaves the files";
	const TArray<UE::StandIn::FShownFileDialog> Shown = UE::StandIn::TakeShownSaveFileDialogs();
	ASSERT_EQ(Shown.Num(), 2);
	EXPECT_EQ(Shown[0].Title, FString(TEXT("Config File to Save")));
	EXPECT_EQ(Shown[0].DefaultPath, FString(TEXT("/srv/config")));
	EXPECT_EQ(Shown[0].DefaultFile, FString(TEXT("")));
	EXPECT_EQ(Shown[0].FileTypes, FString(TEXT("Config|*.cfg")));
	EXPECT_EQ(Shown[1].DefaultFile, FString(TEXT("Take.rec")));
	EXPECT_TRUE(Shown[1].bScripted);
	// Save dialogs keep their own record, so nothing has been noted for open dialogs yet.
	EXPECT_TRUE(UE::StandIn::TakeShownOpenFileDialogs().IsEmpty());

	// The save script is used up while an open answer still waits. The dialog must count as
	// unscripted and not fall back on that answer.
	EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(Platform->SaveFileDialog(nullptr, TEXT("Unasked"), TEXT(""), TEXT(""), TEXT(""), EFileDialogFlags::None, Files)),
		"Unscripted save-file dialog: Unasked");
	// Uses up the waiting open answer, which proves it was left alone and keeps it from reaching a
	// later test.
	EXPECT_TRUE(Platform->OpenFileDialog(nullptr, TEXT("Config File to Load"), TEXT(""), TEXT(""), TEXT("Config|*.cfg"), EFileDialogFlags::None, Files));
	EXPECT_EQ(Files, TArray<FString>({TEXT("/srv/config/Other.cfg")}));
	// Empties both records so that the counts in other tests start from nothing.
	UE::StandIn::TakeShownSaveFileDialogs();
	UE::StandIn::TakeShownOpenFileDialogs();
}
