#include "Export/ExportSession.h"
#include "Export/ImageProbe.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "Converters/CoreTextConverters.h"
#include "Misc/Paths.h"
#include "VantorFunctions.h"

using namespace Tessaly::API;

namespace
{
	using FExportDriver = FExportSession;

	const FString FileExistsTitle = TEXT("Exported File Already Exists");

	// The path goes through UTF-8 into the engine's string, so the text can be compared with the
	// dialog's message as a whole.
	FString FileExistsMessage(const std::filesystem::path& File)
	{
		return TEXT("File: ") + FString(UTF8_TO_TCHAR(File.string().c_str())) + TEXT(" already exists. Do you want to overwrite (YES) or auto rename (NO)?");
	}

	// What the label of a take's progress starts with.
	FString ProgressLabel(FVantorIdentifier Take)
	{
		// For a recording named Shot in version 2 this gives "Exporting Shotv2 " with a space at
		// the end. The frame count follows that space, and it keeps version 2 from matching a
		// label of version 20.
		FRecordingSettings Settings;
		EXPECT_TRUE(UVantorFunctions::GetRecordingConfiguration(Take, Settings));
		return TEXT("Exporting ") + Settings.RecordingName + TEXT("v") + FString::FromInt(Settings.Version) + TEXT(" ");
	}

	TEST_F(FExportDriver, AnEmptyQueueAddsNothingAndAsksNothing)
	{
		RunEditorFrame();
		EXPECT_EQ(SnapshotActorsInLevel(), 0);
		EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), 0);
		EXPECT_EQ(UE::StandIn::TakeSlowTaskTexts().Num(), 0);
		EXPECT_EQ(DrawnCaptures().Num(), 0);
		EXPECT_FALSE(Behaviour().Export.GetExportingStatus().bIsExporting);
	}

	// Recording holds the queue back without dropping it: the frame during the second take draws
	// nothing and leaves the task queued, and the first frame after the stop serves it.
	TEST_F(FExportDriver, AQueueWaitsWhileATakeRecordsAndIsServedAfterIt)
	{
		const FVantorIdentifier Take = RecordTake("Waiting", 10);
		UseExportSettings(1, 1);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		RunEditorFrame();
		EXPECT_EQ(UE::StandIn::TakeSlowTaskTexts().Num(), 0);
		EXPECT_EQ(DrawnCaptures().Num(), 0);
		EXPECT_FALSE(QueueIsEmpty());
		REC_StopRecording();
		RunEditorFrame();
		EXPECT_GT(UE::StandIn::TakeSlowTaskTexts().Num(), 0);
		EXPECT_TRUE(NothingLeftToServe());
	}

	TEST_F(FExportDriver, TwoPromptedTakesAreAnsweredByYesAllAndRenderedInOneFrameWithTheirPoses)
	{
		const FVantorIdentifier First = RecordTake("First", 10);
		const FVantorIdentifier Second = RecordTake("Second", 10);
		// A first export writes the files the second one finds.
		UseExportSettings(1, 1);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({First, Second}));
		RunEditorFrame();
		ASSERT_EQ(WaitForResults(2).size(), 2u);
		const std::vector<std::filesystem::path> Written = ImagesIn(ExportFolder);
		ASSERT_FALSE(Written.empty());
		// Drops the first export's progress texts, so that the texts read later belong to the
		// second export alone.
		UE::StandIn::TakeSlowTaskTexts();
		// Reading the captures does not clear them, so the second export's views are those from
		// this index on.
		const int32 CapturesBefore = DrawnCaptures().Num();

		UseExportSettings(1, 0);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({First, Second}));
		// A single answer is scripted for two takes: YesAll has to hold for the second take too,
		// which is why exactly one dialog may show up.
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::YesAll);
		RunEditorFrame();

		const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Dialogs.Num(), 1);
		EXPECT_EQ(Dialogs[0].Type, EAppMsgType::YesNoYesAllNoAllCancel);
		EXPECT_EQ(Dialogs[0].Title, FileExistsTitle);
		// The first take's first image is the first file found.
		EXPECT_EQ(Dialogs[0].Message, FileExistsMessage(Written.front()));
		EXPECT_TRUE(NothingLeftToServe()) << "both takes are rendered in the one frame";
		EXPECT_EQ(SnapshotActorsInLevel(), 0);
		const TArray<FString> Texts = UE::StandIn::TakeSlowTaskTexts();
		ASSERT_FALSE(Texts.IsEmpty());
		EXPECT_TRUE(Texts[0].StartsWith(ProgressLabel(First) + TEXT("0/")));
		// The first text names the first take and the last one the second, so the queue is served
		// in the order of the request.
		EXPECT_TRUE(Texts.Last().StartsWith(ProgressLabel(Second)));
		// Every capture of the export came from one actor's component in this level.
		const TArray<UE::StandIn::FSceneCaptureView> Views = DrawnCaptures();
		// One capture is made per progress step. A higher count would mean frames drawn twice, a
		// lower one frames announced but not drawn.
		EXPECT_EQ(Views.Num() - CapturesBefore, Texts.Num());
		const std::vector<Tessaly::ExportTaskResult> Results = WaitForResults(2);
		ASSERT_EQ(Results.size(), 2u);
		for (const Tessaly::ExportTaskResult& Result : Results) EXPECT_TRUE(Result.bSucceeded) << Result.RecordingId;
		// Overwritten, not renamed: the same files.
		EXPECT_EQ(ImagesIn(ExportFolder), Written);

		// The first and last image of a take show their frames' focal lengths, made opaque.
		// Every image shows its own frame's pose: the capture made for it, and the take moved.
		const std::vector<std::filesystem::path> Overwritten = ImagesIn(ExportFolder);
		// The loop pairs files and captures by index, which works because there is one file per
		// capture and the files are listed in the order they were drawn.
		ASSERT_EQ(static_cast<int32>(Overwritten.size()), Views.Num() - CapturesBefore);
		for (size_t Index = 0; Index < Overwritten.size(); ++Index)
		{
			const FProbedImage Image = ProbeImage(Overwritten[Index]);
			// The scene's colour is computed from where the camera stood for this capture. An
			// image that shows another frame's pose therefore has the wrong colour at its centre.
			const FColor Drawn = ExportSceneColor(Views[CapturesBefore + static_cast<int32>(Index)].ViewTransform.GetLocation());
			EXPECT_EQ(Image.Width, 64);
			EXPECT_EQ(Image.Centre, (std::array<int, 3>{Drawn.R, Drawn.G, Drawn.B})) << Overwritten[Index];
		}
		// Both takes are equally long, so half the file count less one is the first take's last
		// image: of 20 files that is index 9. Its colour must differ from the first image's, or a
		// camera that never moved would pass the loop above.
		EXPECT_NE(ProbeImage(Overwritten.front()).Centre, ProbeImage(Overwritten[Overwritten.size() / 2 - 1]).Centre);
	}

	// A cancel at frame 40 of 100, at a small width: the cap has its own case, since 40 frames
	// at 8192 wide cost most of a minute of encoding.
	TEST_F(FExportDriver, ACancelMidwayEmptiesTheQueueAndAsksForNoSequence)
	{
		const FVantorIdentifier Take = RecordTake("Cancelled", 110);
		UseExportSettings(1, 1, 64, {}, "", 99);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
		const int32 Frames = NextTaskFrames();
		// Checked before the cancel is scripted: a task of 41 frames or fewer could end by itself
		// and the test would show nothing about cancelling.
		ASSERT_EQ(Frames, 100);
		// The labels count from 0, so 41 steps run from "0/100" to "40/100" and the cancel takes
		// effect at frame 40.
		UE::StandIn::ScriptSlowTaskCancelAfterFrames(41);
		bool bCreated = false;
		const FDelegateHandle Native = FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.AddLambda([&](uint32, FString, FString) { bCreated = true; });
		RunEditorFrame();
		FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.Remove(Native);

		const TArray<FString> Texts = UE::StandIn::TakeSlowTaskTexts();
		ASSERT_EQ(Texts.Num(), 41);
		const FString Suffix = TEXT("/") + FString::FromInt(Frames);
		EXPECT_EQ(Texts[0], ProgressLabel(Take) + TEXT("0") + Suffix);
		EXPECT_EQ(Texts.Last(), ProgressLabel(Take) + TEXT("40") + Suffix);
		EXPECT_TRUE(QueueIsEmpty());
		EXPECT_EQ(SnapshotActorsInLevel(), 0);
		// A cancelled export has to close its progress dialog as well as empty the queue and
		// remove the snapshot actor.
		EXPECT_EQ(UE::StandIn::NumActiveSlowTasks(), 0);
		EXPECT_FALSE(bCreated);
	}

	TEST_F(FExportDriver, AnImageTaskWithNowhereToRenderFailsWithAnError)
	{
		const FVantorIdentifier Take = RecordTake("Nowhere", 10);
		FWorldContext& Editor = GEditor->GetEditorWorldContext();
		UWorld* World = Editor.World();
		ULevel* Level = World->GetCurrentLevel();
		// One way to leave the export without a place to render, together with the step that
		// undoes it.
		struct FCase
		{
			const char* Name;
			TFunction<void()> Break;
			TFunction<void()> Mend;
		};
		const FCase Cases[] = {
			{"no world", [&] { Editor.SetCurrentWorld(nullptr); }, [&] { Editor.SetCurrentWorld(World); }},
			{"no level to add the snapshot actor to", [&] { World->PersistentLevel = nullptr; }, [&] { World->PersistentLevel = Level; }},
		};
		// The log keeps its lines from case to case, so the expected count grows: 1 after the
		// first case, 2 after the second. A task tried repeatedly would push it higher.
		int32 Expected = 0;
		const FString Message = FString::Printf(TEXT("Exporting the images of recording %u needs a level to render in: its export fails!"), Take.Identifier);
		for (const FCase& Case : Cases)
		{
			// The request is made anew for each case, because the failed task leaves the queue.
			UseExportSettings(1, 1);
			ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
			Case.Break();
			// Returns: the task is not served again and again within the call.
			Behaviour().Export.DoExportUpdate();
			// The editor is made whole again before anything is checked, so that the checks below
			// and the next case have a world and a level to work with.
			Case.Mend();
			int32 Errors = 0;
			for (const FLogCapture::FLine& Line : Log.Lines())
			{
				Errors += Line.Category == FName(TEXT("VantorLog")) && Line.Verbosity == ELogVerbosity::Error
					&& Line.Text.Contains(Message) ? 1 : 0;
			}
			EXPECT_EQ(Errors, ++Expected) << Case.Name;
			EXPECT_TRUE(QueueIsEmpty()) << Case.Name;
			EXPECT_EQ(SnapshotActorsInLevel(), 0) << Case.Name;
			EXPECT_EQ(DrawnCaptures().Num(), 0) << Case.Name;
			EXPECT_EQ(UE::StandIn::NumActiveSlowTasks(), 0) << Case.Name;
			EXPECT_FALSE(Behaviour().Export.GetExportingStatus().bIsExporting) << Case.Name;
		}
		// Looked at once after both cases: a task that fails leaves no image behind.
		EXPECT_TRUE(ImagesIn(ExportFolder).empty());
	}

	TEST_F(FExportDriver, AWideExportIsCappedAt8192)
	{
		const FVantorIdentifier Take = RecordTake("Wide", 10);
		UseExportSettings(1, 1, 10000);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
		// Frames of this size are slow to encode, and the size of the first capture is enough to
		// show the cap, so the export is cancelled early.
		UE::StandIn::ScriptSlowTaskCancelAfterFrames(2);
		RunEditorFrame();

		const TArray<UE::StandIn::FSceneCaptureView> Views = DrawnCaptures();
		ASSERT_FALSE(Views.IsEmpty());
		const UCineCameraComponent* Cine = Behaviour().GetVantorCameraActor()->GetCineCameraComponent();
		// The height follows from the capped width and the camera's aspect ratio, not from the
		// 10000 asked for. At 16:9 that is 8192 / (16 / 9) = 4608, which is checked as a plain
		// number when the camera has that ratio.
		const int32 Height = FMath::RoundToInt(8192.0f / Cine->AspectRatio);
		EXPECT_EQ(Views[0].Size, FIntPoint(8192, Height));
		if (FMath::IsNearlyEqual(Cine->AspectRatio, 16.0f / 9.0f, 1e-3f))
		{
			EXPECT_EQ(Height, 4608);
		}
		EXPECT_TRUE(QueueIsEmpty());
	}

	// Both tasks are queued before the frame runs, with the width changed in between. The first
	// must still render at 64: a task keeps the settings it was queued with, and the image size is
	// set up again when the next task needs another.
	TEST_F(FExportDriver, ALaterTaskOfAnotherWidthGetsItsOwnImageSize)
	{
		const FVantorIdentifier First = RecordTake("Narrow", 10);
		UseExportSettings(1, 1, 64);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({First}));
		const FVantorIdentifier Second = RecordTake("Wide", 10);
		UseExportSettings(1, 1, 128);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Second}));
		RunEditorFrame();
		const TArray<UE::StandIn::FSceneCaptureView> Views = DrawnCaptures();
		ASSERT_FALSE(Views.IsEmpty());
		EXPECT_EQ(Views[0].Size.X, 64);
		EXPECT_EQ(Views.Last().Size.X, 128);
		EXPECT_TRUE(NothingLeftToServe());
	}

	// With 0 as the first setting the request writes an .fbx file. Nothing is left for the frame
	// to render, so neither a progress text nor a capture appears.
	TEST_F(FExportDriver, AnFbxOfATakeWithoutPlatformingIsWrittenByTheRequestAlone)
	{
		const FVantorIdentifier Take = RecordTake("Plain", 10);
		UseExportSettings(0, 1);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
		RunEditorFrame();
		EXPECT_EQ(UE::StandIn::TakeSlowTaskTexts().Num(), 0);
		EXPECT_EQ(DrawnCaptures().Num(), 0);
		EXPECT_FALSE(ImagesIn(ExportFolder, ".fbx").empty());
	}

	TEST_F(FExportDriver, ANativeExportAsksTheEditorForASequenceInTheTakesFolder)
	{
		const FVantorIdentifier Take = RecordTake("Take 3", 10);
		// An absolute folder inside the project's content folder, which the export has to turn
		// into the package path /Game/Takes/Day1/.
		const std::string Folder = TCHAR_TO_UTF8(*(FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()) + TEXT("Takes/Day1")));
		UseExportSettings(3, 1, 64, Folder, "Ep1-");
		TArray<FString> Asked;
		const FDelegateHandle Native = FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.AddLambda([&](uint32 Id, FString Name, FString Path) {
			EXPECT_EQ(Id, Take.Identifier);
			// The event is sent while the export still counts as running; the status goes back to
			// false by the end of the frame, as checked below.
			EXPECT_TRUE(Behaviour().Export.GetExportingStatus().bIsExporting);
			Asked.Add(Path + Name);
		});
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
		RunEditorFrame();
		FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.Remove(Native);
		FRecordingSettings Settings;
		ASSERT_TRUE(UVantorFunctions::GetRecordingConfiguration(Take, Settings));
		ASSERT_EQ(Asked.Num(), 1);
		// Folder, prefix, recording name, "v" and version joined together. The space in "Take 3"
		// becomes an underscore, since the name has to serve as an asset name.
		EXPECT_EQ(Asked[0], TEXT("/Game/Takes/Day1/Ep1-Take_3v") + FString::FromInt(Settings.Version));
		EXPECT_TRUE(NothingLeftToServe());
		EXPECT_FALSE(Behaviour().Export.GetExportingStatus().bIsExporting);
	}

	TEST_F(FExportDriver, TheSequenceFolderIsFoundByTheContentFolderPrefix)
	{
		const FString Content = FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir());
		const FString Project = FPaths::ConvertRelativePathToFull(FPaths::ProjectDir());
		struct FCase
		{
			FString Path;
			FString Folder;
			bool bRefused;
		};
		// The content folder itself, with or without its final slash, gives the default folder
		// without a question. Dots are resolved before the comparison: Takes/../Day2 stays inside,
		// ../Saved/Takes leads out and is refused. ContentBackup begins with the same letters as
		// the content folder but is a different one, so the prefix must end at a slash. Characters
		// are replaced one for one: in "Shot&Co, #2" the comma, the space and the # give three
		// underscores.
		const FCase Cases[] = {
			{Content + TEXT("Takes/Day1"), TEXT("/Game/Takes/Day1/"), false},
			{Content + TEXT("Takes/Day1/"), TEXT("/Game/Takes/Day1/"), false},
			{Content, TEXT("/Game/Vantor_LevelSequences/"), false},
			{Content.LeftChop(1), TEXT("/Game/Vantor_LevelSequences/"), false},
			{Content + TEXT("Takes/../Day2"), TEXT("/Game/Day2/"), false},
			// Folders no package may be in go to the names the engine accepts.
			{Content + TEXT("Vantor LevelSequences"), TEXT("/Game/Vantor_LevelSequences/"), false},
			{Content + TEXT("Day 1.Takes/Shot&Co, #2"), TEXT("/Game/Day_1_Takes/Shot_Co___2/"), false},
			{Project + TEXT("ContentBackup/Takes"), TEXT("/Game/Vantor_LevelSequences/"), true},
			{Project + TEXT("Content Projects/Takes"), TEXT("/Game/Vantor_LevelSequences/"), true},
			{Content + TEXT("../Saved/Takes"), TEXT("/Game/Vantor_LevelSequences/"), true},
			{TEXT("/Elsewhere/Content/Takes"), TEXT("/Game/Vantor_LevelSequences/"), true},
		};
		for (const FCase& Case : Cases)
		{
			FReviewExportSettings Stored = UVantorFunctions::GetReviewExportSettings();
			// A marker no case uses as its path, so that any write to the stored setting shows.
			Stored.FilePath = TEXT("/Stored/Before");
			UVantorFunctions::SetReviewExportSettings(Stored);
			if (Case.bRefused) UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
			EXPECT_EQ(ExportSystem::LevelSequenceFolderForExport(Case.Path), Case.Folder) << TCHAR_TO_UTF8(*Case.Path);
			const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
			// An assertion that ends the test, because the refused cases read Dialogs[0] below.
			ASSERT_EQ(Dialogs.Num(), Case.bRefused ? 1 : 0) << TCHAR_TO_UTF8(*Case.Path);
			const FString StoredPath = UVantorFunctions::GetReviewExportSettings().FilePath;
			if (!Case.bRefused)
			{
				EXPECT_EQ(StoredPath, FString(TEXT("/Stored/Before"))) << TCHAR_TO_UTF8(*Case.Path);
				continue;
			}
			EXPECT_EQ(Dialogs[0].Type, EAppMsgType::Ok);
			EXPECT_EQ(Dialogs[0].Message, FString(TEXT("You must select a folder within the project's content directory. Sequences will be exported to the default path of Content/Vantor_LevelSequences.")));
			// A refusal also puts the project's content folder into the stored settings, in place
			// of the path set before.
			EXPECT_EQ(StoredPath, FPaths::ProjectContentDir()) << TCHAR_TO_UTF8(*Case.Path);
		}
	}

	TEST_F(FExportDriver, AFolderAndPrefixBeyondAsciiComeBackAsSetAndTheContentFolderOfThatNameTakesTheSequences)
	{
		const FString Folder = FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()) + TEXT("Caf\u00e9 \u00dcmlaut \u65e5\u672c");
		// Built from the UTF-8 bytes, so the folder created on disk has the same name as the one
		// the export is given.
		const std::filesystem::path FolderOnDisk(TCHAR_TO_UTF8(*Folder));
		std::filesystem::create_directories(FolderOnDisk);
		const FVantorIdentifier Take = RecordTake("Take", 10);
		UseExportSettings(1, 1);
		// Folder and prefix are laid over the settings made just above, which leaves the remaining
		// values as UseExportSettings set them.
		FReviewExportSettings Settings = UVantorFunctions::GetReviewExportSettings();
		Settings.FilePath = Folder;
		Settings.FilePrefix = TEXT("B\u00fchne-");
		UVantorFunctions::SetReviewExportSettings(Settings);

		const FReviewExportSettings Read = UVantorFunctions::GetReviewExportSettings();
		EXPECT_EQ(Read.FilePath, Folder);
		EXPECT_EQ(Read.FilePrefix, Settings.FilePrefix);
		// The export reads the folder back from the core: it lies inside the content folder.
		EXPECT_EQ(ExportSystem::LevelSequenceFolderForExport(Read.FilePath), FString(TEXT("/Game/Caf\u00e9_\u00dcmlaut_\u65e5\u672c/")));
		// No dialog means the folder was recognised as lying inside the content folder. Its spaces
		// became underscores while the letters beyond ASCII stayed as they were.
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());

		// The images go into that folder, named with the prefix.
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
		RunEditorFrame();
		ASSERT_EQ(WaitForResults(1).size(), 1u);
		const std::vector<std::filesystem::path> Written = ImagesIn(FolderOnDisk);
		ASSERT_FALSE(Written.empty());
		for (const std::filesystem::path& Image : Written) EXPECT_TRUE(Image.filename().string().starts_with("B\xC3\xBChne-")) << Image;
	}

	TEST_F(FExportDriver, SequenceNamesKeepOnlyLettersDigitsHyphensAndUnderscores)
	{
		struct FCase
		{
			FString Name;
			FString Sanitized;
		};
		// Each refused character becomes one underscore and runs are not merged, so a name keeps
		// its length. The third name is split into two literals because the D would otherwise be
		// read as part of the hex escape before it.
		const FCase Cases[] = {
			{TEXT("Ep1-Take 3v2"), TEXT("Ep1-Take_3v2")},
			{TEXT("!@#$%^&*()=`~<>,./?;'\"\\:[]{}| "), TEXT("______________________________")},
			{TEXT("A\tB\nC\x01" "D\x7F"), TEXT("A_B_C_D_")},
			{TEXT("Keep_me-9"), TEXT("Keep_me-9")},
		};
		for (const FCase& Case : Cases)
		{
			// SanitizeExportName changes the string it is given, so it works on a copy of the
			// constant case.
			FString Name = Case.Name;
			SanitizeExportName(Name);
			EXPECT_EQ(Name, Case.Sanitized);
		}
		// For an identifier without a recording there is no name to build on: a fixed one is
		// returned, without the prefix and with its space left in.
		EXPECT_EQ(ExportSystem::LevelSequenceNameForExport(TEXT("Ep1-"), FVantorIdentifier{999999}), FString(TEXT("Exported Recording")));
	}
}
