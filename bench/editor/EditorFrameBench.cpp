#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Components/SceneComponent.h"
#include "Converters/SceneConverters.h"
#include "Editor.h"
#include "EditorBenchSession.h"
#include "EditorFrame.h"
#include "Engine/World.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/TrackApi.h"
#include "Tessaly/ProjectRecords.h"

namespace
{
	constexpr float FrameSeconds = 1.0f / 60.0f;

	// The program's editor on a new map, with the runtime behaviour ticking, whichever benchmark
	// ended it before.
	FEditorFrame& BenchEditor()
	{
		FEditorFrame& Frame = EditorBenchSession();
		static const bool bNewMap = [] {
			GEditor->NewMap();
			return true;
		}();
		benchmark::DoNotOptimize(bNewMap);
		FVantorRuntimeBehaviour::GetInstance();
		return Frame;
	}

	// The editor frame with the runtime's tick alone.
	void RuntimeFrameAlone(benchmark::State& State)
	{
		FEditorFrame& Frame = BenchEditor();
		FVirtualCameraBehaviour::ResetInstance();
		for (auto _ : State) Frame.Run(FrameSeconds);
	}

	// The editor frame with the editor behaviour's tick after the runtime's, while the platform
	// target's component moves every frame and the camera follows it.
	void FrameWithAMovingPlatformTarget(benchmark::State& State)
	{
		FEditorFrame& Frame = BenchEditor();
		AActor* Target = GEditor->GetEditorWorldContext().World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		USceneComponent* Mount = NewObject<USceneComponent>(Target, TEXT("Mount"));
		Target->AddOwnedComponent(Mount);
		Target->SetRootComponent(Mount);
		FPlatformTarget Sent;
		Sent.Type = EUPlatformType::Component;
		Sent.Actor = Target;
		Sent.Component = TEXT("Mount");
		Tessaly::PlatformSettings Platforming;
		Platforming.PlatformMode = Tessaly::PlatformSettings::FollowLocation;
		Platforming.PlatformTarget = PlatformTargetToSceneObject(Sent);
		Tessaly::API::TRACK_SetPlatformTarget(&Platforming);
		FVirtualCameraBehaviour::GetInstance();
		Frame.Run(FrameSeconds);
		double X = 0.0;
		for (auto _ : State)
		{
			X += 1.0;
			Mount->SetWorldLocation(FVector(X, 0.0, 100.0));
			Frame.Run(FrameSeconds);
		}
		FVirtualCameraBehaviour::ResetInstance();
	}
}

BENCHMARK(RuntimeFrameAlone);
BENCHMARK(FrameWithAMovingPlatformTarget);

VANTOR_BENCH_PAIR(FrameWithAMovingPlatformTarget, RuntimeFrameAlone, "editor frame, moving platform target");
