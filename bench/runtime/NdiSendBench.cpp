// The viewport over NDI: one sent full-HD frame (the end of a render frame that converts,
// copies, maps and hands the frame to the core's NDI sender) against libyuv's conversion of the
// same BGRA frame to UYVY (what a GPU would do) and a copy of its 4,147,200 UYVY bytes, and the
// end of a render frame that sends nothing (no receiver) against an empty loop.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"
#include "TestPortLock.h"

#include "EditorFrame.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformTime.h"
#include "Misc/CoreDelegates.h"
#include "RenderingThread.h"
#include "TestViewport.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "Widgets/SWindow.h"

#include "NdiStandIn.h"

#include <libyuv/convert_from_argb.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
	constexpr int32 NdiBenchWidth = 1920;
	constexpr int32 NdiBenchHeight = 1080;
	constexpr size_t NdiBenchUYVYBytes = size_t(NdiBenchWidth) * NdiBenchHeight * 2;

	// An editor broadcasting a full-HD plug-in viewport to the core's NDI sender.
	class FNdiBenchEditor
	{
	public:
		FNdiBenchEditor() : Client(MakeShared<FVirtualCameraViewportClient>()), Viewport(Client.Get(), FIntPoint(NdiBenchWidth, NdiBenchHeight))
		{
			Client->Viewport = &Viewport;
			FCompanionAppSettings Settings = UVantorFunctions::GetCompanionAppSettings();
			Settings.Mode = EUCompanionAppMode::ViewportAndControl;
			Settings.StreamMode = EUStreamMode::NDI;
			Settings.Port = 45000 + getpid() % 1000;
			UVantorFunctions::SetCompanionAppSettings(Settings);
			// The discovery port is the machine's: taken with the tests' lock of it, as a test case takes it.
			PortTaken = VantorBench::TakePortAsTheTestsDo(TessalyTest::CompanionDiscoveryPort);
			bServing = PortTaken.empty() && UVantorFunctions::StartCompanionAppServer();
			FVantorRuntimeBehaviour::GetInstance()->RegisterViewport(Client);
			FVantorRuntimeBehaviour::GetInstance()->SetNewActiveViewport(&Viewport);
			FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(NdiBenchWidth, NdiBenchHeight)));
			Viewport.Fill(FColor(40, 120, 200, 255));
			FNDIConnectionService& Ndi = FVantorRuntimeBehaviour::GetInstance()->NDIService;
			Ndi.Start();
			Ndi.BeginBroadcastingActiveViewport();
			NdiStandIn_SetConnections(1);
			for (int32 Index = 0; Index < 8; ++Index) Frame.Run(1.0f / 60.0f);
		}

		~FNdiBenchEditor()
		{
			UVantorFunctions::ShutdownCompanionAppServer();
			FVantorRuntimeBehaviour::ResetInstance();
		}

		// The render thread's end of a frame, a frame period after the last.
		void EndRenderFrame()
		{
			UE::StandIn::AdvanceClock(1.0 / 60.0);
			ENQUEUE_RENDER_COMMAND(BenchEndFrame)([](FRHICommandListImmediate&) { FCoreDelegates::OnEndFrameRT.Broadcast(); });
			FlushRenderingCommands();
		}

		FEditorFrame Frame;
		// Why the discovery port could not be taken; empty once it was.
		std::string PortTaken;
		bool bServing = false;
		TSharedPtr<FVirtualCameraViewportClient> Client;
		FTestViewport Viewport;
	};

	// False, the benchmark skipped with the reason, when the editor's companion-app server did not start.
	bool IsServing(benchmark::State& State, const FNdiBenchEditor& Editor)
	{
		if (!Editor.bServing) State.SkipWithError(Editor.PortTaken.empty() ? "the companion-app server did not start" : Editor.PortTaken.c_str());
		return Editor.bServing;
	}

	void SentFullHDFrame(benchmark::State& State)
	{
		FNdiBenchEditor Editor;
		if (!IsServing(State, Editor)) return;
		const int32 Before = NdiStandIn_FrameCount();
		for (auto _ : State)
		{
			// A render frame whose timecode frame was already sent sends nothing: an iteration ends
			// with the frame that went out.
			const int32 Sent = NdiStandIn_FrameCount();
			for (int32 Tries = 0; Tries < 8 && NdiStandIn_FrameCount() == Sent; ++Tries) Editor.EndRenderFrame();
			if (NdiStandIn_FrameCount() == Sent)
			{
				State.SkipWithError("no frame went out in eight render frames");
				break;
			}
		}
		State.counters["sent"] = benchmark::Counter(NdiStandIn_FrameCount() - Before, benchmark::Counter::kAvgIterations);
		State.SetBytesProcessed(int64_t(State.iterations()) * NdiBenchUYVYBytes);
	}

	void CopyOfTheFramesBytes(benchmark::State& State)
	{
		std::vector<uint8_t> Source(NdiBenchUYVYBytes, 7), Destination(NdiBenchUYVYBytes);
		for (auto _ : State)
		{
			std::memcpy(Destination.data(), Source.data(), NdiBenchUYVYBytes);
			benchmark::DoNotOptimize(Destination.data());
			benchmark::ClobberMemory();
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * NdiBenchUYVYBytes);
	}

	// libyuv's "ARGB" is BGRA in memory, the viewport's byte order.
	void LibyuvConversionOfTheFrame(benchmark::State& State)
	{
		std::vector<uint8_t> Bgra(size_t(NdiBenchWidth) * NdiBenchHeight * 4);
		for (size_t Index = 0; Index < Bgra.size(); ++Index) Bgra[Index] = uint8_t(Index * 7 / 5);
		std::vector<uint8_t> Uyvy(NdiBenchUYVYBytes);
		for (auto _ : State)
		{
			libyuv::ARGBToUYVY(Bgra.data(), NdiBenchWidth * 4, Uyvy.data(), NdiBenchWidth * 2, NdiBenchWidth, NdiBenchHeight);
			benchmark::DoNotOptimize(Uyvy.data());
			benchmark::ClobberMemory();
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * NdiBenchUYVYBytes);
	}

	void RenderFrameSendingNothing(benchmark::State& State)
	{
		FNdiBenchEditor Editor;
		if (!IsServing(State, Editor)) return;
		NdiStandIn_SetConnections(0);
		for (auto _ : State) Editor.EndRenderFrame();
	}

	// The same hand-over to the render thread with nothing bound to the frame's end.
	void EmptyRenderFrame(benchmark::State& State)
	{
		FEditorFrame Frame;
		for (auto _ : State)
		{
			UE::StandIn::AdvanceClock(1.0 / 60.0);
			ENQUEUE_RENDER_COMMAND(BenchEmptyFrame)([](FRHICommandListImmediate&) {});
			FlushRenderingCommands();
		}
	}
}

BENCHMARK(SentFullHDFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(LibyuvConversionOfTheFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOfTheFramesBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFrameSendingNothing)->Unit(benchmark::kMicrosecond);
BENCHMARK(EmptyRenderFrame)->Unit(benchmark::kMicrosecond);

VANTOR_BENCH_PAIR(SentFullHDFrame, LibyuvConversionOfTheFrame, "NDI send, full HD");
VANTOR_BENCH_PAIR(RenderFrameSendingNothing, EmptyRenderFrame, "NDI render frame without receiver");
