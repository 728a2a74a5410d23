/*
 * Times writing a snapshot to its file image and loading it back. Both benchmarks start from
 * PanelSnapshot, which captures Main's current state and attaches a generated thumbnail before the
 * timed loop begins. The reader loads the same image on each pass.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/Main.h"
#include "persistence/SnapshotFile.h"

namespace
{

// A snapshot with the thumbnail size the snapshot panel hands over: 320 x 180 BGRA.
Tessaly::SnapshotEntry PanelSnapshot()
{
    Tessaly::SnapshotEntry snapshot;
    Tessaly::Main::Get().CaptureSnapshotData(snapshot.Data);
    snapshot.Data.Name = "Shot_v1";
    // Four bytes a pixel make 230,400 bytes; the fill below repeats 0 to 255.
    const uint64_t count = 320 * 180 * 4;
    auto pixels = std::make_unique<uint8_t[]>(count);
    for (uint64_t i = 0; i < count; ++i)
        pixels[i] = static_cast<uint8_t>(i);
    snapshot.SetThumbnail({nullptr, 320, 180, 0, Tessaly::ImageFormat::BGRA, 0}, std::move(pixels), count);
    return snapshot;
}

void WriteSnapshotFile(benchmark::State& state)
{
    const Tessaly::SnapshotEntry snapshot = PanelSnapshot();
    for (auto _ : state)
        benchmark::DoNotOptimize(Tessaly::WriteSnapshotFile(1, snapshot, Tessaly::Main::Get().Global()));
}

void ReadSnapshotFile(benchmark::State& state)
{
    const std::string file = Tessaly::WriteSnapshotFile(1, PanelSnapshot(), Tessaly::Main::Get().Global());
    state.counters["bytes"] = static_cast<double>(file.size());
    for (auto _ : state)
    {
        // A new entry for each pass, so no load starts from the last one's result; building and
        // destroying it is timed too.
        Tessaly::SnapshotEntry snapshot;
        benchmark::DoNotOptimize(Tessaly::LoadSnapshotFile(file, snapshot, Tessaly::Main::Get().Global()));
    }
}

}

BENCHMARK(WriteSnapshotFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadSnapshotFile)->Unit(benchmark::kMicrosecond);
