/*
 * Checks a pre-roll that is started with a length and then advanced once per frame with a delta
 * and the length, which is passed again on each call so that it may change midway.
 */
#include <limits>

#include <gtest/gtest.h>

#include "takes/TakePreRoll.h"

using Tessaly::TakePreRoll;

namespace
{

// The frame on which the pre-roll ends, counting from 1; 0 when it has not ended after 100.
int EndingFrame(TakePreRoll& preRoll, double delta, float length)
{
    for (int frame = 1; frame <= 100; ++frame)
        if (preRoll.Advance(delta, length))
            return frame;
    return 0;
}

}

TEST(TakePreRoll, EndsOnTheFirstFrameThatBeginsPastTheLength)
{
    TakePreRoll preRoll;
    preRoll.Start(2.0f);
    ASSERT_TRUE(preRoll.IsRolling());
    // The six frames begin at 0, 0.5, 1.0, 1.5, 2.0 and 2.5 s: the fifth begins exactly at the
    // length and still rolls, the sixth is past it.
    EXPECT_EQ(EndingFrame(preRoll, 0.5, 2.0f), 6);
    EXPECT_FALSE(preRoll.IsRolling());
    EXPECT_EQ(preRoll.GetElapsed(), 0.0f);
}

TEST(TakePreRoll, ReportsTheSecondsLeft)
{
    TakePreRoll preRoll;
    preRoll.Start(2.0f);
    preRoll.Advance(0.5, 2.0f);
    float left = -1.0f;
    EXPECT_TRUE(preRoll.GetTimeLeft(2.0f, left));
    EXPECT_FLOAT_EQ(left, 1.5f);
}

TEST(TakePreRoll, LengthOfZeroOrLessDoesNotRoll)
{
    for (const float length : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        TakePreRoll preRoll;
        preRoll.Start(length);
        EXPECT_FALSE(preRoll.IsRolling()) << length;
        float left = -1.0f;
        EXPECT_FALSE(preRoll.GetTimeLeft(length, left));
        // A refused call leaves the output argument as it was.
        EXPECT_EQ(left, -1.0f);
    }
}

TEST(TakePreRoll, EndsAtOnceWhenTheLengthDropsToZeroMidway)
{
    TakePreRoll preRoll;
    preRoll.Start(5.0f);
    preRoll.Advance(0.5, 5.0f);
    EXPECT_TRUE(preRoll.Advance(0.5, 0.0f));
    EXPECT_FALSE(preRoll.IsRolling());
}

TEST(TakePreRoll, DeltaThatIsNotANumberCountsNothing)
{
    TakePreRoll preRoll;
    preRoll.Start(1.0f);
    preRoll.Advance(std::numeric_limits<double>::quiet_NaN(), 1.0f);
    EXPECT_EQ(preRoll.GetElapsed(), 0.0f);
    // Frames begin at 0, 0.6 and 1.2 s, so the third is past 1.0.
    EXPECT_EQ(EndingFrame(preRoll, 0.6, 1.0f), 3);
}
