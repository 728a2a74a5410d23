#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/MainApi.h"
#include "core/LogQueue.h"

namespace
{

// A core bound to a fresh project in a temporary folder, with the per-user folder beside it.
void InitializeOnce()
{
    static const bool initialized = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor-bench-XXXXXX").string();
        const std::filesystem::path root = mkdtemp(pattern.data());
        setenv("APPDATA", (root / "appdata").c_str(), 1);
        std::filesystem::create_directories(root / "project");
        return Tessaly::API::MAIN_Initialize(String("VantorBench"), String((root / "project").c_str()),
                                             String(root.c_str()), 100.0f);
    }();
    (void)initialized;
}

void DrainLog()
{
    Tessaly::LogEntry entry;
    while (Tessaly::LogQueue::Front(entry))
        Tessaly::LogQueue::PopFront();
}

void IdleFrame(benchmark::State& state)
{
    InitializeOnce();
    DrainLog();
    const Tessaly::Timecode timecode;
    double time = 0.0;
    for (auto _ : state)
    {
        Tessaly::API::MAIN_Update(time, 1.0 / 60.0, 0, 0.0, false);
        Tessaly::API::MAIN_LateUpdate(1.0 / 60.0, &timecode);
        time += 1.0 / 60.0;
    }
    DrainLog();
}

}

BENCHMARK(IdleFrame);

BENCHMARK_MAIN();
