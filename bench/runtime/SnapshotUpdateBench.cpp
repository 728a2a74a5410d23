// The snapshot system's per-tick upkeep with 200 snapshots of the open level and their markers,
// against reading their 200 ids from the core (what the upkeep cannot do without).
#include <benchmark/benchmark.h>

#include "Editor.h"
#include "EditorFrame.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/SnapApi.h"

namespace
{
	constexpr int32 BenchSnapshots = 200;

	// An editor on a level with 200 snapshots taken in it, each with its marker. The snapshots stay
	// in the core for the next run; the editor leaves no world behind.
	struct FSnapshottedLevel
	{
		FSnapshottedLevel()
		{
			GEditor->LoadMap(TEXT("/Game/Maps/SnapshotBench"));
			FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
			Tessaly::SceneObject Level;
			Level.Asset = "/Game/Maps/SnapshotBench";
			while (Tessaly::API::SNAP_GetNumSnapshots() < BenchSnapshots) Tessaly::API::SNAP_TakeSnapshot(&Level);
			Frame.Run(0.016f);
			Behaviour.SnapshotSystem.Update();
		}

		~FSnapshottedLevel()
		{
			FVantorRuntimeBehaviour::ResetInstance();
		}

		FEditorFrame Frame;
	};

	void SnapshotUpkeepPerTick(benchmark::State& State)
	{
		FSnapshottedLevel Level;
		FSnapshotSystem& Snapshots = FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem;
		for (auto _ : State) Snapshots.Update();
		State.counters["markers"] = Snapshots.GetActor(Snapshots.GetSnapshotIDs().Last()) ? BenchSnapshots : 0;
	}

	void CoreSnapshotIds(benchmark::State& State)
	{
		FSnapshottedLevel Level;
		for (auto _ : State)
		{
			const int32 Count = static_cast<int32>(Tessaly::API::SNAP_GetNumSnapshots());
			for (int32 Index = 0; Index < Count; ++Index) benchmark::DoNotOptimize(Tessaly::API::SNAP_GetSnapShotIDFromIndex(Index));
		}
	}
}

BENCHMARK(SnapshotUpkeepPerTick);
BENCHMARK(CoreSnapshotIds);
