// An editor on the level /Game/Maps/Stage with a plug-in viewport, whose scene captures draw a
// colour that tells the capture's field of view, and takes exported through the real core into
// this test's own folder.
#pragma once

#include "Behaviour/EditorSession.h"
#include "Viewports/PluginViewport.h"

#include "Components/SceneCaptureComponent2D.h"
#include "Editor.h"
#include "EngineUtils.h"
#include "HAL/CriticalSection.h"
#include "Misc/SlowTask.h"
#include "Snapshots/SnapshotActor.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/ExportTaskResult.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

// A capture from that place draws red = its distance from the origin in metres; its alpha of 0
// shows whether the export made the image opaque.
inline FColor ExportSceneColor(const FVector& Location)
{
	return FColor(static_cast<uint8>(FMath::Clamp(FMath::RoundToInt(Location.Size() / 100.0), 0, 255)), 100, 50, 0);
}

class FExportSession : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		Viewport.Register();
		Tessaly::TrackerSettings Tracker;
		Tessaly::API::TRACK_GetTrackerSettings(&Tracker);
		Tracker.TrackingMode = Tessaly::TrackerType::Custom;
		ASSERT_TRUE(Tessaly::API::TRACK_SetTrackerSettings(&Tracker));
		ASSERT_TRUE(Tessaly::API::TRACK_Startup());
		Tessaly::API::REV_GetExportSettings(&SavedSettings);
		Tessaly::API::REC_GetRecordingSettings(&SavedRecording);
		const testing::TestInfo* Test = testing::UnitTest::GetInstance()->current_test_info();
		ExportFolder = std::filesystem::path(std::getenv("HOME")) / "Exports" / (std::string(Test->test_suite_name()) + "." + Test->name());
		std::filesystem::remove_all(ExportFolder);
		std::filesystem::create_directories(ExportFolder);
		PreviousRenderer = UE::StandIn::SetSceneCaptureRenderer([this](const UE::StandIn::FSceneCaptureView& View) {
			FScopeLock Scope(&CaptureLock);
			Captures.Add(View);
			TArray<FColor> Pixels;
			Pixels.Init(ExportSceneColor(View.ViewTransform.GetLocation()), View.Size.X * View.Size.Y);
			return Pixels;
		});
		UE::StandIn::TakeSlowTaskTexts();
	}

	void TearDown() override
	{
		UE::StandIn::ScriptSlowTaskCancelAfterFrames(-1);
		Tessaly::API::EXP_AbortAll();
		Tessaly::ExportTaskResult Result;
		while (Tessaly::API::EXP_GetNextTaskResult(&Result)) {}
		Tessaly::API::REV_SetExportSettings(&SavedSettings);
		Tessaly::API::REC_SetRecordingSettings(&SavedRecording, 0);
		UE::StandIn::SetSceneCaptureRenderer(MoveTemp(PreviousRenderer));
		if (Tessaly::API::TRACK_GetConnectionState() != 0) Tessaly::API::TRACK_Shutdown();
		FEditorSession::TearDown();
	}

	// Type 0 FBX, 1 PNG, 2 JPG, 3 Native; policy 0 prompt, 1 overwrite, 2 rename.
	// A single take's export covers frames 0 to LastFrame.
	void UseExportSettings(uint8 Type, uint8 Policy, uint16 Width = 64, const std::string& Path = {}, const char* Prefix = "", uint32 LastFrame = 9)
	{
		Tessaly::ReviewExportSettings Settings;
		Settings.FrameEnd = LastFrame;
		Settings.Type = Type;
		Settings.FilePolicy = Policy;
		Settings.ImageSettings.Width = Width;
		Settings.FilePath = String(Path.empty() ? ExportFolder.c_str() : Path.c_str());
		Settings.FilePrefix = String(Prefix);
		Tessaly::API::REV_SetExportSettings(&Settings);
	}

	// A take of Steps frames of Delta seconds (a tenth by default), named Name, the tracked camera
	// Step metres along during step Step, in the open level.
	FVantorIdentifier RecordTake(const char* Name, int32 Steps, float Delta = 0.1f)
	{
		Tessaly::RecordingSettings Recording;
		Tessaly::API::REC_GetRecordingSettings(&Recording);
		Recording.RecordingName = String(Name);
		Recording.PreRollSeconds = 0.0f;
		EXPECT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
		ScriptNeverSavedLevelAnswers();
		MoveTracker(0, Delta);
		Frame->Run(0.016f);
		EXPECT_TRUE(Tessaly::API::REC_StartRecording());
		for (int32 Step = 0; Step < Steps; ++Step)
		{
			MoveTracker(Step, Delta);
			Frame->Run(Delta);
		}
		FVantorIdentifier Take;
		Take.Identifier = Tessaly::API::REC_StopRecording();
		Frame->Run(0.016f);
		return Take;
	}

	void MoveTracker(int32 Step, float Delta)
	{
		const Tessaly::Vector Position{0.0f, 0.0f, 100.0f * Step};
		const Tessaly::Rotator Rotation{0.0f, 0.0f, 0.0f};
		TrackerSeconds += Delta;
		Tessaly::API::TRACK_UpdateCustomTracker(&Position, &Rotation, TrackerSeconds);
	}

	// One editor frame with the editor's export duty: the queue is served, then the core's
	// camera state applied.
	void RunEditorFrame()
	{
		Frame->Run(0.016f);
		Behaviour().Export.DoExportUpdate();
		Behaviour().SetCameraState();
	}

	// The take exported as Type into Folder, frames 0 to LastFrame, its task ended.
	void ExportTakeInto(const FVantorIdentifier& Take, uint8 Type, const std::filesystem::path& Folder, uint32 LastFrame = 9)
	{
		std::filesystem::create_directories(Folder);
		UseExportSettings(Type, 1, 64, Folder.string(), "", LastFrame);
		EXPECT_TRUE(Behaviour().Export.ExportRecordings({Take}));
		RunEditorFrame();
		EXPECT_EQ(WaitForResults(1).size(), 1u);
	}

	// The one file the take's FBX export into Folder wrote; none unless it wrote exactly one.
	std::optional<std::filesystem::path> ExportedFbxFile(const FVantorIdentifier& Take, const std::filesystem::path& Folder, uint32 LastFrame = 9)
	{
		ExportTakeInto(Take, 0, Folder, LastFrame);
		const std::vector<std::filesystem::path> Files = ImagesIn(Folder, ".fbx");
		if (Files.size() != 1) return std::nullopt;
		return Files[0];
	}

	// The next task's frame count, without serving it.
	static int32 NextTaskFrames()
	{
		int32 Frames = 0;
		int32 Recording = 0;
		Tessaly::ReviewExportSettings Settings;
		return Tessaly::API::EXP_GetNextTaskSettings(&Frames, &Settings, &Recording) ? Frames : -1;
	}

	// No task needs anything more of the engine (an image task may still be encoding).
	static bool NothingLeftToServe()
	{
		bool A, B, C, D;
		return !Tessaly::API::EXP_GetNextTaskRequirements(&A, &B, &C, &D);
	}

	// Not even a task that is encoding.
	static bool QueueIsEmpty()
	{
		int32 Recording = 0;
		uint32 Done = 0;
		uint32 Total = 0;
		return NothingLeftToServe() && !Tessaly::API::EXP_GetExportProgress(&Recording, &Done, &Total);
	}

	// How that many tasks ended, once the core's writers are done; fewer after 20 s.
	static std::vector<Tessaly::ExportTaskResult> WaitForResults(size_t Count)
	{
		std::vector<Tessaly::ExportTaskResult> Results;
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		while (Results.size() < Count && std::chrono::steady_clock::now() < Deadline)
		{
			bool A, B, C, D;
			Tessaly::API::EXP_GetNextTaskRequirements(&A, &B, &C, &D);
			Tessaly::ExportTaskResult Result;
			if (Tessaly::API::EXP_GetNextTaskResult(&Result)) Results.push_back(Result);
			else std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		return Results;
	}

	static int32 SnapshotActorsInLevel()
	{
		int32 Count = 0;
		for (TActorIterator<ASnapshotActor> It(FVantorRuntimeBehaviour::GetCurrentWorld()); It; ++It) ++Count;
		return Count;
	}

	// The image files of the folder, by name.
	std::vector<std::filesystem::path> ImagesIn(const std::filesystem::path& Folder, const char* Extension = ".png") const
	{
		std::vector<std::filesystem::path> Files;
		for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
		{
			if (Entry.path().extension() == Extension) Files.push_back(Entry.path());
		}
		std::sort(Files.begin(), Files.end());
		return Files;
	}

	TArray<UE::StandIn::FSceneCaptureView> DrawnCaptures()
	{
		FScopeLock Scope(&CaptureLock);
		return Captures;
	}

	std::filesystem::path ExportFolder;
	double TrackerSeconds = 1.0;
	FPluginViewport Viewport;

private:
	Tessaly::ReviewExportSettings SavedSettings;
	Tessaly::RecordingSettings SavedRecording;
	FCriticalSection CaptureLock;
	TArray<UE::StandIn::FSceneCaptureView> Captures;
	UE::StandIn::FSceneCaptureRenderer PreviousRenderer;
};
