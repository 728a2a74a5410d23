#include <random>

#include <benchmark/benchmark.h>

#include "BenchCore.h"
#include "BenchTakes.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RevApi.h"

namespace
{

using VantorBench::AddLongTake;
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
// host's selection and shows the take's first review camera.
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

}

BENCHMARK(ReviewEvaluateLongTake);
BENCHMARK(ReviewStateOfLongTake);
BENCHMARK(ReviewOnMovedPlatform);
BENCHMARK(SelectTakeForReview);
