// One 1920 x 1080 frame of the editor program's stage as a locked level viewport draws it (the
// game thread's gathering and the render thread's drawing, waited for), against copying a buffer
// of the same size with memcpy. The ratio is the frame's time over the copy's.
#include <benchmark/benchmark.h>

#include "CanvasTypes.h"
#include "CineCameraActor.h"
#include "EditorFrame.h"
#include "Engine/World.h"
#include "LevelEditorViewport.h"
#include "RHI.h"
#include "RenderingThread.h"
#include "StageActors.h"
#include "TestViewport.h"

#include <cstring>
#include <vector>

namespace
{
	constexpr FIntPoint FrameSize(1920, 1080);

	void StageFrameAtFullHD(benchmark::State& State)
	{
		FEditorFrame Frame;
		UWorld* World = Frame.GetEditorWorld();
		StageTest::SpawnDefaultStage(*World);
		ACineCameraActor* Camera = World->SpawnActor<ACineCameraActor>(FVector::ZeroVector, FRotator(0.0, 20.0, 0.0));
		Camera->GetCineCameraComponent()->Filmback = FCameraFilmbackSettings{24.0f, 13.5f};
		Camera->GetCineCameraComponent()->SetCurrentFocalLength(12.0f);
		FLevelEditorViewportClient Client(nullptr);
		Client.SetActorLock(Camera);
		Client.bLockedCameraView = true;
		{
			FTestViewport Viewport(&Client, FrameSize);
			Client.Viewport = &Viewport;
			FlushRenderingCommands();
			for (auto _ : State)
			{
				FCanvas Canvas(&Viewport, nullptr, World, GMaxRHIFeatureLevel);
				Client.Draw(&Viewport, &Canvas);
				FlushRenderingCommands();
			}
			Client.Viewport = nullptr;
		}
		State.SetBytesProcessed(State.iterations() * FrameSize.X * FrameSize.Y * int64(sizeof(FColor)));
	}
	BENCHMARK(StageFrameAtFullHD)->Unit(benchmark::kMillisecond);

	void MemcpyOfTheFrameBuffer(benchmark::State& State)
	{
		const std::vector<FColor> Source(size_t(FrameSize.X) * FrameSize.Y, FColor(120, 165, 220, 255));
		std::vector<FColor> Target(Source.size());
		for (auto _ : State)
		{
			std::memcpy(Target.data(), Source.data(), Source.size() * sizeof(FColor));
			benchmark::ClobberMemory();
		}
		State.SetBytesProcessed(State.iterations() * int64(Source.size() * sizeof(FColor)));
	}
	BENCHMARK(MemcpyOfTheFrameBuffer)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
