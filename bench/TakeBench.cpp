/*
 * Times saving, loading, sampling and recording takes in memory. The first three share one
 * ten-minute take, which TenMinuteTake builds on first use through AddFrame, the same step that
 * the recording benchmark times. SharedStores supplies the settings a load needs and the tracking
 * a sample needs.
 */
#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchCore.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "support/IdleStoreOwner.h"
#include "takes/Recording.h"

namespace
{

using namespace Tessaly;

// Ten minutes at 60 frames a second: one camera and one tracking keyframe per frame.
constexpr size_t TenMinutesOfFrames = 10 * 60 * 60;
constexpr double FrameTime = 1.0 / 60.0;

// Members are initialised in the order they are declared, and each is built from those above it,
// so this order must stay.
struct Stores
{
    TessalyTest::IdleStoreOwner Owner;
    GlobalSettings Global{Owner};
    ProjectSettings Project{Global, Owner};
    CameraStateTracking Tracking{Global, Project};
};

Stores& SharedStores()
{
    static Stores stores;
    return stores;
}

// The values depend on the frame number alone: frame 60 has time 1 s and a ZeroPosition that
// starts with 0.6.
CameraFrameValues FrameValues(size_t frame)
{
    const auto f = static_cast<float>(frame);
    CameraFrameValues values;
    values.MasterSequenceTime = static_cast<double>(frame) * FrameTime;
    values.ZeroPosition = {f * 0.01f, 0.0f, 150.0f};
    values.AxisOffset = {0.0f, f * 0.02f, 0.0f};
    values.FocalLength = 35.0f + std::sin(f * 0.001f);
    values.FStop = 2.8f;
    values.FocusDistance = 300.0f;
    return values;
}

// The pose and the camera keyframe get the same time, as both multiply the frame number by
// FrameTime.
void AddFrame(Recording& take, size_t frame)
{
    const auto f = static_cast<float>(frame);
    take.AddTrackingKeyFrame({f, 2.0f * f, 100.0f}, Quaternion(std::cos(f * 1e-3f), 0.0f, std::sin(f * 1e-3f), 0.0f),
                             static_cast<double>(frame) * FrameTime, {});
    take.AddMainUpdateKeyFrame(FrameValues(frame));
    take.LastTime += FrameTime;
}

std::unique_ptr<Recording> NewTake()
{
    TakeStart start;
    start.OutputFormat.Name = "Full Frame";
    start.OutputFormat.Width = 36.0f;
    start.OutputFormat.Height = 24.0f;
    return std::make_unique<Recording>(start);
}

const Recording& TenMinuteTake()
{
    static const std::unique_ptr<Recording> take = [] {
        std::unique_ptr<Recording> recorded = NewTake();
        for (size_t frame = 0; frame < TenMinutesOfFrames; ++frame)
            AddFrame(*recorded, frame);
        recorded->Stop(0);
        recorded->ID = 1;
        // Clears what recording 36,000 frames has logged before a benchmark starts its timed loop.
        VantorBench::DrainLog();
        return recorded;
    }();
    return *take;
}

void BM_SaveTenMinuteTake(benchmark::State& state)
{
    const Recording& take = TenMinuteTake();
    for (auto _ : state)
        benchmark::DoNotOptimize(take.Save());
}
BENCHMARK(BM_SaveTenMinuteTake)->Unit(benchmark::kMillisecond);

void BM_LoadTenMinuteTake(benchmark::State& state)
{
    const std::string image = TenMinuteTake().Save();
    for (auto _ : state)
    {
        // Each pass builds a whole take from the image and destroys it again, and both are timed.
        const Recording loaded(image, SharedStores().Global);
        benchmark::DoNotOptimize(loaded.ID);
    }
}
BENCHMARK(BM_LoadTenMinuteTake)->Unit(benchmark::kMillisecond);

void BM_EvaluateTakeAtArbitraryTime(benchmark::State& state)
{
    const Recording& take = TenMinuteTake();
    // Goes to 7.31, 14.62 and on to 599.42 at the 82nd step; the next, 606.73, wraps to 6.73, so
    // the time stays below 600.
    double time = 0.0;
    for (auto _ : state)
    {
        // A stride that lands between keyframes and walks the whole take.
        time = std::fmod(time + 7.31, 600.0);
        AnimationState result;
        double master = 0.0;
        take.GetAnimationStateAtTime(time, SharedStores().Tracking, result, master);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_EvaluateTakeAtArbitraryTime)->Unit(benchmark::kMicrosecond);

// One engine frame of a running take, its very verbose "Added:" line included.
void BM_RecordOneFrame(benchmark::State& state)
{
    std::unique_ptr<Recording> take = NewTake();
    size_t frame = 0;
    for (auto _ : state)
    {
        AddFrame(*take, frame++);
        // The frame count has already gone up here, so the first swap comes after 36,000 frames.
        // It keeps the take from growing without limit, and the pause keeps freeing the old take
        // out of the result.
        if (frame % TenMinutesOfFrames == 0)
        {
            state.PauseTiming();
            take = NewTake();
            VantorBench::DrainLog();
            state.ResumeTiming();
        }
    }
    VantorBench::DrainLog();
}
BENCHMARK(BM_RecordOneFrame)->Unit(benchmark::kMicrosecond);

}
