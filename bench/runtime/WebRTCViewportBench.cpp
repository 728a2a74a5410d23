// The viewport over WebRTC: one handled present of a full-HD plug-in viewport (the copy into the
// capture texture, the read-back and the hand-over to the core's stream) against a copy of its
// 8,294,400 BGRA bytes, and the frames that reach one and three real viewers (headless Chromium,
// or the native receiver) with the editor presenting at 60 frames a second, against the same
// viewers of frames handed to the core directly at 60 a second. The core runs from
// the staged plug-in's deploy folder, so its companion-app server starts meetpoint and the
// WebRTC process.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "BenchProjectHome.h"
#include "TestPortLock.h"

#include "EditorFrame.h"
#include "Framework/Application/SlateApplication.h"
#include "Media/WebRTCConnectionService.h"
#include "RenderingThread.h"
#include "Rendering/SlateRenderer.h"
#include "TestViewport.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "Widgets/SWindow.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/StreamApi.h"
#include "Tessaly/String.h"
#include "support/WebRtcViewer.h"


#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
	using namespace std::chrono_literals;

	constexpr int32 WebRTCBenchWidth = 1920;
	constexpr int32 WebRTCBenchHeight = 1080;
	constexpr size_t WebRTCBenchBGRABytes = size_t(WebRTCBenchWidth) * WebRTCBenchHeight * 4;

	// An editor whose companion-app server streams over WebRTC, with a full-HD plug-in viewport
	// in a regular window and the WebRTC frames started.
	class FWebRTCBenchEditor
	{
	public:
		FWebRTCBenchEditor()
			: Client(MakeShared<FVirtualCameraViewportClient>()), Viewport(Client.Get(), FIntPoint(WebRTCBenchWidth, WebRTCBenchHeight))
		{
			Client->Viewport = &Viewport;
			Tessaly::CompanionAppSettings Settings;
			Tessaly::API::MAIN_GetCompanionAppSettings(&Settings);
			Settings.Port = static_cast<uint16_t>(48000 + getpid() % 1000);
			Settings.StreamMode = 1;
			Tessaly::API::MAIN_SetCompanionAppSettings(&Settings);
			Port = Settings.Port;
			PortTaken = VantorBench::TakePortAsTheTestsDo(TessalyTest::CompanionDiscoveryPort);
			bListening = PortTaken.empty() && Tessaly::API::MAIN_StartupCompanionApp();
			const auto Deadline = std::chrono::steady_clock::now() + 20s;
			while (bListening && !TessalyTest::WebRtcViewer::LoopbackListens(Port) && std::chrono::steady_clock::now() < Deadline) std::this_thread::sleep_for(100ms);
			bListening = bListening && TessalyTest::WebRtcViewer::LoopbackListens(Port);
			FVantorRuntimeBehaviour::GetInstance()->RegisterViewport(Client);
			FVantorRuntimeBehaviour::GetInstance()->SetNewActiveViewport(&Viewport);
			Window = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(WebRTCBenchWidth, WebRTCBenchHeight)));
			Viewport.Fill(FColor(40, 120, 200, 255));
			WebRTC().Start();
			for (int32 Index = 0; Index < 8; ++Index) Frame.Run(1.0f / 60.0f);
			FlushRenderingCommands();
		}

		~FWebRTCBenchEditor()
		{
			WebRTC().Shutdown();
			Tessaly::API::MAIN_ShutdownCompanionApp();
			FVantorRuntimeBehaviour::ResetInstance();
		}

		FWebRTCConnectionService& WebRTC() { return FVantorRuntimeBehaviour::GetInstance()->WebRTCService; }

		// The window's back buffer presented once, on the render thread.
		void Present()
		{
			FSlateApplication::Get().GetRenderer()->DrawWindows({Window.ToSharedRef()});
			FlushRenderingCommands();
		}

		// An editor frame of a new picture, a 60th of a second after the last began.
		void PacedFrame()
		{
			const auto Next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
			Viewport.Fill(FColor(static_cast<uint8>(FrameNumber * 3), static_cast<uint8>(255 - FrameNumber * 5), static_cast<uint8>(FrameNumber * 7), 255));
			++FrameNumber;
			Frame.Run(1.0f / 60.0f);
			FlushRenderingCommands();
			std::this_thread::sleep_until(Next);
		}

		FEditorFrame Frame;
		TSharedPtr<FVirtualCameraViewportClient> Client;
		FTestViewport Viewport;
		TSharedPtr<SWindow> Window;
		uint16_t Port = 0;
		// Why the discovery port could not be taken; empty once it was.
		std::string PortTaken;
		bool bListening = false;
		int32 FrameNumber = 0;
	};

	void SkipWithoutServer(benchmark::State& State, const FWebRTCBenchEditor& Editor)
	{
		State.SkipWithError(Editor.PortTaken.empty() ? "the companion-app server or meetpoint did not start" : Editor.PortTaken.c_str());
	}

	void HandledFullHDPresent(benchmark::State& State)
	{
		FWebRTCBenchEditor Editor;
		if (!Editor.bListening) return SkipWithoutServer(State, Editor);
		for (auto _ : State) Editor.Present();
		if (Editor.WebRTC().GetLastFrameWidth() != WebRTCBenchWidth) State.SkipWithError("no frame was sent");
		State.SetBytesProcessed(int64_t(State.iterations()) * WebRTCBenchBGRABytes);
	}

	void CopyOfThePresentsBytes(benchmark::State& State)
	{
		std::vector<uint8_t> Source(WebRTCBenchBGRABytes, 7), Destination(WebRTCBenchBGRABytes);
		for (auto _ : State)
		{
			std::memcpy(Destination.data(), Source.data(), WebRTCBenchBGRABytes);
			benchmark::DoNotOptimize(Destination.data());
			benchmark::ClobberMemory();
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * WebRTCBenchBGRABytes);
	}

	// Seconds a frame for each viewer (so the pair's ratio is the fps of the baseline over the
	// project's) while Frame paces the stream at 60 frames a second; the fps as a counter.
	void MeasureFramesReachingViewers(benchmark::State& State, FWebRTCBenchEditor& Editor, const TFunction<void()>& Frame)
	{
		if (!Editor.bListening) return SkipWithoutServer(State, Editor);
		std::vector<std::unique_ptr<TessalyTest::WebRtcViewer>> Viewers;
		for (int64_t Index = 0; Index < State.range(0); ++Index)
		{
			Viewers.push_back(std::make_unique<TessalyTest::WebRtcViewer>(Editor.Port));
			if (Viewers.back()->Kind() == TessalyTest::WebRtcViewerKind::None) return State.SkipWithError("no viewer started");
		}
		State.SetLabel(TessalyTest::WebRtcViewer::Name(Viewers.front()->Kind()));
		const auto AllDecodeFullHD = [&Viewers] {
			return std::all_of(Viewers.begin(), Viewers.end(), [](const auto& Viewer) { return Viewer->Latest().Width == WebRTCBenchWidth; });
		};
		const auto Deadline = std::chrono::steady_clock::now() + 90s;
		while (!AllDecodeFullHD() && std::chrono::steady_clock::now() < Deadline) Frame();
		if (!AllDecodeFullHD()) return State.SkipWithError("a viewer decoded no full-HD frame");
		const auto DecodedByAll = [&Viewers] {
			uint64_t Frames = 0;
			for (const auto& Viewer : Viewers) Frames += Viewer->Latest().Frames;
			return Frames;
		};

		uint64_t Decoded = 0;
		double Seconds = 0.0;
		for (auto _ : State)
		{
			const uint64_t Before = DecodedByAll();
			const auto Start = std::chrono::steady_clock::now();
			while (std::chrono::steady_clock::now() - Start < 3s) Frame();
			const std::chrono::duration<double> Span = std::chrono::steady_clock::now() - Start;
			const uint64_t PerViewer = (DecodedByAll() - Before) / Viewers.size();
			Decoded += PerViewer;
			Seconds += Span.count();
			State.SetIterationTime(Span.count() / static_cast<double>(std::max<uint64_t>(PerViewer, 1)));
		}
		State.counters["viewer_fps"] = static_cast<double>(Decoded) / Seconds;
	}

	// The editor presenting at 60 frames a second, its presents captured by the runtime.
	void RuntimePathToViewers(benchmark::State& State)
	{
		FWebRTCBenchEditor Editor;
		MeasureFramesReachingViewers(State, Editor, [&Editor] { Editor.PacedFrame(); });
	}

	// The same stream with the runtime's capture stopped: a full-HD BGRA frame of a new colour
	// handed straight to the core 60 times a second.
	void WebRTCProcessAloneToViewers(benchmark::State& State)
	{
		FWebRTCBenchEditor Editor;
		Editor.WebRTC().Shutdown();
		std::vector<uint32_t> Pixels(size_t(WebRTCBenchWidth) * WebRTCBenchHeight);
		uint32_t Colour = 0;
		MeasureFramesReachingViewers(State, Editor, [&Pixels, &Colour] {
			const auto Next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
			Colour += 0x030507;
			std::fill(Pixels.begin(), Pixels.end(), Colour | 0xFF000000u);
			Tessaly::ImageBuffer Image;
			Image.Data = reinterpret_cast<uint8_t*>(Pixels.data());
			Image.Width = WebRTCBenchWidth;
			Image.Height = WebRTCBenchHeight;
			Image.Stride = WebRTCBenchWidth * 4;
			Image.Format = Tessaly::ImageFormat::BGRA;
			const int64_t TimestampUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
			Tessaly::API::STREAM_SetViewportWidthHeight(Tessaly::ViewportSize{float(WebRTCBenchWidth), float(WebRTCBenchHeight)});
			Tessaly::API::STREAM_SendViewportWithWebRTC(&Image, &TimestampUs);
			std::this_thread::sleep_until(Next);
		});
	}
}

BENCHMARK(HandledFullHDPresent)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOfThePresentsBytes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RuntimePathToViewers)->Arg(1)->Arg(3)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WebRTCProcessAloneToViewers)->Arg(1)->Arg(3)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return RunBenchmarksInProjectHome(argc, argv, {"vantor-runtime-webrtc-bench", VANTOR_PLUGIN_DEPLOY_DIR, false, false, &FVantorRuntimeBehaviour::ResetInstance});
}

// UseRealTime names the runs after it.
[[maybe_unused]] static const bool PresentPair = VantorBenchPair("HandledFullHDPresent/real_time", "CopyOfThePresentsBytes/real_time", "WebRTC viewport, full-HD present");
[[maybe_unused]] static const bool OneViewerPair = VantorBenchPair("RuntimePathToViewers/1/iterations:3/manual_time",
	"WebRTCProcessAloneToViewers/1/iterations:3/manual_time", "WebRTC viewport, runtime path against the process alone, 1 viewer (time a frame)");
[[maybe_unused]] static const bool ThreeViewersPair = VantorBenchPair("RuntimePathToViewers/3/iterations:3/manual_time",
	"WebRTCProcessAloneToViewers/3/iterations:3/manual_time", "WebRTC viewport, runtime path against the process alone, 3 viewers (time a frame)");
