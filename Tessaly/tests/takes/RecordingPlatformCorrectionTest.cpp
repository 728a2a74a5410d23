#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/VectorMaths.h"
#include "core/camera/CameraStateTrackingFixture.h"
#include "takes/PlatformCorrection.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
using TessalyTest::ExpectNear;

namespace
{

// A take on the platform: the tracker moves 2 units along x a second, the axis offset 1 along y,
// the zero transform at rest with no rotation, so a state is zero + tracked + axis.
std::unique_ptr<Recording> PlatformTake(uint8_t mode)
{
    std::unique_ptr<Recording> take = TessalyTest::NewTake();
    take->Platform.PlatformMode = mode;
    for (int i = 0; i < 3; ++i)
    {
        const double t = 0.5 * i;
        take->LastTime = t;
        take->AddTrackingKeyFrame({static_cast<float>(2.0 * t), 0.0f, 0.0f}, Quaternion(), t, {});
        CameraFrameValues values;
        values.ZeroPosition = {0.0f, 0.0f, 10.0f};
        values.AxisOffset = {0.0f, static_cast<float>(t), 0.0f};
        take->AddMainUpdateKeyFrame(values);
    }
    take->Stop(0);
    take->ID = 5;
    return take;
}

class RecordingPlatformCorrection : public ::testing::Test
{
protected:
    AnimationState Evaluated(Recording& take, double t)
    {
        AnimationState state;
        double masterSequenceTime = 0.0;
        take.GetAnimationStateAtTime(t, stores.Tracking, state, masterSequenceTime);
        return state;
    }

    AnimationState Corrected(Recording& take, double t, const Vector& platform,
                             const Quaternion& rotation = Quaternion(),
                             const AdditivePlatformCorrection* additive = nullptr)
    {
        AnimationState state = Evaluated(take, t);
        take.CorrectAnimationState(t, state, platform, rotation, stores.Tracking, additive);
        return state;
    }

    TessalyTest::TakeStores stores;
};

template <typename Value>
void AppendBytes(std::string& out, const Value& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

TEST_F(RecordingPlatformCorrection, WithoutAPlatformTheStateStaysAsEvaluated)
{
    auto take = PlatformTake(PlatformSettings::NoPlatform);
    const AnimationState evaluated = Evaluated(*take, 0.5);
    const AnimationState corrected = Corrected(*take, 0.5, {100.0f, 0.0f, 0.0f}, Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    ExpectNear(evaluated.Position, corrected.Position);
    ExpectNear(evaluated.Rotation, corrected.Rotation);
}

TEST_F(RecordingPlatformCorrection, AnOldTakeFollowingTheLocationMovesExactlyWithThePlatform)
{
    AnimationCollectorV1 store;
    CameraKeyFrameV1 frame;
    frame.ZeroPosition = {4.0f, -2.0f, 7.0f};
    frame.AxisOffset = {0.5f, 0.0f, 0.0f};
    store.AddCameraKeyFrame(frame, 0.0);
    store.AddTrackingKeyFrame({{1.0f, 1.0f, 0.0f}, Quaternion(), 0, 0.0}, 0.0);
    std::string image = "REC_";
    AppendBytes(image, uint32_t{1});
    FileImage block;
    store.Serialize(block);
    image += block.Join();
    AppendBytes(image, Quaternion());
    image += R"({"ID": 4, "LastTime": 0.0, "LastTimeTracking": 0.0, "LastTrackingTimeStamp": 0.0})";
    Recording take(image, stores.Global);
    ASSERT_EQ(take.ID, 4u);
    take.Platform.PlatformMode = PlatformSettings::FollowLocation;

    const AnimationState evaluated = Evaluated(take, 0.0);
    const AnimationState corrected = Corrected(take, 0.0, {5.0f, -2.0f, 7.0f});
    EXPECT_EQ(corrected.Position.x, evaluated.Position.x + 1.0f);
    EXPECT_EQ(corrected.Position.y, evaluated.Position.y);
    EXPECT_EQ(corrected.Position.z, evaluated.Position.z);
}

TEST_F(RecordingPlatformCorrection, ATakeFollowingTheLocationIsPlacedOnThePlatformNow)
{
    auto take = PlatformTake(PlatformSettings::FollowLocation);
    const AnimationState corrected = Corrected(*take, 0.5, {100.0f, 0.0f, 0.0f});
    ExpectNear({101.0f, 0.5f, 0.0f}, corrected.Position);
}

TEST_F(RecordingPlatformCorrection, ATakeFollowingTheRotationTurnsWithThePlatform)
{
    auto take = PlatformTake(PlatformSettings::FollowLocationAndRotation);
    const Quaternion turn = RotatorToQuaternion({90.0f, 0.0f, 0.0f});
    const AnimationState corrected = Corrected(*take, 0.5, {100.0f, 0.0f, 0.0f}, turn);
    ExpectNear(Add({100.0f, 0.0f, 0.0f}, RotateVector(turn, {1.0f, 0.5f, 0.0f})), corrected.Position);
    ExpectNear(turn, corrected.Rotation);
}

TEST_F(RecordingPlatformCorrection, ALocationNotKeptStaysOnThePlatformOfTheCorrectionAtTimeZero)
{
    auto take = PlatformTake(PlatformSettings::FollowLocation);
    take->KeptPlatformLocation = false;
    take->AddedPlatformLocation = true;
    Corrected(*take, 0.0, {20.0f, 0.0f, 0.0f});
    const AnimationState later = Corrected(*take, 0.5, {200.0f, 0.0f, 0.0f});
    ExpectNear({21.0f, 0.5f, 0.0f}, later.Position);
}

TEST_F(RecordingPlatformCorrection, ALocationNeitherKeptNorAddedHoldsTheTrackedStartToo)
{
    auto take = PlatformTake(PlatformSettings::FollowLocation);
    take->KeptPlatformLocation = false;
    Corrected(*take, 0.0, {20.0f, 0.0f, 0.0f});
    const AnimationState later = Corrected(*take, 1.0, {200.0f, 0.0f, 0.0f});
    ExpectNear({20.0f, 1.0f, 0.0f}, later.Position);
}

TEST_F(RecordingPlatformCorrection, WithoutACorrectionAtTimeZeroTheFirstOneStandsForTheStart)
{
    auto take = PlatformTake(PlatformSettings::FollowLocationAndRotation);
    take->KeptPlatformLocation = false;
    take->KeptPlatformRotation = false;
    take->AddedPlatformLocation = true;
    take->AddedPlatformRotation = true;
    const Quaternion turn = RotatorToQuaternion({90.0f, 0.0f, 0.0f});
    const AnimationState first = Corrected(*take, 0.5, {200.0f, 0.0f, 0.0f}, turn);
    ExpectNear(Add({200.0f, 0.0f, 0.0f}, RotateVector(turn, {1.0f, 0.5f, 0.0f})), first.Position);
    ExpectNear(turn, first.Rotation);
    const AnimationState later = Corrected(*take, 1.0, {300.0f, 0.0f, 0.0f}, Quaternion());
    ExpectNear(Add({200.0f, 0.0f, 0.0f}, RotateVector(turn, {2.0f, 1.0f, 0.0f})), later.Position);
}

TEST_F(RecordingPlatformCorrection, TheRecordingSpeedChoosesTheKeyFrame)
{
    auto take = PlatformTake(PlatformSettings::FollowLocation);
    take->Settings.RecordingSpeed = 2.0f;
    const AnimationState corrected = Corrected(*take, 0.25, {100.0f, 0.0f, 0.0f});
    ExpectNear({101.0f, 0.5f, 0.0f}, corrected.Position);
}

// The additive rules for the base take: live zero position (50, 0, 0), the platform at the
// take's start (20, 0, 0) and now (100, 0, 0), the take combined with the live camera at (7, 7, 7),
// the preview's tracked start (1, 1, 1).
struct AdditiveLocationCase
{
    uint8_t Location;
    Vector Expected;
};

class AdditivePlatformLocation : public RecordingPlatformCorrection,
                                 public ::testing::WithParamInterface<AdditiveLocationCase>
{
};

TEST_P(AdditivePlatformLocation, TheLocationRuleChoosesZeroAndTrackedPosition)
{
    auto take = PlatformTake(PlatformSettings::FollowLocation);
    AdditiveRecordingState references;
    references.InPreview = true;
    references.PreviewState.TrackingOffset = {1.0f, 1.0f, 1.0f};
    AdditivePlatformCorrection additive;
    additive.Settings.Location = GetParam().Location;
    additive.Settings.Rotation = 1;
    additive.LiveZeroPosition = {50.0f, 0.0f, 0.0f};
    additive.State = &references;
    additive.CombineWithLive = [](double, const Vector&, const Quaternion&) {
        AnimationState combined;
        combined.Position = {7.0f, 7.0f, 7.0f};
        return combined;
    };
    Corrected(*take, 0.0, {20.0f, 0.0f, 0.0f}, Quaternion(), &additive);
    const AnimationState later = Corrected(*take, 0.5, {100.0f, 0.0f, 0.0f}, Quaternion(), &additive);
    ExpectNear(GetParam().Expected, later.Position);
}

INSTANTIATE_TEST_SUITE_P(
    RecordingPlatformCorrection, AdditivePlatformLocation,
    ::testing::Values(
        // Neither: the tracked start on the start platform.
        AdditiveLocationCase{0, {20.0f, 0.5f, 0.0f}},
        // Keep: the recorded pose on the live zero position.
        AdditiveLocationCase{1, {51.0f, 0.5f, 0.0f}},
        // Add: on the start platform, the pose moved from the zero position to the combined camera.
        AdditiveLocationCase{2, {8.0f, 7.5f, 7.0f}},
        // Both: the pose moved by the combined camera's offset from the platform, less the preview's start.
        AdditiveLocationCase{3, {-43.0f, 6.5f, 6.0f}}));

TEST_F(RecordingPlatformCorrection, APreviewKeepingAndAddingRotationKeepsTheRotationHandedIn)
{
    auto take = PlatformTake(PlatformSettings::FollowLocationAndRotation);
    AdditiveRecordingState references;
    references.InPreview = true;
    AdditivePlatformCorrection additive;
    additive.Settings.Location = 1;
    additive.Settings.Rotation = 3;
    additive.State = &references;
    additive.CombineWithLive = [](double, const Vector&, const Quaternion&) { return AnimationState(); };
    const Quaternion handedIn = RotatorToQuaternion({30.0f, 0.0f, 0.0f});
    AnimationState state = Evaluated(*take, 0.5);
    state.Rotation = handedIn;
    take->CorrectAnimationState(0.5, state, {100.0f, 0.0f, 0.0f}, Quaternion(), stores.Tracking, &additive);
    ExpectNear(handedIn, state.Rotation);
}

}
