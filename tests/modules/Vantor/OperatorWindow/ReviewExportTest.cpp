// The review page's "Export" section with takes the real core recorded: its defaults on a fresh
// per-user store read back from the settings file, the format-dependent rows, the frame range
// against the take's length, the save path's commit, and the export of the selected takes read
// back with assimp.
#include "OperatorWindow/OperatorWindowSession.h"

#include "LogCapture.h"
#include "Misc/MessageDialog.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"

#include "Tessaly/API/RevApi.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

namespace
{
	class FReviewExport : public FOperatorWindowSession
	{
	protected:
		void Review(const TArray<FVantorIdentifier>& Takes)
		{
			if (!Tab)
			{
				OpenOperatorWindow();
				ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
				RunFrames();
			}
			UVCamFunctions::SelectRecording(Takes, false);
			RunFrames(2);
		}

		bool IsEnabledWithItsParents(const TSharedRef<SWidget>& Widget)
		{
			for (TSharedPtr<SWidget> Each = Widget; Each; Each = Each->GetParentWidget())
			{
				if (!Each->IsEnabled()) return false;
			}
			return true;
		}

		// The check box of the toggle whose label text is Label (a label of two lines is drawn as two).
		TSharedRef<SWidget> ToggleBox(const FString& Label)
		{
			for (const TSharedRef<SWidget>& Text : SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("STextBlock")))
			{
				if (StaticCastSharedRef<STextBlock>(Text)->GetText().ToString() != Label) continue;
				for (TSharedPtr<SWidget> Parent = Text->GetParentWidget(); Parent; Parent = Parent->GetParentWidget())
				{
					const TArray<TSharedRef<SWidget>> Boxes = SlateTest::FindWidgetsOfType(Parent.ToSharedRef(), TEXT("SCheckBox"));
					if (!Boxes.IsEmpty() && Text->GetCachedGeometry().GetLocalSize().X > 0.0) return Boxes[0];
				}
			}
			ADD_FAILURE() << "no toggle " << TCHAR_TO_UTF8(*Label);
			return SNullWidget::NullWidget;
		}

		TSharedRef<SEditableTextBox> PathBox() { return StaticCastSharedRef<SEditableTextBox>(Around(TEXT("Save Path"), TEXT("SEditableTextBox"))); }

		void CommitPath(const FString& Text)
		{
			const TSharedRef<SEditableTextBox> Box = PathBox();
			ASSERT_TRUE(SlateTest::Click(Box));
			Box->SelectAllText();
			SlateTest::Paste(Text);
			SlateTest::PressKey(EKeys::Enter);
			RunFrames();
		}

		// The "Start" and "End" fields of the frame range, in that order.
		TArray<TSharedRef<SWidget>> FrameRangeFields()
		{
			return SlateTest::FindWidgetsOfType(Around(TEXT("Frame Range"), TEXT("Quill::Row")), TEXT("SSpinBox<T>"));
		}

		void TypeIntoBox(const TSharedRef<SWidget>& Box, const FString& Text)
		{
			ASSERT_TRUE(SlateTest::Click(Box));
			SlateTest::Type(Text);
			SlateTest::PressKey(EKeys::Enter);
			RunFrames();
		}

		nlohmann::json StoredExport()
		{
			RunFrames();
			const nlohmann::json Settings = ReadSettings(GlobalSettingsFile());
			return Settings.is_object() ? Settings : nlohmann::json();
		}

		static std::filesystem::path Scratch() { return std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "ExportScratch"; }
	};
}

TEST_F(FReviewExport, AFreshStoreShowsTheDefaultsAndTheFormatRowsFollowTheFormat)
{
	const FVantorIdentifier Take = RecordTake(12);
	Review({Take});

	FString Standard = FPaths::ProjectContentDir();
	FPaths::MakeStandardFilename(Standard);
	ASSERT_TRUE(Standard.StartsWith(TEXT("../")));
	// Written in standard form, it reaches the core as the full path, the only one it exports to.
	const FString Content = FPaths::ConvertRelativePathToFull(Standard);
	ASSERT_TRUE(Content.StartsWith(TEXT("/")));
	EXPECT_EQ(PathBox()->GetText().ToString(), Content);
	EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().FilePath, Content) << "written on first display";
	EXPECT_NE(StoredExport().dump().find(TCHAR_TO_UTF8(*Content)), std::string::npos) << "in the settings file after the next update";
	EXPECT_EQ(Showing(TEXT("File Conflict Policy")), TEXT("Prompt"));
	EXPECT_EQ(Showing(TEXT("File Format")), TEXT("FBX Binary"));
	for (const TCHAR* Toggle : {TEXT("Subfolders for \nMulti-Export"), TEXT("Start from\nembedded timecode"), TEXT("Use relative frame\ntimes")})
	{
		EXPECT_EQ(StaticCastSharedRef<SCheckBox>(ToggleBox(Toggle))->GetCheckedState(), ECheckBoxState::Unchecked) << TCHAR_TO_UTF8(Toggle);
	}
	EXPECT_FALSE(IsShown(TEXT("Image Width")));

	struct FFormatCase
	{
		const TCHAR* Format;
		bool bWidth;
		bool bQuality;
		bool bSubfolders;
		bool bTimecode;
	};
	const FFormatCase Cases[] = {{TEXT("JPG"), true, true, true, false}, {TEXT("PNG"), true, false, true, false}, {TEXT("FBX ASCII"), false, false, false, false},
		{TEXT("Level Sequence"), false, false, false, true}, {TEXT("FBX Binary"), false, false, false, false}};
	for (const FFormatCase& Case : Cases)
	{
		Choose(TEXT("File Format"), Case.Format);
		RunFrames();
		EXPECT_EQ(Showing(TEXT("File Format")), Case.Format);
		EXPECT_EQ(IsShown(TEXT("Image Width")), Case.bWidth) << TCHAR_TO_UTF8(Case.Format);
		EXPECT_EQ(IsShown(TEXT("JPG Quality")), Case.bQuality) << TCHAR_TO_UTF8(Case.Format);
		EXPECT_EQ(IsEnabledWithItsParents(ToggleBox(TEXT("Subfolders for \nMulti-Export"))), Case.bSubfolders) << TCHAR_TO_UTF8(Case.Format);
		EXPECT_EQ(IsEnabledWithItsParents(ToggleBox(TEXT("Start from\nembedded timecode"))), Case.bTimecode) << TCHAR_TO_UTF8(Case.Format);
		if (Case.bQuality)
		{
			EXPECT_EQ(SpinBox<int32>(TEXT("Image Width"))->GetValue(), 720);
			EXPECT_EQ(SpinBox<int32>(TEXT("JPG Quality"))->GetValue(), 50);
		}
	}
	EXPECT_FALSE(UVantorFunctions::GetReviewExportSettings().FBXSettings.bAscii);

	Choose(TEXT("File Format"), TEXT("JPG"));
	FReviewExportSettings Stored = UVantorFunctions::GetReviewExportSettings();
	Stored.ImageSettings.JPGQuality = 250;
	UVantorFunctions::SetReviewExportSettings(Stored);
	RunFrames(2);
	EXPECT_EQ(SpinBox<int32>(TEXT("JPG Quality"))->GetValue(), 100);
	EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().ImageSettings.JPGQuality, 100);
}

TEST_F(FReviewExport, TheFrameRangeKeepsToTheTakeAndThePathIsCleanedOrRefused)
{
	const FVantorIdentifier Take = RecordTake(12);
	Review({Take});
	// Every frame of the take, the last one too.
	const int32 Frames = Tessaly::API::REV_GetNumFrames(static_cast<int32>(Take.Identifier));
	ASSERT_GT(Frames, 2);
	const TArray<TSharedRef<SWidget>> Range = FrameRangeFields();
	ASSERT_EQ(Range.Num(), 2);
	TypeIntoBox(Range[0], FString::FromInt(Frames + 50));
	EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().FrameStart, Frames - 1);
	EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().FrameEnd, Frames - 1) << "raised with the start";
	TypeIntoBox(FrameRangeFields()[1], TEXT("0"));
	EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().FrameEnd, 0);
	EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().FrameStart, 0) << "lowered with the end";

	// Backslashes and a doubled separator are cleaned; a space inside a folder name stays.
	const std::filesystem::path Folder = Scratch() / "My Takes" / "a" / "b";
	std::filesystem::create_directories(Folder);
	const FString Dir = FString(UTF8_TO_TCHAR((Scratch() / "My Takes").c_str()));
	CommitPath(TEXT(" ") + Dir + TEXT("\\a//b "));
	EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().FilePath, Dir + TEXT("/a/b"));
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
	CommitPath(Dir + TEXT("\\missing//b"));
	const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
	ASSERT_EQ(Dialogs.Num(), 1);
	EXPECT_EQ(Dialogs[0].Message, FString::Printf(TEXT("Directory [%s/missing/b] does not exist!"), *Dir));
	EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().FilePath, Dir + TEXT("/a/b"));
}

TEST_F(FReviewExport, TwoSelectedTakesExportTheirWholeRangeAsOneFbxEach)
{
	const FVantorIdentifier First = RecordTake(12);
	const FVantorIdentifier Second = RecordTake(12);
	Review({First, Second});
	EXPECT_TRUE(IsShown(TEXT("Multi-export will always use the full frame-range of every recording!")));
	EXPECT_FALSE(IsShown(TEXT("Frame Range")));
	EXPECT_FALSE(IsShown(TEXT("Clip Information")));

	const std::filesystem::path Folder = Scratch() / "Fbx";
	std::filesystem::create_directories(Folder);
	CommitPath(FString(UTF8_TO_TCHAR(Folder.c_str())));
	Choose(TEXT("File Format"), TEXT("FBX Binary"));
	ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(TEXT("Export your recording"))));
	const auto Exported = [&Folder] {
		int32 Count = 0;
		std::error_code Error;
		for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error)) Count += Entry.path().extension() == ".fbx" ? 1 : 0;
		return Count;
	};
	ASSERT_TRUE(RunFramesUntil([&Exported] { return Exported() == 2; })) << Exported() << " files";
	RunFrames(5);
	for (const auto& Entry : std::filesystem::directory_iterator(Folder))
	{
		Assimp::Importer Importer;
		const aiScene* Scene = Importer.ReadFile(Entry.path().string(), 0);
		ASSERT_NE(Scene, nullptr) << Entry.path() << ": " << Importer.GetErrorString();
		EXPECT_NE(Scene->mRootNode, nullptr);
	}
}

TEST_F(FReviewExport, ExportWithTheDefaultSavePathWritesTheTakeIntoTheContentFolder)
{
	const FVantorIdentifier Take = RecordTake(12);
	Review({Take});
	const std::filesystem::path Content = TCHAR_TO_UTF8(*FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()));
	const auto Exported = [&Content] {
		std::error_code Error;
		for (const auto& Entry : std::filesystem::directory_iterator(Content, Error))
		{
			if (Entry.path().extension() == ".fbx") return Entry.path();
		}
		return std::filesystem::path();
	};
	ASSERT_TRUE(Exported().empty());
	ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(TEXT("Export your recording"))));
	ASSERT_TRUE(RunFramesUntil([&Exported] { return !Exported().empty(); }));
	RunFrames(5);
	Assimp::Importer Importer;
	EXPECT_NE(Importer.ReadFile(Exported().string(), 0), nullptr) << Exported() << ": " << Importer.GetErrorString();
	EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
	std::filesystem::remove(Exported());
}

TEST_F(FReviewExport, AFolderTheCoreRefusesIsShownWithTheCoresReason)
{
	const FVantorIdentifier Take = RecordTake(12);
	Review({Take});
	// As a per-user settings file written elsewhere may hold it: never through the engine's setter.
	Tessaly::ReviewExportSettings Core;
	ASSERT_NE(Tessaly::API::REV_GetExportSettings(&Core), nullptr);
	Core.FilePath = "Takes/Out";
	Tessaly::API::REV_SetExportSettings(&Core);
	RunFrames();
	FLogCapture Log;
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
	ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(TEXT("Export your recording"))));
	RunFrames();
	const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
	ASSERT_EQ(Dialogs.Num(), 1);
	EXPECT_EQ(Dialogs[0].Message, FString(TEXT("Trying to export to a folder that is not an absolute path: \"Takes/Out\"! Aborting export!")));
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Trying to export to a folder that is not an absolute path")));
}
