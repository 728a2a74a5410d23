#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "BenchCore.h"
#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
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

// The same frame while a take records: the frame also appends a camera and a tracking keyframe.
// The host drains the log each frame and reads up to mostVerbose: the editor's category shows up
// to Log, so the very verbose line of each camera keyframe is not made.
void MeasureRecordingFrame(benchmark::State& state, uint8_t mostVerbose)
{
    InitializeOnce();
    Tessaly::API::LOG_SetMostVerboseLevel(mostVerbose);
    if (!VantorBench::StartCustomTrackedTake())
        state.SkipWithError("the take did not start");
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
        DrainLog();
        time += 1.0 / 60.0;
    }
    Tessaly::API::REC_StopRecording();
    Tessaly::API::TRACK_Shutdown();
    DrainLog();
    Tessaly::API::LOG_SetMostVerboseLevel(4);
}

void RecordingFrame(benchmark::State& state) { MeasureRecordingFrame(state, 2); }
// A host that reads every level gets every keyframe's line.
void RecordingFrameReadingEveryLevel(benchmark::State& state) { MeasureRecordingFrame(state, 4); }

}

BENCHMARK(IdleFrame);
BENCHMARK(TrackedFrame);
BENCHMARK(RecordingFrame);
BENCHMARK(RecordingFrameReadingEveryLevel);

VANTOR_BENCH_PAIR(RecordingFrame, TrackedFrame, "recording core frame");
