// The snapshot system's per-tick upkeep with 200 and 1,000 snapshots of the open level and their
// markers, against reading their ids from the core (what the upkeep cannot do without); the
// memory ten refreshes of those markers leave behind: the thumbnail textures they make; taking a
// snapshot with 1,000 in the level against the core's take of a snapshot and its thumbnail, and
// the editor frame after it against one after nothing was taken; the snapshots panel's Refresh
// against the core's reload of the files; and the memory a process holds
// per snapshot with 1,000 of them, against the bytes of their thumbnails.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "Editor.h"
#include "EditorFrame.h"
#include "Engine/Texture2D.h"
#include "Snapshots/SnapshotActor.h"
#include "UObject/UObjectIterator.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/SnapApi.h"

#include <cstdio>
#include <cstring>
#include <malloc.h>

namespace
{
	// An editor on a level with that many snapshots taken in it, each with its marker. The
	// snapshots stay in the core for the next run; the editor leaves no world behind.
	struct FSnapshottedLevel
	{
		explicit FSnapshottedLevel(int32 Snapshots)
		{
			GEditor->LoadMap(TEXT("/Game/Maps/SnapshotBench"));
			TakeSnapshots(Snapshots);
		}

		// Until the core holds that many (the newest go when it holds more), then a frame and the
		// upkeep, which give each its marker, and the frames that run what they queued.
		void TakeSnapshots(int32 Snapshots)
		{
			Tessaly::SceneObject Level;
			Level.Asset = "/Game/Maps/SnapshotBench";
			while (int32(Tessaly::API::SNAP_GetNumSnapshots()) < Snapshots) Tessaly::API::SNAP_TakeSnapshot(&Level);
			while (int32(Tessaly::API::SNAP_GetNumSnapshots()) > Snapshots)
				Tessaly::API::SNAP_DeleteSnapshot(Tessaly::API::SNAP_GetSnapShotIDFromIndex(int32(Tessaly::API::SNAP_GetNumSnapshots()) - 1));
			Frame.Run(0.016f);
			FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.Update();
			RunFrames();
		}

		// The frames after the upkeep or a refresh: what they queued for the world (captures on
		// movement among them) runs in the first.
		void RunFrames()
		{
			for (int32 Index = 0; Index < 2; ++Index) Frame.Run(0.016f);
		}

		~FSnapshottedLevel()
		{
			FVantorRuntimeBehaviour::ResetInstance();
		}

		FEditorFrame Frame;
	};

	void SnapshotUpkeepPerTick(benchmark::State& State)
	{
		const int32 Snapshots = int32(State.range(0));
		FSnapshottedLevel Level(Snapshots);
		FSnapshotSystem& System = FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem;
		for (auto _ : State) System.Update();
		State.counters["markers"] = System.GetActor(System.GetSnapshotIDs().Last()) ? Snapshots : 0;
	}

	void CoreSnapshotIds(benchmark::State& State)
	{
		FSnapshottedLevel Level(int32(State.range(0)));
		for (auto _ : State)
		{
			const int32 Count = static_cast<int32>(Tessaly::API::SNAP_GetNumSnapshots());
			for (int32 Index = 0; Index < Count; ++Index) benchmark::DoNotOptimize(Tessaly::API::SNAP_GetSnapShotIDFromIndex(Index));
		}
	}

	// Taking a snapshot as the operator does, with 1,000 in the level: its marker, its thumbnail
	// rendered and stored, and the refresh of every marker.
	constexpr int32 SnapshotsInTheLevel = 1000;

	void SnapshotTakenWith1000(benchmark::State& State)
	{
		FSnapshottedLevel Level(SnapshotsInTheLevel);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UVantorFunctions::TakeSnapshot());
			State.PauseTiming();
			Level.TakeSnapshots(SnapshotsInTheLevel);
			State.ResumeTiming();
		}
	}

	// What taking one cannot do without: the core's take and the thumbnail stored with it.
	void CoreSnapshotTakenWithItsThumbnail(benchmark::State& State)
	{
		FSnapshottedLevel Level(SnapshotsInTheLevel);
		TArray<FColor> Pixels;
		Pixels.Init(FColor(10, 20, 30, 255), 512 * 288);
		Tessaly::ImageBuffer Thumbnail;
		Thumbnail.Data = reinterpret_cast<uint8*>(Pixels.GetData());
		Thumbnail.Width = 512;
		Thumbnail.Height = 288;
		Thumbnail.Format = Tessaly::ImageFormat::BGRA;
		Tessaly::SceneObject Scene;
		Scene.Asset = "/Game/Maps/SnapshotBench";
		for (auto _ : State)
		{
			Tessaly::API::SNAP_SetThumbnailBuffer(Tessaly::API::SNAP_TakeSnapshot(&Scene), &Thumbnail);
			State.PauseTiming();
			Level.TakeSnapshots(SnapshotsInTheLevel);
			State.ResumeTiming();
		}
	}

	// The editor frame right after a snapshot was taken, with 1,000 in the level.
	void FrameAfterASnapshotWith1000(benchmark::State& State)
	{
		FSnapshottedLevel Level(SnapshotsInTheLevel);
		for (auto _ : State)
		{
			State.PauseTiming();
			Level.TakeSnapshots(SnapshotsInTheLevel);
			UVantorFunctions::TakeSnapshot();
			State.ResumeTiming();
			Level.Frame.Run(0.016f);
		}
	}

	// The editor frame with 1,000 snapshots in the level and nothing taken.
	void FrameWith1000Snapshots(benchmark::State& State)
	{
		FSnapshottedLevel Level(SnapshotsInTheLevel);
		for (auto _ : State) Level.Frame.Run(0.016f);
	}

	// The snapshots panel's Refresh with 1,000 in the level: the core loads them again from their
	// files and every marker is refreshed.
	void SnapshotsReloadedAndRefreshedWith1000(benchmark::State& State)
	{
		FSnapshottedLevel Level(SnapshotsInTheLevel);
		for (auto _ : State)
		{
			UVantorFunctions::ReloadSnapshots();
			FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.Refresh();
		}
	}

	// What that Refresh cannot do without: the core's load of the files.
	void CoreSnapshotsReloadedWith1000(benchmark::State& State)
	{
		FSnapshottedLevel Level(SnapshotsInTheLevel);
		for (auto _ : State) UVantorFunctions::ReloadSnapshots();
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
		FSnapshottedLevel Level(200);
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

	// A line of /proc/self/status in bytes: "VmRSS" now, "VmHWM" the peak.
	int64 ProcessMemory(const char* Field)
	{
		FILE* Status = std::fopen("/proc/self/status", "r");
		if (!Status) return 0;
		char Line[256];
		long long Kilobytes = 0;
		const size_t FieldLength = std::strlen(Field);
		while (std::fgets(Line, sizeof(Line), Status))
			if (std::strncmp(Line, Field, FieldLength) == 0 && Line[FieldLength] == ':') std::sscanf(Line + FieldLength + 1, "%lld", &Kilobytes);
		std::fclose(Status);
		return int64(Kilobytes) * 1024;
	}

	// The bytes the process's allocations hold now. Unlike its resident size, this does not depend
	// on what earlier benches of the run left free in the heap.
	int64 LiveHeapBytes()
	{
		const struct mallinfo2 Heap = ::mallinfo2();
		return int64(Heap.uordblks + Heap.hblkhd);
	}

	// The bytes of the thumbnails the core holds for the snapshots.
	int64 ThumbnailBytes()
	{
		int64 Bytes = 0;
		const int32 Count = int32(Tessaly::API::SNAP_GetNumSnapshots());
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Tessaly::ImageBuffer Thumbnail;
			if (Tessaly::API::SNAP_GetThumbnailBuffer(Tessaly::API::SNAP_GetSnapShotIDFromIndex(Index), &Thumbnail))
				Bytes += int64(Thumbnail.Height) * (Thumbnail.Stride ? Thumbnail.Stride : Thumbnail.Width * 4);
		}
		return Bytes;
	}

	// The bytes allocated per snapshot, grown from the open level without snapshots, its editor
	// frame run, to the same level with 1,000 and their markers, after the frames that follow the
	// upkeep and a refresh; the figure is held against the bytes of one thumbnail.
	constexpr int32 MemorySnapshots = 1000;

	void MemoryPerSnapshotOf1000(benchmark::State& State)
	{
		double PerSnapshot = 0.0;
		double Thumbnail = 0.0;
		for (auto _ : State)
		{
			State.PauseTiming();
			while (Tessaly::API::SNAP_GetNumSnapshots() > 0) Tessaly::API::SNAP_DeleteSnapshot(Tessaly::API::SNAP_GetSnapShotIDFromIndex(0));
			State.ResumeTiming();
			FSnapshottedLevel Level(0);
			const int64 Before = LiveHeapBytes();
			Level.TakeSnapshots(MemorySnapshots);
			FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.Refresh();
			Level.RunFrames();
			PerSnapshot = double(LiveHeapBytes() - Before) / MemorySnapshots;
			Thumbnail = double(ThumbnailBytes()) / MemorySnapshots;
		}
		State.counters["bytes_per_snapshot"] = PerSnapshot;
		State.counters["thumbnail_bytes"] = Thumbnail;
		State.counters["ratio"] = Thumbnail > 0.0 ? PerSnapshot / Thumbnail : 0.0;
		State.counters["peak_bytes"] = double(ProcessMemory("VmHWM"));
	}
}

BENCHMARK(SnapshotUpkeepPerTick)->Arg(200);
BENCHMARK(CoreSnapshotIds)->Arg(200);
BENCHMARK(SnapshotUpkeepPerTick)->Arg(1000);
BENCHMARK(CoreSnapshotIds)->Arg(1000);
BENCHMARK(SnapshotTakenWith1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(CoreSnapshotTakenWithItsThumbnail)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameAfterASnapshotWith1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameWith1000Snapshots)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(SnapshotsReloadedAndRefreshedWith1000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(CoreSnapshotsReloadedWith1000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(TenSnapshotRefreshes)->Iterations(3);
BENCHMARK(MemoryPerSnapshotOf1000)->Iterations(1)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool UpkeepPair = VantorBenchPair("SnapshotUpkeepPerTick/1000", "CoreSnapshotIds/1000", "snapshot upkeep per tick, 1,000 snapshots");
[[maybe_unused]] static const bool TakePair = VantorBenchPair("SnapshotTakenWith1000/iterations:20", "CoreSnapshotTakenWithItsThumbnail/iterations:20",
	"snapshot taken with 1,000 in the level");
[[maybe_unused]] static const bool ReloadPair = VantorBenchPair("SnapshotsReloadedAndRefreshedWith1000/iterations:5", "CoreSnapshotsReloadedWith1000/iterations:5",
	"snapshots panel's Refresh with 1,000 in the level, against the core's reload");
[[maybe_unused]] static const bool FrameAfterTakePair = VantorBenchPair("FrameAfterASnapshotWith1000/iterations:20", "FrameWith1000Snapshots/iterations:20",
	"editor frame after a snapshot, 1,000 in the level");
