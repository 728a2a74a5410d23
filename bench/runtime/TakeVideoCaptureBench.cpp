// The take's viewport video: one written full-HD frame (the capture's timecode, its copy of the
// frame and the core's video writer) against a copy of its 8,294,400 BGRA bytes, and a frame
// dropped on an already written timecode frame against an empty loop.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "EditorFrame.h"
#include "FileHelpers.h"
#include "HAL/PlatformTime.h"
#include "Media/VantorMediaOutput.h"
#include "Misc/MessageDialog.h"
#include "TestViewport.h"
#include "UObject/Package.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/VideoApi.h"

#include <cstring>
#include <vector>

namespace
{
	constexpr int32 VideoBenchWidth = 1920;
	constexpr int32 VideoBenchHeight = 1080;
	constexpr size_t VideoBenchBytes = size_t(VideoBenchWidth) * VideoBenchHeight * 4;

	// An editor recording a take whose video is a full-HD capture of the plug-in viewport at
	// 30 frames per second; the frames are handed to the capture as the render thread hands them.
	class FVideoBenchEditor
	{
	public:
		FVideoBenchEditor()
			: Client(MakeShared<FVirtualCameraViewportClient>()), Viewport(Client.Get(), FIntPoint(VideoBenchWidth, VideoBenchHeight)),
			  Pixels(VideoBenchBytes, 0)
		{
			for (size_t Index = 0; Index < VideoBenchBytes; ++Index) Pixels[Index] = uint8(Index * 7);
			Tessaly::VideoRecordingSettings Video;
			Video.Type = 1;
			Video.FrameRate = 30;
			Video.VideoResolution = 4;
			Tessaly::API::VIDEO_SetVideoRecordingSettings(&Video);
			Tessaly::RecordingSettings Recording;
			Recording.FrameRatePreset = 1;
			Tessaly::API::REC_SetRecordingSettings(&Recording, 0);
			FVantorRuntimeBehaviour::GetInstance();
			// The never-saved level's warning, then no name in the save dialog.
			UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
			UE::StandIn::ScriptSaveAsAnswer(TEXT(""));
			bRecording = Tessaly::API::REC_StartRecording();
			Frame.Run(1.0f / 30.0f);
			Capture = Cast<UVantorMediaCapture>(NewObject<UVantorMediaOutput>(GetTransientPackage())->CreateMediaCapture());
			Capture->AddToRoot();
			TSharedPtr<FSceneViewport> Shared = MakeShareable(static_cast<FSceneViewport*>(&Viewport), [](FSceneViewport*) {});
			bRecording = bRecording && Capture->CaptureSceneViewport(Shared, FMediaCaptureOptions());
		}

		~FVideoBenchEditor()
		{
			Capture->StopCapture(true);
			Capture->RemoveFromRoot();
			Tessaly::API::REC_StopRecording();
			FVantorRuntimeBehaviour::ResetInstance();
		}

		void HandFrame() { Capture->CaptureFrame(FCaptureBaseData(), nullptr, Pixels.data(), VideoBenchWidth, VideoBenchHeight, VideoBenchWidth * 4); }

		FEditorFrame Frame;
		TSharedPtr<FVirtualCameraViewportClient> Client;
		FTestViewport Viewport;
		std::vector<uint8> Pixels;
		UVantorMediaCapture* Capture = nullptr;
		bool bRecording = false;
	};

	void WrittenFullHDFrame(benchmark::State& State)
	{
		FVideoBenchEditor Editor;
		if (!Editor.bRecording)
		{
			State.SkipWithError("no take");
			return;
		}
		// The first frame opens the take's video writer.
		UE::StandIn::AdvanceClock(1.0 / 30.0);
		Editor.HandFrame();
		for (auto _ : State)
		{
			// A frame period later, so each frame falls on a new timecode frame.
			UE::StandIn::AdvanceClock(1.0 / 30.0);
			Editor.HandFrame();
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * VideoBenchBytes);
	}

	void CopyOfTheVideoFramesBytes(benchmark::State& State)
	{
		std::vector<uint8_t> Source(VideoBenchBytes, 7), Destination(VideoBenchBytes);
		for (auto _ : State)
		{
			std::memcpy(Destination.data(), Source.data(), VideoBenchBytes);
			benchmark::DoNotOptimize(Destination.data());
			benchmark::ClobberMemory();
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * VideoBenchBytes);
	}

	void DroppedFrame(benchmark::State& State)
	{
		FVideoBenchEditor Editor;
		UE::StandIn::AdvanceClock(1.0 / 30.0);
		Editor.HandFrame();
		// The clock stands still: every later frame falls on the written timecode frame.
		for (auto _ : State) Editor.HandFrame();
	}

	void EmptyVideoLoop(benchmark::State& State)
	{
		for (auto _ : State) benchmark::ClobberMemory();
	}
}

BENCHMARK(WrittenFullHDFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOfTheVideoFramesBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(DroppedFrame)->Unit(benchmark::kNanosecond);
BENCHMARK(EmptyVideoLoop)->Unit(benchmark::kNanosecond);

VANTOR_BENCH_PAIR(WrittenFullHDFrame, CopyOfTheVideoFramesBytes, "take video, written full-HD frame");
VANTOR_BENCH_PAIR(DroppedFrame, EmptyVideoLoop, "take video, dropped frame");
