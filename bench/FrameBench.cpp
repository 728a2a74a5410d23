#include <benchmark/benchmark.h>

#include "BenchCore.h"
#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Main.h"

namespace
{

using VantorBench::DrainLog;
using VantorBench::InitializeOnce;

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

// A frame of a camera operator moving a custom-tracked camera: one pose push, then the frame.
void TrackedFrame(benchmark::State& state)
{
    InitializeOnce();
    Tessaly::TrackerSettings settings;
    Tessaly::API::TRACK_GetTrackerSettings(&settings);
    settings.TrackingMode = Tessaly::TrackerType::Custom;
    Tessaly::Main::Get().Global().SetTrackerSettings(settings);
    Tessaly::API::TRACK_Startup();
    DrainLog();
    const Tessaly::Timecode timecode;
    double time = 0.0;
    for (auto _ : state)
    {
        const Tessaly::Vector position{static_cast<float>(time), 1.5f, 0.0f};
        const Tessaly::Rotator rotation{static_cast<float>(time * 10.0), 0.0f, 0.0f};
        Tessaly::API::TRACK_UpdateCustomTracker(&position, &rotation, time);
        Tessaly::API::MAIN_Update(time, 1.0 / 60.0, 0, 0.0, false);
        Tessaly::API::MAIN_LateUpdate(1.0 / 60.0, &timecode);
        time += 1.0 / 60.0;
    }
    Tessaly::API::TRACK_Shutdown();
    DrainLog();
}

}

BENCHMARK(IdleFrame);
BENCHMARK(TrackedFrame);

