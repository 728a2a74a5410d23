// A zoom pull while a take records: the lens value changes every frame, so the project settings
// file is to be written again and again, into a project folder on the machine's disk.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "BenchCore.h"
#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Main.h"
#include "support/ZoomLens.h"

namespace
{

using VantorBench::DrainLog;
using VantorBench::InitializeOnce;

// The time this thread ran: a frame's own cost, without the time the machine gave to others.
struct ThreadCpuClock
{
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static time_point now()
    {
        timespec spent{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        return time_point(duration(int64_t{spent.tv_sec} * 1000000000 + spent.tv_nsec));
    }
};

// Each frame is timed on its own, so the longest one shows a frame that waited on the disk.
template <typename Clock>
void MeasureRecordingFrameWithLens(benchmark::State& state, bool pullZoom)
{
    InitializeOnce();
    Tessaly::API::LOG_SetMostVerboseLevel(2);
    if (!TessalyTest::EquipZoomLens())
        state.SkipWithError("no zoom lens");
    if (!VantorBench::StartCustomTrackedTake())
        state.SkipWithError("the take did not start");
    Tessaly::API::CFG_ForceSaveAll(false);
    DrainLog();
    const Tessaly::Timecode timecode;
    double time = 0.0;
    uint64_t frame = 0;
    std::vector<double> frameMicroseconds;
    frameMicroseconds.reserve(1 << 20);
    for (auto _ : state)
    {
        const auto start = Clock::now();
        const Tessaly::Vector position{static_cast<float>(time), 1.5f, 0.0f};
        const Tessaly::Rotator rotation{static_cast<float>(time * 10.0), 0.0f, 0.0f};
        Tessaly::API::TRACK_UpdateCustomTracker(&position, &rotation, time);
        if (pullZoom)
            Tessaly::API::CAM_SetFocalLength(24.0f + static_cast<float>(frame % 600) * 0.1f);
        Tessaly::API::MAIN_Update(time, 1.0 / 60.0, 0, 0.0, false);
        Tessaly::API::MAIN_LateUpdate(1.0 / 60.0, &timecode);
        DrainLog();
        time += 1.0 / 60.0;
        ++frame;
        if (frameMicroseconds.size() < frameMicroseconds.capacity())
            frameMicroseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Tessaly::API::REC_StopRecording();
    Tessaly::API::TRACK_Shutdown();
    Tessaly::API::CFG_ForceSaveAll(false);
    DrainLog();
    Tessaly::API::LOG_SetMostVerboseLevel(4);
    if (frameMicroseconds.empty())
        return;
    std::sort(frameMicroseconds.begin(), frameMicroseconds.end());
    state.counters["median_frame_us"] = frameMicroseconds[frameMicroseconds.size() / 2];
    state.counters["max_frame_us"] = frameMicroseconds.back();
    state.counters["frames_over_50us"] = static_cast<double>(
        frameMicroseconds.end() - std::upper_bound(frameMicroseconds.begin(), frameMicroseconds.end(), 50.0));
}

// What a frame of the pull adds when it hands the project's state to the settings writer: the copy
// of its values, made under the core's lock.
void ProjectSettingsHandOverCopy(benchmark::State& state)
{
    InitializeOnce();
    Tessaly::Main& main = Tessaly::Main::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(Tessaly::Serialization::ProjectSettingsOf(main.Project(), main.Camera()));
}

void RecordingFrameZoomPull(benchmark::State& state)
{
    MeasureRecordingFrameWithLens<std::chrono::steady_clock>(state, true);
}
void RecordingFrameSteadyLens(benchmark::State& state)
{
    MeasureRecordingFrameWithLens<std::chrono::steady_clock>(state, false);
}
// The pull's frames timed by the thread's own running time: on a loaded machine the longest frame
// by the wall clock is one the thread waited to be run.
void RecordingFrameZoomPullThreadTime(benchmark::State& state)
{
    MeasureRecordingFrameWithLens<ThreadCpuClock>(state, true);
}
void RecordingFrameSteadyLensThreadTime(benchmark::State& state)
{
    MeasureRecordingFrameWithLens<ThreadCpuClock>(state, false);
}

}

BENCHMARK(RecordingFrameZoomPull);
BENCHMARK(RecordingFrameSteadyLens);
BENCHMARK(RecordingFrameZoomPullThreadTime);
BENCHMARK(RecordingFrameSteadyLensThreadTime);
BENCHMARK(ProjectSettingsHandOverCopy);

VANTOR_BENCH_PAIR(RecordingFrameZoomPull, RecordingFrameSteadyLens, "recording core frame during a zoom pull");
