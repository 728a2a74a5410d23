// The export driver's PNG pass over 30 frames (pose, render, read back, push), against pushing
// 30 ready buffers of the same size to the core. The core's encoding afterwards is not timed.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "EditorFrame.h"
#include "FileHelpers.h"
#include "TestViewport.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"

#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/ExportTaskResult.h"
#include "Tessaly/ImageBuffer.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace
{
	constexpr uint32 BenchImageFrames = 30;
	constexpr uint16 BenchImageWidth = 320;

	// An editor with a plug-in viewport and a 10 s take, exporting PNG frames into a folder of its own.
	struct FImageExportStage
	{
		// Members are built in declaration order, so Frame sets up the editor before Client and
		// Viewport are made, and Viewport can take Client's pointer.
		FImageExportStage() : Client(MakeShared<FVirtualCameraViewportClient>()), Viewport(Client.Get(), FIntPoint(1280, 720))
		{
			Client->Viewport = &Viewport;
			FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
			Behaviour.RegisterViewport(Client);
			Tessaly::RecordingSettings Recording;
			// The current settings are read first, so that only the frame rate and the pre-roll
			// change.
			Tessaly::API::REC_GetRecordingSettings(&Recording);
			Recording.FrameRatePreset = 1;
			Recording.PreRollSeconds = 0.0f;
			Tessaly::API::REC_SetRecordingSettings(&Recording, 0);
			UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/Maps/ImageExportBench"));
			FEditorFileUtils::SaveCurrentLevel();
			Frame.Run(0.125f);
			Tessaly::API::REC_StartRecording();
			// 80 steps of 0.125 s make the 10 s, well beyond the 30 frames exported.
			for (int32 Index = 0; Index < 80; ++Index) Frame.Run(0.125f);
			Take = Tessaly::API::REC_StopRecording();
			Frame.Run(0.125f);
			Folder = std::filesystem::path(std::getenv("HOME")) / "ImageExportBench";
			std::filesystem::create_directories(Folder);
		}

		// Ends the tasks and drains their results while the behaviour still exists; the members,
		// the editor frame among them, go only after this body.
		~FImageExportStage()
		{
			Tessaly::API::EXP_AbortAll();
			WaitForTheWriters();
			FVantorRuntimeBehaviour::ResetInstance();
		}

		bool QueuePngFrames() const
		{
			Tessaly::ReviewExportSettings Settings;
			Settings.Type = 1;
			Settings.FilePolicy = 1;
			Settings.FilePath = String(Folder.c_str());
			// FrameEnd is an index, not a count: 30 - 1 = 29, matching the indexes 0 to 29 that
			// the push benchmark uses.
			Settings.FrameEnd = BenchImageFrames - 1;
			Settings.ImageSettings.Width = BenchImageWidth;
			Tessaly::API::REV_SetExportSettings(&Settings);
			const uint32 Ids[] = {Take};
			return Tessaly::API::EXP_Export(Ids, 1);
		}

		// Polls every 5 ms until the core reports neither progress nor a result. Results are asked
		// for only once progress answers false, since || stops at the first true, and each is
		// dropped. Both benchmarks call this between iterations, so one iteration's work does not
		// run into the next one's timing.
		static void WaitForTheWriters()
		{
			Tessaly::ExportTaskResult Result;
			int32 Recording = 0;
			uint32 Done = 0;
			uint32 Total = 0;
			while (Tessaly::API::EXP_GetExportProgress(&Recording, &Done, &Total) || Tessaly::API::EXP_GetNextTaskResult(&Result))
			{
				bool A, B, C, D;
				Tessaly::API::EXP_GetNextTaskRequirements(&A, &B, &C, &D);
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
		}

		FEditorFrame Frame;
		TSharedPtr<FVirtualCameraViewportClient> Client;
		FTestViewport Viewport;
		uint32 Take = 0;
		std::filesystem::path Folder;
	};

	void ExportDriverPngPassOf30Frames(benchmark::State& State)
	{
		FImageExportStage Stage;
		ExportSystem& Export = FVantorRuntimeBehaviour::GetInstance()->Export;
		for (auto _ : State)
		{
			State.PauseTiming();
			// The wait below uses up the task, so each iteration queues a new one, off the clock.
			Stage.QueuePngFrames();
			State.ResumeTiming();
			Export.DoExportUpdate();
			State.PauseTiming();
			FImageExportStage::WaitForTheWriters();
			State.ResumeTiming();
		}
		State.SetItemsProcessed(State.iterations() * BenchImageFrames);
	}

	// Uses the same stage and queue as the driver's benchmark, so the pushes go to a real task and
	// the two differ only in the timed part.
	void PushReadyBuffersOf30Frames(benchmark::State& State)
	{
		FImageExportStage Stage;
		// Multiplying first matters in integers: 320 * 9 / 16 = 180, while 9 / 16 alone would be
		// 0.
		const uint16 Height = static_cast<uint16>(BenchImageWidth * 9 / 16);
		// Four bytes a pixel, 320 * 180 * 4 = 230,400 in all. Image points into this vector, so it
		// must neither be resized nor go away while frames are pushed.
		std::vector<uint8> Pixels(static_cast<size_t>(BenchImageWidth) * Height * 4, 128);
		Tessaly::ImageBuffer Image;
		Image.Data = Pixels.data();
		Image.Width = BenchImageWidth;
		Image.Height = Height;
		Image.Format = Tessaly::ImageFormat::BGRA;
		for (auto _ : State)
		{
			State.PauseTiming();
			Stage.QueuePngFrames();
			State.ResumeTiming();
			for (uint32 Frame = 0; Frame < BenchImageFrames; ++Frame) Tessaly::API::EXP_NextTaskPushRenderedImage(static_cast<int32>(Frame), &Image);
			State.PauseTiming();
			FImageExportStage::WaitForTheWriters();
			State.ResumeTiming();
		}
		State.SetItemsProcessed(State.iterations() * BenchImageFrames);
	}
}

// A fixed count also bounds the untimed queueing and waiting; otherwise the library would choose
// the count from the timed part alone.
BENCHMARK(ExportDriverPngPassOf30Frames)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(PushReadyBuffersOf30Frames)->Unit(benchmark::kMillisecond)->Iterations(10);

// Iterations names the runs after it.
[[maybe_unused]] static const bool PngPassPair = VantorBenchPair("ExportDriverPngPassOf30Frames/iterations:10", "PushReadyBuffersOf30Frames/iterations:10", "export PNG pass, 30 frames");
