#include <malloc.h>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchCore.h"
#include "BenchTakes.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RevApi.h"
#include "core/Main.h"
#include "core/settings/RecordingTable.h"

namespace
{

using VantorBench::AddLongTake;
using VantorBench::AddTake;
using VantorBench::DrainLog;
using VantorBench::FrameSeconds;
using VantorBench::InitializeOnce;
using VantorBench::LongTake;
using VantorBench::TakeSeconds;

// The take at an arbitrary time, as the review panel and the export ask for it.
void ReviewEvaluateLongTake(benchmark::State& state)
{
    const auto id = static_cast<int32_t>(LongTake());
    std::mt19937 random(7);
    std::uniform_real_distribution<double> anyTime(0.0, TakeSeconds);
    Tessaly::AnimationState animation;
    double sampleTime = 0.0;
    for (auto _ : state)
    {
        if (!Tessaly::API::REV_GetAnimationState(id, &animation, &sampleTime, anyTime(random)))
            state.SkipWithError("no take");
        benchmark::DoNotOptimize(animation);
    }
}

// The review camera of the take in review, which the host asks for every frame.
void ReviewStateOfLongTake(benchmark::State& state)
{
    const auto id = static_cast<int32_t>(LongTake());
    Tessaly::API::REV_SetReviewRecordingID(id);
    Tessaly::API::REV_SetReviewFormat(1);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> anyTime(0.0, TakeSeconds);
    Tessaly::AnimationState animation;
    double sampleTime = 0.0;
    for (auto _ : state)
    {
        if (!Tessaly::API::REV_GetReviewState(&animation, &sampleTime, anyTime(random)))
            state.SkipWithError("no review");
        benchmark::DoNotOptimize(animation);
    }
    Tessaly::API::REV_SetReviewRecordingID(0);
}

// The review camera of a long take shot on a platform, placed on the platform as it stands now:
// what the host does every frame while such a take is in review.
void ReviewOnMovedPlatform(benchmark::State& state)
{
    InitializeOnce();
    static const auto id =
        static_cast<int32_t>(AddLongTake("PlatformTake", Tessaly::PlatformSettings::FollowLocationAndRotation));
    Tessaly::API::REV_SetReviewRecordingID(id);
    std::mt19937 random(13);
    std::uniform_real_distribution<double> anyTime(0.0, TakeSeconds);
    const Tessaly::Vector platform{120.0f, -40.0f, 15.0f};
    const Tessaly::Quaternion platformRotation(std::cos(0.3f), 0.0f, 0.0f, std::sin(0.3f));
    Tessaly::AnimationState animation;
    double sampleTime = 0.0;
    for (auto _ : state)
    {
        const double t = anyTime(random);
        if (!Tessaly::API::REV_GetReviewState(&animation, &sampleTime, t) ||
            !Tessaly::API::REV_CorrectAnimationState(id, t, &animation, &platform, &platformRotation))
            state.SkipWithError("no review");
        benchmark::DoNotOptimize(animation);
    }
    Tessaly::API::REV_SetReviewRecordingID(0);
}

// Selecting one of two long takes for review: the review state, then the frame that follows the
// host's selection and shows the take's first review camera, whose smoothed store is built again
// since the other take's selection gave it up.
void SelectTakeForReview(benchmark::State& state)
{
    const auto first = static_cast<int32_t>(LongTake());
    static const auto second = static_cast<int32_t>(AddLongTake("OtherTake"));
    Tessaly::AnimationState animation;
    double sampleTime = 0.0;
    double time = 0.0;
    bool flip = false;
    for (auto _ : state)
    {
        const int32_t id = (flip = !flip) ? first : second;
        Tessaly::API::REV_SetReviewRecordingID(id);
        Tessaly::API::REV_SetReviewFormat(1);
        Tessaly::API::MAIN_Update(time, FrameSeconds, id, 0.0, false);
        if (!Tessaly::API::REV_GetReviewState(&animation, &sampleTime, 0.0))
            state.SkipWithError("no review");
        time += FrameSeconds;
    }
    Tessaly::API::REV_SetReviewRecordingID(0);
    Tessaly::API::MAIN_Update(time, FrameSeconds, 0, 0.0, false);
    DrainLog();
}

// What the process's heap holds, mapped blocks included.
double HeapMegabytes()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

// A shooting day's review: 100 takes of 30 s, each reviewed for a few frames in turn, then the
// review left. "kept MB" is what the heap holds after it beyond what it held with the takes
// loaded before any review. The takes go again afterwards, so that no other benchmark meets them.
void ReviewEveryTakeOfADay(benchmark::State& state)
{
    InitializeOnce();
    constexpr int Takes = 100;
    std::vector<int32_t> ids;
    for (int i = 0; i < Takes; ++i)
        ids.push_back(static_cast<int32_t>(AddTake("DayTake", 30.0)));
    const double loaded = HeapMegabytes();
    Tessaly::AnimationState animation;
    double sampleTime = 0.0;
    double time = 0.0;
    for (auto _ : state)
    {
        for (const int32_t id : ids)
            for (int frame = 0; frame < 3; ++frame)
            {
                Tessaly::API::MAIN_Update(time += FrameSeconds, FrameSeconds, id, frame * FrameSeconds, false);
                if (!Tessaly::API::REV_GetAnimationState(id, &animation, &sampleTime, frame * FrameSeconds))
                    state.SkipWithError("no take");
            }
        Tessaly::API::MAIN_Update(time += FrameSeconds, FrameSeconds, 0, 0.0, false);
    }
    state.counters["kept MB"] = HeapMegabytes() - loaded;
    Tessaly::RecordingTable& table = Tessaly::Main::Get().Takes();
    for (const int32_t id : ids)
        table.DeleteRecording(static_cast<uint32_t>(id));
    table.ClearChangedRecordingIds();
    DrainLog();
}

}

BENCHMARK(ReviewEvaluateLongTake);
BENCHMARK(ReviewStateOfLongTake);
BENCHMARK(ReviewOnMovedPlatform);
BENCHMARK(SelectTakeForReview);
BENCHMARK(ReviewEveryTakeOfADay)->Unit(benchmark::kMillisecond);
