// The viewport over WebRTC: one handled present of a full-HD plug-in viewport (the copy into the
// capture texture, the read-back and the hand-over to the core's stream) against a copy of its
// 8,294,400 BGRA bytes, and the frames per second that reach one real viewer (headless Chromium,
// or the native receiver) with the editor presenting at 60 frames a second. The core runs from
// the staged plug-in's deploy folder, so its companion-app server starts meetpoint and the
// WebRTC process.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "BenchProjectHome.h"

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
#include "Tessaly/String.h"
#include "support/WebRtcViewer.h"


#include <chrono>
#include <cstring>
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
			// Another program's server may hold the fixed discovery port for a while.
			const auto StartDeadline = std::chrono::steady_clock::now() + 60s;
			while (!(bListening = Tessaly::API::MAIN_StartupCompanionApp()) && std::chrono::steady_clock::now() < StartDeadline) std::this_thread::sleep_for(1s);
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
		bool bListening = false;
		int32 FrameNumber = 0;
	};

	void HandledFullHDPresent(benchmark::State& State)
	{
		FWebRTCBenchEditor Editor;
		if (!Editor.bListening) return State.SkipWithError("the companion-app server or meetpoint did not start");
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

	void FramesPerSecondReachingOneViewer(benchmark::State& State)
	{
		FWebRTCBenchEditor Editor;
		if (!Editor.bListening) return State.SkipWithError("the companion-app server or meetpoint did not start");
		TessalyTest::WebRtcViewer Viewer(Editor.Port);
		if (Viewer.Kind() == TessalyTest::WebRtcViewerKind::None) return State.SkipWithError("no viewer started");
		State.SetLabel(TessalyTest::WebRtcViewer::Name(Viewer.Kind()));
		const auto Deadline = std::chrono::steady_clock::now() + 60s;
		while (Viewer.Latest().Width != WebRTCBenchWidth && std::chrono::steady_clock::now() < Deadline) Editor.PacedFrame();
		if (Viewer.Latest().Width != WebRTCBenchWidth) return State.SkipWithError("the viewer decoded no full-HD frame");

		uint64_t Decoded = 0;
		double Seconds = 0.0;
		for (auto _ : State)
		{
			const uint64_t Before = Viewer.Latest().Frames;
			const auto Start = std::chrono::steady_clock::now();
			while (std::chrono::steady_clock::now() - Start < 3s) Editor.PacedFrame();
			const std::chrono::duration<double> Span = std::chrono::steady_clock::now() - Start;
			Decoded += Viewer.Latest().Frames - Before;
			Seconds += Span.count();
			State.SetIterationTime(Span.count());
		}
		State.counters["viewer_fps"] = static_cast<double>(Decoded) / Seconds;
	}
}

BENCHMARK(HandledFullHDPresent)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOfThePresentsBytes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FramesPerSecondReachingOneViewer)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return RunBenchmarksInProjectHome(argc, argv, {"vantor-runtime-webrtc-bench", VANTOR_PLUGIN_DEPLOY_DIR, false, false, &FVantorRuntimeBehaviour::ResetInstance});
}

VANTOR_BENCH_PAIR(HandledFullHDPresent, CopyOfThePresentsBytes, "WebRTC viewport, full-HD present");
