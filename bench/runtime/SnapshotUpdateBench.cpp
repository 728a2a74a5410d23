// The snapshot system's per-tick upkeep with 200 snapshots of the open level and their markers,
// against reading their 200 ids from the core (what the upkeep cannot do without); and the
// memory ten refreshes of those markers leave behind: the thumbnail textures they make.
#include <benchmark/benchmark.h>

#include "Editor.h"
#include "EditorFrame.h"
#include "Engine/Texture2D.h"
#include "Snapshots/SnapshotActor.h"
#include "UObject/UObjectIterator.h"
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

	// The thumbnail textures the markers hold, garbage or not, and their pixels' bytes.
	struct FMarkerTextures
	{
		int64 Count = 0;
		int64 Bytes = 0;
	};

	FMarkerTextures CountMarkerTextures()
	{
		FMarkerTextures Textures;
		for (TObjectIterator<UTexture2D> It; It; ++It)
		{
			if (!It->GetOuter() || !It->GetOuter()->IsA<ASnapshotActor>()) continue;
			++Textures.Count;
			Textures.Bytes += int64(It->GetSizeX()) * It->GetSizeY() * int64(sizeof(FColor));
		}
		return Textures;
	}

	void TenSnapshotRefreshes(benchmark::State& State)
	{
		FSnapshottedLevel Level;
		FSnapshotSystem& Snapshots = FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem;
		const FMarkerTextures Before = CountMarkerTextures();
		int64 Refreshes = 0;
		for (auto _ : State)
		{
			for (int32 Refresh = 0; Refresh < 10; ++Refresh) Snapshots.Refresh();
			Refreshes += 10;
		}
		const FMarkerTextures After = CountMarkerTextures();
		State.counters["textures_made_per_10_refreshes"] = double(After.Count - Before.Count) * 10.0 / double(Refreshes);
		State.counters["texture_bytes_made_per_10_refreshes"] = double(After.Bytes - Before.Bytes) * 10.0 / double(Refreshes);
		State.counters["marker_texture_bytes"] = double(After.Bytes);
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
BENCHMARK(TenSnapshotRefreshes)->Iterations(3);
BENCHMARK(CoreSnapshotIds);
