// The take's viewport video: one written full-HD frame (the capture's timecode, its copy of the
// frame and the core's video writer) against OpenCV's writer writing the same frame with the same
// codec, and a frame dropped on an already written timecode frame against an editor frame of a
// take recorded without video.
#include <benchmark/benchmark.h>
// Before the engine headers, whose check macro the library's headers would not survive.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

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

#include <filesystem>
#include <vector>

namespace
{
	constexpr int32 VideoBenchWidth = 1920;
	constexpr int32 VideoBenchHeight = 1080;
	constexpr size_t VideoBenchBytes = size_t(VideoBenchWidth) * VideoBenchHeight * 4;

	constexpr int32 VideoBenchFrameRate = 30;

	// An editor recording a take whose video (unless it has none) is a full-HD capture of the
	// plug-in viewport at 30 frames per second; the frames are handed to the capture as the
	// render thread hands them.
	class FVideoBenchEditor
	{
	public:
		explicit FVideoBenchEditor(bool bWithVideo = true)
			: Client(MakeShared<FVirtualCameraViewportClient>()), Viewport(Client.Get(), FIntPoint(VideoBenchWidth, VideoBenchHeight)),
			  Pixels(VideoBenchBytes, 0)
		{
			for (size_t Index = 0; Index < VideoBenchBytes; ++Index) Pixels[Index] = uint8(Index * 7);
			Tessaly::VideoRecordingSettings Video;
			Video.Type = bWithVideo ? 1 : 0;
			Video.FrameRate = VideoBenchFrameRate;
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

	// The take's codec and container (MPEG-4 in ".mp4") at its frame rate, the frame converted
	// to BGR as the core's encoder does.
	void OpenCVWriterOfTheSameFrame(benchmark::State& State)
	{
		std::vector<uint8_t> Pixels(VideoBenchBytes);
		for (size_t Index = 0; Index < VideoBenchBytes; ++Index) Pixels[Index] = uint8(Index * 7);
		const std::filesystem::path File = std::filesystem::temp_directory_path() / ("vantor-video-bench-" + std::to_string(getpid()) + ".mp4");
		cv::VideoWriter Writer(File.string(), cv::CAP_FFMPEG, cv::VideoWriter::fourcc('m', 'p', '4', 'v'), VideoBenchFrameRate,
			cv::Size(VideoBenchWidth, VideoBenchHeight), true);
		if (!Writer.isOpened()) return State.SkipWithError("OpenCV opened no writer");
		const cv::Mat Bgra(VideoBenchHeight, VideoBenchWidth, CV_8UC4, Pixels.data());
		cv::Mat Bgr;
		for (auto _ : State)
		{
			cv::cvtColor(Bgra, Bgr, cv::COLOR_BGRA2BGR);
			Writer.write(Bgr);
		}
		Writer.release();
		std::filesystem::remove(File);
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

	// One editor frame a frame period long while a take without video records.
	void RecordingFrameWithoutVideo(benchmark::State& State)
	{
		FVideoBenchEditor Editor(false);
		if (!Editor.bRecording) return State.SkipWithError("no take");
		for (auto _ : State) Editor.Frame.Run(1.0f / VideoBenchFrameRate);
	}
}

BENCHMARK(WrittenFullHDFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCVWriterOfTheSameFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(DroppedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordingFrameWithoutVideo)->Unit(benchmark::kMicrosecond);

VANTOR_BENCH_PAIR(WrittenFullHDFrame, OpenCVWriterOfTheSameFrame, "take video, written full-HD frame");
VANTOR_BENCH_PAIR(DroppedFrame, RecordingFrameWithoutVideo, "take video, dropped frame against a recording frame");
