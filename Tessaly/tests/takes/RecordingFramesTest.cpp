#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "takes/Recording.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;

TEST(RecordingFrames, CountsFramesFromTheRateTheDurationAndTheSpeed)
{
    const struct
    {
        uint64_t Numerator;
        uint64_t Denominator;
        double LastTime;
        float Speed;
        uint32_t Frames;
    } cases[] = {
        {30000, 1000, 4.0, 1.0f, 121},   // a frame at each end
        {24, 1, 10.0, 1.0f, 241},
        {24, 1, 10.0, 2.0f, 121},        // played twice as fast: half the frames
        {24, 1, 0.0, 1.0f, 1},
        {25, 0, 2.0, 1.0f, 51},          // a zero denominator counts as 1
        {24, 1, -3.0, 1.0f, 0},
        {24, 1, std::numeric_limits<double>::quiet_NaN(), 1.0f, 0},
        {24, 1, 1e300, 1.0f, std::numeric_limits<uint32_t>::max()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Frames);
        std::unique_ptr<Recording> take = TessalyTest::NewTake();
        take->FrameRate.Numerator = c.Numerator;
        take->FrameRate.Denominator = c.Denominator;
        take->LastTime = c.LastTime;
        take->Settings.RecordingSpeed = c.Speed;
        EXPECT_EQ(c.Frames, take->GetNumFrames());
    }
}

TEST(RecordingFrames, PlacesEveryFrameAtItsTimeAndNoneWithoutARate)
{
    std::unique_ptr<Recording> take = TessalyTest::NewTake();
    take->FrameRate.Numerator = 25;
    take->FrameRate.Denominator = 1;
    take->LastTime = 10.0;
    EXPECT_EQ(0.0, take->GetFrameTime(0));
    EXPECT_NEAR(0.04, take->GetFrameTime(1), 1e-12);
    EXPECT_NEAR(10.0, take->GetFrameTime(250), 1e-12);
    // Frames past the end are placed on the same grid.
    EXPECT_NEAR(20.0, take->GetFrameTime(500), 1e-9);

    take->FrameRate.Numerator = 0;
    EXPECT_EQ(0.0, take->GetFrameTime(3));
}

TEST(RecordingFrames, FindsItsFramesInTheMasterSequence)
{
    // The sample take's master-sequence time is 10 s ahead; it lasts 1 s at 30 frames a second.
    const std::unique_ptr<Recording> take = TessalyTest::RecordedTake(1, 122, 61);
    EXPECT_EQ(300, take->GetStartFrame());
    EXPECT_EQ(330, take->GetEndFrame());
}

namespace
{

// The take's clock after K engine frames at a fixed step, summed as the per-frame update sums
// it: the first keyframe lies at 0, each later one a delta on.
template <typename Delta>
double ClockAfter(uint64_t frames, double framesPerSecond)
{
    const Delta delta = static_cast<Delta>(1.0 / framesPerSecond);
    double clock = 0.0;
    for (uint64_t i = 1; i < frames; ++i)
        clock += delta;
    return clock;
}

}

TEST(RecordingFrames, HasAsManyFramesAsItRecordedAtEveryRateForFloatAndDoubleDeltas)
{
    const FrameRatePreset rates[] = {{"23.976", 24000, 1001}, {"24", 24, 1},     {"25", 25, 1},
                                     {"29.97", 30000, 1001},  {"30", 30, 1},     {"50", 50, 1},
                                     {"59.94", 60000, 1001},  {"60", 60, 1},     {"100", 100, 1}};
    std::unique_ptr<Recording> take = TessalyTest::NewTake();
    for (const FrameRatePreset& rate : rates)
        for (const double seconds : {10.0, 3600.0})
        {
            SCOPED_TRACE(std::string(rate.Name.c_str()) + " fps, " + std::to_string(seconds) + " s");
            const double fps = FramesPerSecond(rate);
            const uint64_t recorded = static_cast<uint64_t>(std::llround(seconds * fps));
            take->FrameRate = rate;
            for (const double clock : {ClockAfter<float>(recorded, fps), ClockAfter<double>(recorded, fps)})
            {
                take->LastTime = clock;
                EXPECT_EQ(recorded, take->GetNumFrames());
                EXPECT_NEAR(static_cast<double>(recorded - 1) / fps, take->GetFrameTime(take->GetNumFrames() - 1), 1e-9);
            }
        }
}

TEST(RecordingFrames, CountsNoFrameThatLiesPastTheRecordedTime)
{
    // A take at 24 frames a second recorded by an engine running at 60: 600 engine frames end
    // at 9.98 s, before the take's frame at 10 s.
    std::unique_ptr<Recording> take = TessalyTest::NewTake();
    take->FrameRate = {"24", 24, 1};
    take->LastTime = ClockAfter<float>(600, 60.0);
    EXPECT_EQ(240u, take->GetNumFrames());
}

TEST(RecordingFrames, RoundsANegativeStartAsAPositiveOne)
{
    const struct
    {
        double Start;
        int32_t Frame;
    } cases[] = {{-1.0, -24}, {-0.5, -12}, {-2.25, -54}, {1.0, 24}, {-1.0 / 48.0, 0}, {-1.0 / 48.0 - 1e-9, -1}};
    std::unique_ptr<Recording> take = TessalyTest::NewTake();
    take->FrameRate = {"24", 24, 1};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Start);
        MasterSequenceSettings master;
        master.bHasCustomFrameOffset = 1;
        master.MasterSequenceStartOffset = c.Start;
        take->SetMasterSequence(master);
        EXPECT_EQ(c.Frame, take->GetStartFrame());
        EXPECT_NEAR(c.Frame / 24.0, FrameTime(take->FrameRate, c.Frame), 1e-12);
    }
}
