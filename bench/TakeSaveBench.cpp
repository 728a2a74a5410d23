#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchCore.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "core/settings/RecordingTable.h"
#include "support/IdleStoreOwner.h"
#include "takes/Recording.h"
#include "takes/RecordingMetaFile.h"
#include "takes/TakeFiles.h"

namespace
{

// A two-second take at 60 frames a second.
std::unique_ptr<Tessaly::Recording> ShortTake(const std::string& name)
{
    Tessaly::TakeStart start;
    start.Settings.RecordingName = name.c_str();
    auto take = std::make_unique<Tessaly::Recording>(start);
    for (int i = 0; i <= 120; ++i)
    {
        take->LastTime = i / 60.0;
        Tessaly::CameraFrameValues values;
        values.MasterSequenceTime = take->LastTime;
        values.FocalLength = 35.0f + 0.01f * static_cast<float>(i);
        take->AddMainUpdateKeyFrame(values);
    }
    take->Stop(0);
    return take;
}

// Saving one changed take while the given number of takes lie on disk, as the frame after a take
// stops does: the save writes the take's own files and reads none, so it should cost the same
// with one take on disk as with a thousand.
void SaveOneTakeAmongTakesOnDisk(benchmark::State& state)
{
    const std::filesystem::path folder = VantorBench::MakeScratchFolder();
    const Tessaly::FolderSet folders{folder, folder, String("Bench")};
    std::filesystem::create_directories(folder / Tessaly::TakeFiles::Folder);
    TessalyTest::IdleStoreOwner owner;
    Tessaly::GlobalSettings global(owner);
    Tessaly::ProjectSettings project(global, owner);
    Tessaly::RecordingTable& table = project.Recordings();
    const Tessaly::TakeFiles files(folders);
    Tessaly::Recording* saved = nullptr;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        std::unique_ptr<Tessaly::Recording> take = ShortTake("Shot " + std::to_string(i));
        Tessaly::Recording& added = *take;
        table.AddRecording(take);
        files.Save(added, Tessaly::WriteRecordingMeta(added, global, project), table);
        saved = &added;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(files.Save(*saved, Tessaly::WriteRecordingMeta(*saved, global, project), table));
    std::filesystem::remove_all(folder);
}

}

BENCHMARK(SaveOneTakeAmongTakesOnDisk)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);
