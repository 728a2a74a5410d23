#include <cmath>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include "BenchCore.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RevApi.h"
#include "core/Main.h"
#include "core/settings/RecordingTable.h"
#include "takes/Recording.h"

namespace
{

using VantorBench::DrainLog;
using VantorBench::InitializeOnce;

constexpr double TakeSeconds = 600.0;
constexpr double FrameSeconds = 1.0 / 60.0;

// A ten-minute take shot at 60 frames a second with the tracker at 120 poses a second.
uint32_t AddLongTake(const char* name, uint8_t platformMode = Tessaly::PlatformSettings::NoPlatform)
{
    Tessaly::TakeStart start;
    start.Settings.RecordingName = name;
    start.Platform.PlatformMode = platformMode;
    auto take = std::make_unique<Tessaly::Recording>(start);
    const auto frames = static_cast<size_t>(TakeSeconds / FrameSeconds);
    for (size_t i = 0; i <= frames; ++i)
    {
        const auto f = static_cast<float>(i);
        take->LastTime = static_cast<double>(i) * FrameSeconds;
        for (int half = 0; half < 2; ++half)
            take->AddTrackingKeyFrame({f, 1.5f, 0.1f * f}, Tessaly::Quaternion(std::cos(f * 1e-3f), 0, std::sin(f * 1e-3f), 0),
                                      take->LastTime + half * FrameSeconds / 2.0, {});
        Tessaly::CameraFrameValues values;
        values.MasterSequenceTime = take->LastTime;
        values.FocalLength = 35.0f + 0.001f * f;
        values.FStop = 2.8f;
        values.FocusDistance = 200.0f;
        take->AddMainUpdateKeyFrame(values);
    }
    take->Stop(0);
    Tessaly::Recording& added = *take;
    Tessaly::RecordingTable& takes = Tessaly::Main::Get().Takes();
    takes.AddRecording(take);
    // Kept in memory only: no frame of the benchmarks writes its file.
    takes.ClearChangedRecordingIds();
    DrainLog();
    return added.ID;
}

uint32_t LongTake()
{
    InitializeOnce();
    static const uint32_t id = AddLongTake("LongTake");
    return id;
}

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
