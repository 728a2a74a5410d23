#include <cmath>
#include <limits>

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
