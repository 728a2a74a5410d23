// The lens-file import command: one ".ulens" file asked for in the generic open folder, the
// chosen file remembered and imported, nothing on cancel, the active window brought forward.
#include "DesktopPlatformModule.h"
#include "EditorDirectories.h"
#include "EditorModuleSession.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandList.h"
#include "LogCapture.h"
#include "Vantor/VantorModule.h"
#include "Widgets/SWindow.h"

#include <fstream>

namespace
{
	const TCHAR* const ImportFailure = TEXT("Failed to import .ulens file!");
}

class FImportUnrealLens : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		Window = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(800, 600)));
		UE::StandIn::TakeShownOpenFileDialogs();
	}

	void TearDown() override
	{
		FSlateApplication::Get().RequestDestroyWindow(Window.ToSharedRef());
		FEditorModuleSession::TearDown();
	}

	void ImportUnrealLens()
	{
		const FVantorModule& Module = FModuleManager::GetModuleChecked<FVantorModule>(TEXT("Vantor"));
		ASSERT_TRUE(Module.GetPluginCommands()->TryExecuteAction(FInputBindingManager::Get().FindCommandInContext(TEXT("VirtualCamera"), TEXT("ImportUnrealLens")).ToSharedRef()));
	}

	// The one dialog the command showed, as the command asks for a lens file, starting in the
	// generic open folder (slot 6).
	void ExpectOneLensFileDialog(const FString& StartFolder)
	{
		static_assert(ELastDirectory::GENERIC_OPEN == 6);
		const TArray<UE::StandIn::FShownFileDialog> Shown = UE::StandIn::TakeShownOpenFileDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Title, FString(TEXT("Unreal lens to import")));
		EXPECT_EQ(Shown[0].DefaultPath, StartFolder);
		EXPECT_EQ(Shown[0].DefaultFile, FString());
		EXPECT_EQ(Shown[0].FileTypes, FString(TEXT("Unreal LensFile|*.ulens")));
		EXPECT_EQ(Shown[0].Flags, uint32(EFileDialogFlags::None));
	}

	TSharedPtr<SWindow> Window;
};

TEST_F(FImportUnrealLens, ACancelImportsNothingAndStillBringsTheWindowForward)
{
	const FString StartFolder = FEditorDirectories::Get().GetLastDirectory(ELastDirectory::GENERIC_OPEN);
	UE::StandIn::ScriptOpenFileDialogCancel();
	FLogCapture Log;
	ImportUnrealLens();
	ExpectOneLensFileDialog(StartFolder);
	EXPECT_FALSE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, ImportFailure));
	EXPECT_EQ(FEditorDirectories::Get().GetLastDirectory(ELastDirectory::GENERIC_OPEN), StartFolder);
	EXPECT_EQ(Window->GetBringToFrontRequests(), 1);
}

TEST_F(FImportUnrealLens, AChosenFileIsRememberedAndImported)
{
	// Empty text is no lens file: the import says so, which shows it read the chosen file.
	const FString LensFile = FPaths::ProjectDir() + TEXT("Broken.ulens");
	std::ofstream(TCHAR_TO_UTF8(*LensFile)).flush();
	const FString StartFolder = FEditorDirectories::Get().GetLastDirectory(ELastDirectory::GENERIC_OPEN);
	UE::StandIn::ScriptOpenFileDialogAnswer({LensFile});
	FLogCapture Log;
	ImportUnrealLens();
	ExpectOneLensFileDialog(StartFolder);
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, ImportFailure));
	EXPECT_EQ(FEditorDirectories::Get().GetLastDirectory(ELastDirectory::GENERIC_OPEN), LensFile);
	EXPECT_EQ(Window->GetBringToFrontRequests(), 1);

	// The next dialog starts where the last choice was.
	UE::StandIn::ScriptOpenFileDialogCancel();
	ImportUnrealLens();
	ExpectOneLensFileDialog(LensFile);
}
