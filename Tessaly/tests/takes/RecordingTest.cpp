/*
 * Checks a take from its first keyframe to its evaluation after it is stopped. Camera keyframes
 * are placed at the take's LastTime, which the tests set by hand, while tracking keyframes run on
 * a clock of their own driven by the tracker's time stamps. Stop ends the recording, adds the
 * closing properties and lets the take be evaluated. The log tests share one global queue, so they
 * empty it before the step whose lines they check.
 */
#include <cmath>
#include <ctime>

#include <gtest/gtest.h>

#include "core/LogQueue.h"
#include "support/LogCapture.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
using TessalyTest::NewTake;

namespace
{

CameraFrameValues Focal(float focalLength)
{
    CameraFrameValues values;
    values.FocalLength = focalLength;
    return values;
}

}

TEST(Recording, CameraKeyFramesGivenWithoutTimeAdvancingLeaveTheLaterOne)
{
    auto take = NewTake();
    take->AddMainUpdateKeyFrame(Focal(20.0f));
    take->AddMainUpdateKeyFrame(Focal(30.0f));
    take->LastTime = 0.5;
    take->AddMainUpdateKeyFrame(Focal(40.0f));
    // The first two keyframes both fall on time 0 and the second replaces the first, which leaves
    // 30 at 0 s and 40 at 0.5 s. Halfway between them, at 0.25 s, the focal length is 35.
    EXPECT_EQ(take->Raw()->CameraKeyFrameCount(), 2u);
    EXPECT_EQ(take->GetTickKeyFrameAtTime(0.0).FocalLength, 30.0f);
    EXPECT_FLOAT_EQ(take->GetTickKeyFrameAtTime(0.25).FocalLength, 35.0f);
}

TEST(Recording, EveryKeyFrameQueuesItsVeryVerboseLine)
{
    auto take = NewTake();
    TessalyTest::DrainLog();
    take->AddMainUpdateKeyFrame(Focal(20.0f));
    const auto lines = TessalyTest::DrainLog();
    // Stops the test here if the count is wrong, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, Level::VeryVerbose);
    EXPECT_NE(lines[0].Text.find("Added:\n\tZeroPosition: vec3(0.000000, 0.000000, 0.000000)\n\tZeroRotation: "
                                 "quat(1.000000, {0.000000, 0.000000, 0.000000})"),
              std::string::npos)
        << lines[0].Text;
    EXPECT_NE(lines[0].Text.find("\n\tFocalLength: 20.000000"), std::string::npos);
}

// A host that shows no very verbose lines gets none: the keyframe's line is not made.
TEST(Recording, KeyFramesQueueNoLineWhileTheHostReadsLessThanVeryVerbose)
{
    auto take = NewTake();
    TessalyTest::DrainLog();
    for (const LogLevel mostVerbose : {Level::Error, Level::Info, Level::Verbose})
    {
        LogQueue::SetMostVerboseLevel(mostVerbose);
        take->AddMainUpdateKeyFrame(Focal(20.0f));
        EXPECT_TRUE(TessalyTest::DrainLog().empty()) << int(mostVerbose);
    }
    // The level belongs to the queue and not to the take, so it also has to be back at its most
    // verbose for the tests that run later.
    LogQueue::SetMostVerboseLevel(Level::VeryVerbose);
    take->AddMainUpdateKeyFrame(Focal(30.0f));
    EXPECT_EQ(TessalyTest::DrainLog().size(), 1u);
}

TEST(Recording, TrackingClockFollowsTheTrackerAndResynchronisesWhenItStalls)
{
    auto take = NewTake();
    take->LastTime = 1.0;
    take->AddTrackingKeyFrame({}, Quaternion(), 100.0, {});
    // The first tracking keyframe has no earlier time stamp to measure from, so it takes the
    // take's clock.
    EXPECT_EQ(take->LastTimeTracking, 1.0);
    take->AddTrackingKeyFrame({}, Quaternion(), 100.5, {});
    // The time stamp rose by 0.5, which is added to 1.0 although LastTime has not moved.
    EXPECT_EQ(take->LastTimeTracking, 1.5);
    take->LastTime = 1.1;
    take->AddTrackingKeyFrame({}, Quaternion(), 100.5, {});
    // A repeated time stamp shows no progress, so the clock falls back to LastTime, here from 1.5
    // to 1.1. A time stamp that runs backwards, as 90 does after 100.5, is treated the same way.
    EXPECT_EQ(take->LastTimeTracking, 1.1);
    take->AddTrackingKeyFrame({}, Quaternion(), 90.0, {});
    EXPECT_EQ(take->LastTimeTracking, 1.1);
}

TEST(Recording, FirstTrackingTimecodeThatIsNotZeroSticks)
{
    auto take = NewTake();
    take->AddTrackingKeyFrame({}, Quaternion(), 0.0, {});
    EXPECT_EQ(take->InitialTrackingTimecode.Hours, 0);
    // Half a subframe is enough for a timecode to count as not zero. It is therefore the one kept,
    // and the later one with 3 hours is ignored.
    take->AddTrackingKeyFrame({}, Quaternion(), 0.1, {0, 0, 0, 0, 0.5f, false});
    take->AddTrackingKeyFrame({}, Quaternion(), 0.2, {3, 0, 0, 0, 0.0f, false});
    EXPECT_EQ(take->InitialTrackingTimecode.SubFrames, 0.5f);
    EXPECT_EQ(take->InitialTrackingTimecode.Hours, 0);
}

TEST(Recording, StoppedTakeCarriesDateAndRatingAndStopsOnce)
{
    auto take = NewTake();
    // Read before the stop, so the take's time stamp can't be earlier than this.
    const std::time_t before = std::time(nullptr);
    take->Stop(2);
    ASSERT_EQ(take->GetCustomPropertyCount(), 2u);
    const CustomFbxProperty& date = take->CustomProperties[0];
    EXPECT_EQ(std::string(date.Name.c_str()), "Date");
    EXPECT_EQ(date.Type, CustomFbxProperty::StringType);
    EXPECT_EQ(date.IsVisibleInGUI, 0);
    std::tm local{};
    localtime_r(&before, &local);
    char today[16];
    std::strftime(today, sizeof(today), "%Y/%m/%d", &local);
    EXPECT_EQ(std::string(date.StringValue.c_str()), today);
    const CustomFbxProperty& rating = take->CustomProperties[1];
    EXPECT_EQ(std::string(rating.Name.c_str()), "Rating");
    EXPECT_EQ(rating.Type, CustomFbxProperty::IntType);
    EXPECT_EQ(rating.IntValue, 0);
    EXPECT_EQ(rating.IsVisibleInGUI, 0);
    EXPECT_GE(take->Timestamp, before);
    EXPECT_EQ(take->ExposureMode, 2);
    EXPECT_NE(take->SmoothedStore(), nullptr);

    // A second stop changes nothing: the properties are not added twice and the exposure mode
    // stays 2.
    take->Stop(5);
    EXPECT_EQ(take->GetCustomPropertyCount(), 2u);
    EXPECT_EQ(take->ExposureMode, 2);
    take->AddMainUpdateKeyFrame(Focal(1.0f));
    // A stopped take drops new keyframes, and none was added before the stop, so the count is 0.
    EXPECT_EQ(take->Raw()->CameraKeyFrameCount(), 0u);
}

TEST(Recording, SmoothingIsRefusedWhileRecording)
{
    auto take = NewTake();
    TessalyTest::DrainLog();
    take->SetSmoothingSettings({1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Cannot set smoothing values while recording...",
                                     Level::Error));
    // The refused settings asked for 1, so 0 shows that nothing was stored.
    EXPECT_EQ(take->GetSmoothingSettings().Position, 0.0f);
}

TEST(Recording, EvaluationAppliesTheSpeedAndTheTakesOwnExposure)
{
    TessalyTest::TakeStores stores;
    auto take = NewTake();
    take->AddMainUpdateKeyFrame(Focal(50.0f));
    take->LastTime = 10.0;
    take->AddMainUpdateKeyFrame(Focal(60.0f));
    take->Settings.RecordingSpeed = 2.0f;
    take->Stop(0);
    AnimationState state;
    // Starts at a value the evaluation would not give, so the 0 checked at the end must have been
    // written by it.
    double master = -1.0;
    take->GetAnimationStateAtTime(2.5, stores.Tracking, state, master);
    // 2.5 s at double speed is 5 s into the take, halfway between 50 at 0 s and 60 at 10 s.
    EXPECT_FLOAT_EQ(state.FocalLength, 55.0f);
    EXPECT_EQ(state.SensorWidth, 36.0f);
    // The angle follows from the interpolated focal length: 2 * atan(36 / (2 * 55)), about 36.25
    // degrees.
    EXPECT_NEAR(state.FieldOfView, 2.0 * std::atan(36.0 / 110.0) * 180.0 / M_PI, 1e-3);
    EXPECT_EQ(state.ShutterAngle, 180.0f);
    EXPECT_EQ(state.ISO, 800);
    EXPECT_EQ(state.NDFilterStrength, 0.6f);
    EXPECT_EQ(master, 0.0);
}

TEST(Recording, FieldOfViewFollowsTheLensSqueeze)
{
    TessalyTest::TakeStores stores;
    // The squeeze widens the sensor in the formula: 2 * atan(36 / 100) is 39.598 degrees, and 2 *
    // atan(72 / 100) is 71.508.
    for (const auto& [squeeze, expected] : {std::pair{1.0f, 39.598f}, std::pair{2.0f, 71.508f}})
    {
        auto take = NewTake();
        take->Lens.SqueezeRatio = squeeze;
        take->AddMainUpdateKeyFrame(Focal(50.0f));
        take->Stop(0);
        AnimationState state;
        double master = 0.0;
        take->GetAnimationStateAtTime(0.0, stores.Tracking, state, master);
        EXPECT_NEAR(state.FieldOfView, expected, 1e-3f) << squeeze;
    }
}

TEST(Recording, MasterSequenceStartIsTheFirstKeyFramesUnlessOffset)
{
    auto take = NewTake();
    EXPECT_EQ(take->GetMasterSequenceStartTime(), 0.0);
    CameraFrameValues values;
    values.MasterSequenceTime = 4.25;
    take->AddMainUpdateKeyFrame(values);
    EXPECT_EQ(take->GetMasterSequenceStartTime(), 4.25);
    // Changes a copy of the settings, so the offset takes effect once SetMasterSequence hands it
    // back. It then wins over the 4.25 of the first keyframe.
    MasterSequenceSettings sequence = take->GetMasterSequence();
    sequence.bHasCustomFrameOffset = 1;
    sequence.MasterSequenceStartOffset = 9.0;
    take->SetMasterSequence(sequence);
    EXPECT_EQ(take->GetMasterSequenceStartTime(), 9.0);
}
