/*
 * Checks how a recorded camera state is moved when the platform it was recorded on is now
 * elsewhere. A state is first evaluated from the take at a time and then corrected in place with
 * the current platform's position and rotation. What the correction does depends on the platform
 * mode, on the kept and added flags, and on a platform start that is remembered between calls.
 * Calls that share one start therefore depend on their order, and several tests correct at time 0
 * first for that reason.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/VectorMaths.h"
#include "core/camera/CameraStateTrackingFixture.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
using TessalyTest::ExpectNear;

namespace
{

// A take on the platform: the tracker moves 2 units along x a second, the axis offset 1 along y,
// the zero transform at rest with no rotation, so a state is zero + tracked + axis.
std::unique_ptr<Recording> PlatformTake(uint8_t mode)
{
    // The keyframes lie at 0, 0.5 and 1 s. At 0.5 s the tracker gives x = 1, the axis offset y =
    // 0.5 and the zero position z = 10, so the evaluated position is (1, 0.5, 10).
    std::unique_ptr<Recording> take = TessalyTest::NewTake();
    take->Platform.PlatformMode = mode;
    for (int i = 0; i < 3; ++i)
    {
        const double t = 0.5 * i;
        // The clock is set before the keyframes are added, because a camera keyframe is placed at
        // the take's LastTime. Without it the three would fall on time 0 and replace one another.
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

// Holds the evaluation and correction steps that the tests share. Corrected works on the take's
// own ReviewPlatformStart, so a platform remembered by one call is still there for the next call
// on the same take.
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
                             const Quaternion& rotation = Quaternion(), bool overAdditive = false)
    {
        AnimationState state = Evaluated(take, t);
        take.CorrectAnimationState(t, state, platform, rotation, stores.Tracking, take.ReviewPlatformStart,
                                   overAdditive);
        return state;
    }

    TessalyTest::TakeStores stores;
};

// Appends the value's bytes as they lie in memory, so it suits only types that can be copied byte
// by byte.
template <typename Value>
void AppendBytes(std::string& out, const Value& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

TEST_F(RecordingPlatformCorrection, WithoutAPlatformTheStateStaysAsEvaluated)
{
    auto take = PlatformTake(PlatformSettings::NoPlatform);
    const AnimationState evaluated = Evaluated(*take, 0.5);
    // The platform is 100 units away, so a correction made in this mode would show in the
    // position.
    const AnimationState corrected = Corrected(*take, 0.5, {100.0f, 0.0f, 0.0f}, Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    ExpectNear(evaluated.Position, corrected.Position);
    ExpectNear(evaluated.Rotation, corrected.Rotation);
}

TEST_F(RecordingPlatformCorrection, AnOldTakeFollowingTheLocationMovesExactlyWithThePlatform)
{
    // The take is built from a file image so that it goes through the reader for the version 1
    // layout: the tag, the version number, the keyframe block, a rotation and then the JSON. The
    // pieces have to be appended in that order.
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
    // The ID stands in the JSON at the end of the image, so a match shows that the parts before it
    // were read at their right length.
    ASSERT_EQ(take.ID, 4u);
    take.Platform.PlatformMode = PlatformSettings::FollowLocation;

    const AnimationState evaluated = Evaluated(take, 0.0);
    const AnimationState corrected = Corrected(take, 0.0, {5.0f, -2.0f, 7.0f});
    // The recorded zero position has x = 4 and the platform is now at x = 5, with y and z equal,
    // so the state moves by 1 along x alone. The inputs are exact in binary floating point, and
    // the comparison allows no tolerance.
    EXPECT_EQ(corrected.Position.x, evaluated.Position.x + 1.0f);
    EXPECT_EQ(corrected.Position.y, evaluated.Position.y);
    EXPECT_EQ(corrected.Position.z, evaluated.Position.z);
}

TEST_F(RecordingPlatformCorrection, ATakeFollowingTheLocationIsPlacedOnThePlatformNow)
{
    auto take = PlatformTake(PlatformSettings::FollowLocation);
    const AnimationState corrected = Corrected(*take, 0.5, {100.0f, 0.0f, 0.0f});
    // The platform takes the place of the recorded zero position: x is 100 + 1, y keeps the axis
    // offset of 0.5, and z drops from 10 to the platform's 0.
    ExpectNear({101.0f, 0.5f, 0.0f}, corrected.Position);
}

TEST_F(RecordingPlatformCorrection, ATakeFollowingTheRotationTurnsWithThePlatform)
{
    auto take = PlatformTake(PlatformSettings::FollowLocationAndRotation);
    const Quaternion turn = RotatorToQuaternion({90.0f, 0.0f, 0.0f});
    const AnimationState corrected = Corrected(*take, 0.5, {100.0f, 0.0f, 0.0f}, turn);
    // The offset from the platform, (1, 0.5, 0), is turned first and the platform's position added
    // after. Turning the sum instead would swing the platform's own position round the origin.
    ExpectNear(Add({100.0f, 0.0f, 0.0f}, RotateVector(turn, {1.0f, 0.5f, 0.0f})), corrected.Position);
    ExpectNear(turn, corrected.Rotation);
}

TEST_F(RecordingPlatformCorrection, ALocationNotKeptStaysOnThePlatformOfTheCorrectionAtTimeZero)
{
    auto take = PlatformTake(PlatformSettings::FollowLocation);
    take->KeptPlatformLocation = false;
    take->AddedPlatformLocation = true;
    // This call is made for its side effect: it stores x = 20 as the platform start. The later
    // correction then ignores 200 and gives 20 + 1.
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
    // At 1 s the tracker has moved 2 along x, but its position from the start is held, so x stays
    // 20. The axis offset is not held and still gives y = 1.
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
    // No correction at time 0 came before, so this one at 0.5 s stores its own platform and turn
    // as the start.
    const AnimationState first = Corrected(*take, 0.5, {200.0f, 0.0f, 0.0f}, turn);
    ExpectNear(Add({200.0f, 0.0f, 0.0f}, RotateVector(turn, {1.0f, 0.5f, 0.0f})), first.Position);
    ExpectNear(turn, first.Rotation);
    const AnimationState later = Corrected(*take, 1.0, {300.0f, 0.0f, 0.0f}, Quaternion());
    // Both the new position of 300 and the new rotation are ignored. The stored 200 and the stored
    // turn are applied to the offset at 1 s, (2, 1, 0).
    ExpectNear(Add({200.0f, 0.0f, 0.0f}, RotateVector(turn, {2.0f, 1.0f, 0.0f})), later.Position);
}

TEST_F(RecordingPlatformCorrection, TheRecordingSpeedChoosesTheKeyFrame)
{
    auto take = PlatformTake(PlatformSettings::FollowLocation);
    take->Settings.RecordingSpeed = 2.0f;
    const AnimationState corrected = Corrected(*take, 0.25, {100.0f, 0.0f, 0.0f});
    // At double speed 0.25 s of playback is 0.5 s of the take, so the keyframe with x = 1 and y =
    // 0.5 is used.
    ExpectNear({101.0f, 0.5f, 0.0f}, corrected.Position);
}

// An additive take armed or previewed over a take: the state handed in is the review's, which
// composed the take with the live camera, offsets and all.
struct AdditiveCase
{
    uint8_t Mode;
    bool PlatformMoved;
};

// Takes over the stores and helpers of the plain fixture, so that each additive result can be
// measured against a plain correction of the same take.
class AdditivePlatformCorrection : public RecordingPlatformCorrection,
                                   public ::testing::WithParamInterface<AdditiveCase>
{
};

TEST_P(AdditivePlatformCorrection, OnlyMovesTheStateFromTheRecordedPlatformToTheCurrentOne)
{
    const AdditiveCase c = GetParam();
    auto take = TessalyTest::OffsetPlatformTake(6, c.Mode);
    const Quaternion moveTurn = RotatorToQuaternion({90.0f, 0.0f, 0.0f});
    const Vector platform = c.PlatformMoved ? Vector{100.0f, -20.0f, 5.0f} : TessalyTest::OffsetTakePlatform;
    const Quaternion turn = TessalyTest::OffsetTakePlatformTurn();
    // The move is multiplied on the left, so it turns the recorded platform rotation in world
    // space. The turn from the recorded platform to the current one is then exactly moveTurn.
    const Quaternion rotation = c.PlatformMoved ? moveTurn * turn : turn;
    // A camera the review composed, not the take's own.
    AnimationState handedIn = Evaluated(*take, 0.5);
    // Moves the state away from the take's own, so a correction that rebuilt it from the keyframes
    // instead of moving what it was given would fail.
    handedIn.Position = Add(handedIn.Position, {3.0f, -4.0f, 7.0f});
    handedIn.Rotation = RotatorToQuaternion({12.0f, -8.0f, 6.0f}) * handedIn.Rotation;
    AnimationState corrected = handedIn;
    take->CorrectAnimationState(0.5, corrected, platform, rotation, stores.Tracking, take->ReviewPlatformStart, true);

    // With the platform where it was recorded there is no move to apply, and the state must come
    // back unchanged.
    if (!c.PlatformMoved)
    {
        ExpectNear(handedIn.Position, corrected.Position);
        ExpectNear(handedIn.Rotation, corrected.Rotation);
        return;
    }
    // As a plain take on that platform moves: by the move of the platform alone.
    const AnimationState plain = Corrected(*take, 0.5, platform, rotation);
    const AnimationState evaluated = Evaluated(*take, 0.5);
    if (c.Mode == PlatformSettings::FollowLocation)
    {
        // In this mode the platform's turn is left out: the state shifts by the same distance as
        // the plain take and keeps its rotation.
        ExpectNear(Add(handedIn.Position, plain.Position - evaluated.Position), corrected.Position);
        ExpectNear(handedIn.Rotation, corrected.Rotation);
        return;
    }
    // The world turn that takes the evaluated rotation to the corrected one. It has to equal the
    // platform's own turn before it can be used for the expected values below.
    const Quaternion turned = plain.Rotation * Inverse(evaluated.Rotation);
    ExpectNear(moveTurn, turned);
    // Take and camera move as one rigid body: the camera's distance from the take's evaluated
    // position is turned and then added to the take's corrected position.
    ExpectNear(Add(plain.Position, RotateVector(turned, handedIn.Position - evaluated.Position)), corrected.Position);
    ExpectNear(turned * handedIn.Rotation, corrected.Rotation);
}

INSTANTIATE_TEST_SUITE_P(RecordingPlatformCorrection, AdditivePlatformCorrection,
                         ::testing::Values(AdditiveCase{PlatformSettings::FollowLocation, false},
                                           AdditiveCase{PlatformSettings::FollowLocationAndRotation, false},
                                           AdditiveCase{PlatformSettings::FollowLocation, true},
                                           AdditiveCase{PlatformSettings::FollowLocationAndRotation, true}));

TEST_F(RecordingPlatformCorrection, EachReaderKeepsItsOwnPlatformStart)
{
    auto take = PlatformTake(PlatformSettings::FollowLocation);
    take->KeptPlatformLocation = false;
    take->AddedPlatformLocation = true;
    Corrected(*take, 0.0, {20.0f, 0.0f, 0.0f});
    // Another reader's pass from the take's start, with the platform elsewhere.
    PlatformStart exported;
    // The pass starts at time 0 and so stores 500 in its own start, giving x = 500 and then 501.
    // The review's start must keep its 20, which the last check reads back as 21.
    for (const double t : {0.0, 0.5})
    {
        AnimationState state = Evaluated(*take, t);
        take->CorrectAnimationState(t, state, {500.0f, 0.0f, 0.0f}, Quaternion(), stores.Tracking, exported);
        EXPECT_NEAR(state.Position.x, 500.0f + 2.0f * static_cast<float>(t), 1e-4f);
    }
    ExpectNear({21.0f, 0.5f, 0.0f}, Corrected(*take, 0.5, {200.0f, 0.0f, 0.0f}).Position);
}

}
