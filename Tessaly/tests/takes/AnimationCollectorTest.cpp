/*
 * Checks the keyframe store behind a take: interpolation, adding, the binary block it is saved as,
 * and smoothing. Tracking and camera keyframes lie in separate lists, each paired by index with a
 * list of times, so a list and its times must stay in step. The builders give each keyframe a
 * value that tells which one was read, and Block turns a store into bytes so that whole stores can
 * be compared at once.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "takes/AnimationCollector.h"
#include "takes/KeyFrameInterpolation.h"

using namespace Tessaly;

namespace
{

// Moves along x only, so an interpolated or averaged position can be read as one number; the
// default rotation is the identity.
TrackingKeyFrame Pose(float x, const Quaternion& rotation = Quaternion())
{
    TrackingKeyFrame frame;
    frame.Position = {x, 0.0f, 0.0f};
    frame.Rotation = rotation;
    return frame;
}

// Focus distance and f-stop are fixed and not zero, so a test can tell whether smoothing touched a
// channel it should leave.
CameraKeyFrameV2 Lens(float focalLength, float axis = 0.0f)
{
    CameraKeyFrameV2 frame;
    frame.FocalLength = focalLength;
    frame.AxisOffset = {axis, 0.0f, 0.0f};
    frame.FocusDistance = 7.0f;
    frame.FStop = 4.0f;
    return frame;
}

// Keyframe i lies at i * step in both lists and carries the value i.
AnimationCollectorV2 Filled(size_t n, double step)
{
    AnimationCollectorV2 store;
    for (size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) * step;
        store.AddTrackingKeyFrame(Pose(static_cast<float>(i), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), t);
        store.AddCameraKeyFrame(Lens(static_cast<float>(i)), t);
    }
    return store;
}

std::string Block(const AnimationCollector& store)
{
    FileImage block;
    store.Serialize(block);
    return block.Join();
}

}

// Times before the first or after the last key give that end key, and a single key answers for any
// time. Without keys the result is a default keyframe, whose rotation is still a valid identity.
TEST(KeyFrameInterpolation, ClampsOutsideTheKeysAndHitsKeysExactly)
{
    const KeyFrameList<TrackingKeyFrame> frames{Pose(1.0f), Pose(2.0f), Pose(4.0f)};
    const KeyFrameList<double> times{1.0, 2.0, 3.0};
    EXPECT_EQ(KeyFrameAt(frames, times, -5.0).Position.x, 1.0f);
    EXPECT_EQ(KeyFrameAt(frames, times, 99.0).Position.x, 4.0f);
    EXPECT_EQ(KeyFrameAt(frames, times, 2.0).Position.x, 2.0f);
    size_t index = 0;
    // 2.5 lies halfway between the keys at 2.0 and 3.0, so x is (2 + 4) / 2 = 3; the index
    // reported is that of the later key.
    EXPECT_FLOAT_EQ(KeyFrameAt(frames, times, 2.5, &index).Position.x, 3.0f);
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(KeyFrameAt(KeyFrameList<TrackingKeyFrame>{Pose(9.0f)}, {5.0}, 0.0).Position.x, 9.0f);
    EXPECT_EQ(KeyFrameAt(KeyFrameList<TrackingKeyFrame>{}, {}, 0.0).Rotation.w, 1.0f);
}

// q and -q are the same rotation, so the way between them has length zero. Without turning one
// sign first, the halfway point would be their sum, which is zero and no rotation at all.
TEST(KeyFrameInterpolation, SlerpTakesTheShorterWayBetweenOppositeSigns)
{
    const Quaternion q(0.7071068f, 0.7071068f, 0.0f, 0.0f);
    const Quaternion minusQ(-q.w, -q.x, -q.y, -q.z);
    const Quaternion result = Slerp(q, minusQ, 0.5f);
    EXPECT_NEAR(result.w, q.w, 1e-6f);
    EXPECT_NEAR(result.x, q.x, 1e-6f);

    const Quaternion a;
    // A quarter turn is stored with half its angle, so halfway along it the components are the
    // sine and cosine of pi / 8.
    const Quaternion quarter = Quaternion::FromAxisAngle(static_cast<float>(M_PI / 2), {0.0f, 0.0f, 1.0f});
    const Quaternion half = Slerp(a, quarter, 0.5f);
    EXPECT_NEAR(half.z, std::sin(static_cast<float>(M_PI / 8)), 1e-6f);
    EXPECT_NEAR(half.w, std::cos(static_cast<float>(M_PI / 8)), 1e-6f);
}

// At such a small angle the spherical formula would divide by a sine close to zero, so plain
// linear steps are expected: x is 0.0002 / 2 = 0.0001.
TEST(KeyFrameInterpolation, NearlyEqualRotationsAreInterpolatedComponentwise)
{
    const Quaternion a(1.0f, 0.0f, 0.0f, 0.0f);
    const Quaternion b(0.99999994f, 0.0002f, 0.0f, 0.0f);
    const Quaternion mid = Slerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 0.0001f);
    EXPECT_FLOAT_EQ(mid.w, a.w + (b.w - a.w) * 0.5f);
}

// The later keyframe replaces the earlier one instead of being appended, which avoids a span of
// zero length between two keys.
TEST(AnimationCollector, SameTimeOverwritesTheLastKeyFrame)
{
    AnimationCollectorV2 store;
    store.AddCameraKeyFrame(Lens(10.0f), 0.0);
    store.AddCameraKeyFrame(Lens(20.0f), 0.0);
    ASSERT_EQ(store.CameraKeyFrames.size(), 1u);
    EXPECT_EQ(store.CameraKeyFrames[0].FocalLength, 20.0f);
}

// Each of the four lists is preceded by its 8-byte count, even when it is empty: 4 * 8 = 32.
TEST(AnimationCollector, EmptyBlockIsFourZeroCounts)
{
    EXPECT_EQ(Block(AnimationCollectorV2()), std::string(32, '\0'));
}

TEST(AnimationCollector, BlockSizeFollowsTheKeyFrameCounts)
{
    struct Case
    {
        size_t Tracking;
        size_t Camera;
    };
    for (const Case c : {Case{1, 0}, Case{0, 3}, Case{5, 2}})
    {
        AnimationCollectorV2 store;
        for (size_t i = 0; i < c.Tracking; ++i)
            store.AddTrackingKeyFrame(Pose(1.0f), static_cast<double>(i));
        for (size_t i = 0; i < c.Camera; ++i)
            store.AddCameraKeyFrame(Lens(1.0f), static_cast<double>(i));
        // A time takes 8 bytes, a tracking keyframe 40 and a camera keyframe 96. For 5 and 2
        // keyframes that is 32 + 40 + 16 + 200 + 192 = 480.
        EXPECT_EQ(Block(store).size(), 32 + 8 * c.Tracking + 8 * c.Camera + 40 * c.Tracking + 96 * c.Camera);
    }
}

// Comparing the rewritten bytes covers every stored field, and no bytes left over shows that
// reading ends exactly at the block's end. Version 1 differs in its camera keyframe, 64 bytes
// instead of 96, so one of them makes 32 + 8 + 64 = 104.
TEST(AnimationCollector, BlockReadsBackExactlyInBothVersions)
{
    const AnimationCollectorV2 source = Filled(50, 1.0 / 60.0);
    AnimationCollectorV2 copy;
    const std::string block = Block(source);
    ByteReader in(block);
    ASSERT_TRUE(copy.Deserialize(in));
    EXPECT_EQ(in.Left(), 0u);
    EXPECT_EQ(Block(copy), Block(source));

    AnimationCollectorV1 old;
    CameraKeyFrameV1 frame;
    frame.FocalLength = 12.0f;
    frame.MasterSequenceTime = 3.5;
    old.AddCameraKeyFrame(frame, 0.25);
    AnimationCollectorV1 oldCopy;
    const std::string oldBlock = Block(old);
    EXPECT_EQ(oldBlock.size(), 32u + 8 + 64);
    ByteReader oldIn(oldBlock);
    ASSERT_TRUE(oldCopy.Deserialize(oldIn));
    EXPECT_EQ(oldCopy.CameraKeyFrameAt(0.0).FocalLength, 12.0f);
    EXPECT_EQ(oldCopy.CameraKeyFrameAt(0.0).MasterSequenceTime, 3.5);
}

TEST(AnimationCollector, ReservedBytesAreWrittenAsZeros)
{
    const AnimationCollectorV2 source = Filled(1, 1.0);
    std::string block = Block(source);
    // The reserved word of the tracking keyframe and of the camera keyframe.
    const size_t trackingReserved = 8 + 8 + 8 + 8 + 8 + 28;
    // Both time lists come first, 32 bytes with one time each; then follow the tracking count and
    // its 40-byte keyframe, then the camera count. The two words therefore lie at 68 and 172, and
    // a change of the layout moves them.
    const size_t cameraReserved = 8 + 8 + 8 + 8 + 8 + 40 + 8 + 84;
    std::memset(block.data() + trackingReserved, 0x5a, 4);
    std::memset(block.data() + cameraReserved, 0x5a, 4);
    AnimationCollectorV2 copy;
    ByteReader in(block);
    ASSERT_TRUE(copy.Deserialize(in));
    EXPECT_EQ(Block(copy), Block(source));
}

// The 32 bytes kept hold exactly the two time lists, so both keyframe lists fail and each logs one
// line. A failed read leaves what came before it in place: here a time without its keyframe.
TEST(AnimationCollector, CutVersion1BlockLogsOncePerFailingList)
{
    AnimationCollectorV1 source;
    source.AddTrackingKeyFrame(Pose(1.0f), 0.0);
    source.AddCameraKeyFrame(CameraKeyFrameV1{}, 0.0);
    const std::string block = Block(source).substr(0, 8 + 8 + 8 + 8);
    AnimationCollectorV1 copy;
    TessalyTest::DrainLog();
    ByteReader in(block);
    EXPECT_FALSE(copy.Deserialize(in));
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Error reading recording.", Level::Error));
    EXPECT_EQ(copy.TrackingTimes.size(), 1u);
    EXPECT_TRUE(copy.TrackingKeyFrames.empty());
    EXPECT_TRUE(copy.CameraKeyFrames.empty());
}

TEST(AnimationCollector, CountBeyondTheBytesLeftIsRefusedBeforeAllocating)
{
    std::string block(32, '\0');
    // Times 8 bytes this is 2^64 - 8, the largest list size that does not overflow, so it is
    // refused for exceeding the bytes left and not through a wrapped product. The capacity of 0
    // shows that no memory was reserved.
    const uint64_t huge = std::numeric_limits<uint64_t>::max() / 8;
    std::memcpy(block.data(), &huge, sizeof(huge));
    AnimationCollectorV2 copy;
    ByteReader in(block);
    EXPECT_FALSE(copy.Deserialize(in));
    EXPECT_TRUE(in.Failed());
    EXPECT_TRUE(copy.TrackingTimes.empty());
    EXPECT_EQ(copy.TrackingTimes.capacity(), 0u);
}

TEST(AnimationCollector, SmoothingAveragesPositionsWithinFourDeviations)
{
    AnimationCollectorV2 store;
    store.AddTrackingKeyFrame(Pose(0.0f), 0.0);
    store.AddTrackingKeyFrame(Pose(10.0f), 0.3);
    store.AddTrackingKeyFrame(Pose(20.0f), 1.0);
    const auto smoothed = store.Smoothed({0.1f, 0.0f, 0.0f, 0.0f, 0.0f});
    // The key at 0.3 s is three deviations of 0.1 s away, so it weighs exp(-4.5), about 0.011,
    // against 1 for the key itself. The first position becomes about 0.11.
    const float w = static_cast<float>(std::exp(-0.5 * 9.0));
    EXPECT_FLOAT_EQ(smoothed->TrackingKeyFrames[0].Position.x, w * 10.0f / (1.0f + w));
    // Its neighbours lie more than 0.4 s away.
    EXPECT_EQ(smoothed->TrackingKeyFrames[2].Position.x, 20.0f);
}

// The neighbour is half a deviation away and weighs about 0.88, which gives roughly 14.7: pulled
// towards 20 but below the midpoint of 15, because a key weighs most at its own time.
TEST(AnimationCollector, FocalLengthSmoothingLeavesTheOtherCameraChannels)
{
    AnimationCollectorV2 store;
    store.AddCameraKeyFrame(Lens(10.0f, 1.0f), 0.0);
    store.AddCameraKeyFrame(Lens(20.0f, 5.0f), 0.1);
    const auto smoothed = store.Smoothed({0.0f, 0.0f, 0.2f, 0.0f, 0.0f});
    const CameraKeyFrameV2 first = smoothed->CameraKeyFrameAt(0.0);
    EXPECT_EQ(first.AxisOffset.x, 1.0f);
    EXPECT_EQ(first.FocusDistance, 7.0f);
    EXPECT_GT(first.FocalLength, 10.0f);
    EXPECT_LT(first.FocalLength, 15.0f);
}

// With all widths at zero nothing is averaged, yet rotations are still put in order: 2 is scaled
// to 1, -1 is turned to match the key before it, and the zero quaternion, which has no length to
// divide by, becomes the identity.
TEST(AnimationCollector, UnsmoothedStoreIsNormalisedAndAlignedForward)
{
    AnimationCollectorV2 store;
    store.AddTrackingKeyFrame(Pose(0.0f, Quaternion(2.0f, 0.0f, 0.0f, 0.0f)), 0.0);
    store.AddTrackingKeyFrame(Pose(1.0f, Quaternion(-1.0f, 0.0f, 0.0f, 0.0f)), 1.0);
    store.AddTrackingKeyFrame(Pose(2.0f, Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), 2.0);
    const auto smoothed = store.Smoothed({});
    EXPECT_EQ(smoothed->TrackingKeyFrames[0].Rotation.w, 1.0f);
    EXPECT_EQ(smoothed->TrackingKeyFrames[1].Rotation.w, 1.0f);
    EXPECT_EQ(smoothed->TrackingKeyFrames[2].Rotation.w, 1.0f);
    EXPECT_EQ(smoothed->TrackingKeyFrames[1].Position.x, 1.0f);
    EXPECT_EQ(smoothed->TrackingTimes, store.TrackingTimes);
}

// Aligning forward only would turn the second key to the first and end at -1 for both. The
// expected 1 for both needs the first key turned towards the later one.
TEST(AnimationCollector, FinalizeRotationsAlignsBothWaysBeforeNormalising)
{
    AnimationCollectorV2 store;
    store.AddTrackingKeyFrame(Pose(0.0f, Quaternion(-3.0f, 0.0f, 0.0f, 0.0f)), 0.0);
    store.AddTrackingKeyFrame(Pose(0.0f, Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), 1.0);
    store.FinalizeRotations();
    EXPECT_EQ(store.TrackingKeyFrames[0].Rotation.w, 1.0f);
    EXPECT_EQ(store.TrackingKeyFrames[1].Rotation.w, 1.0f);
}

// Every comparison with NaN is false, so a search by time cannot place it; the lookup must still
// give a valid key, the first.
TEST(AnimationCollector, ATimeThatIsNotANumberReadsTheFirstKeyFrames)
{
    const AnimationCollectorV2 store = Filled(4, 0.5);
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(store.TrackingKeyFrameAt(unknown).Position.x, 0.0f);
    EXPECT_EQ(store.CameraKeyFrameAt(unknown).FocalLength, store.CameraKeyFrameAt(0.0).FocalLength);
}
