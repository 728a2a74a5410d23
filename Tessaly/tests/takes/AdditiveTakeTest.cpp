/*
 * Checks how a take recorded over an earlier base take combines with it. Each channel has a mode
 * that decides whether its value comes from the base take, from the base take plus the live
 * change, or from neither. The fixture holds the base take, a new take, the arming state and a
 * fixed live frame; Blend hands all of them to BlendCameraFrame, and expected values are read from
 * the same base take. The remaining tests cover version numbers, platform flags and the frames
 * copied or appended from the base take.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "core/settings/RecordingTable.h"
#include "takes/AdditiveTake.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
using TessalyTest::RecordedTake;

namespace
{

class AdditiveTakeTest : public ::testing::Test
{
protected:
    AdditiveTakeTest() : base(RecordedTake(7, 120, 61)) {}

    // The live frame of the running take, blended with the base take at the review time.
    CameraFrameValues Blend(const AdditiveRecordingSettings& settings, double reviewTime)
    {
        // The blend holds addresses of the settings and of fixture members, so it is built anew
        // for each call and must not outlive them.
        const AdditiveBlend blend{base.get(), &settings, &state, &stores.Tracking, reviewTime, 2};
        // The take is an output as well: the blend sets its FocusMethod, which the focus test
        // reads afterwards.
        return BlendCameraFrame(live, blend, *take);
    }

    // Gives the base take's evaluated state, the reference for ZeroPosition; the master sequence
    // time is a required output that is dropped here.
    AnimationState BaseAt(double time) const
    {
        AnimationState evaluated;
        double masterSequenceTime = 0.0;
        base->GetAnimationStateAtTime(time, stores.Tracking, evaluated, masterSequenceTime);
        return evaluated;
    }

    // Puts one mode on all five channels: 0 is neither, 1 keeps the base, 2 adds the live change.
    // The last value is not a mode.
    static AdditiveRecordingSettings AllChannels(uint8_t mode)
    {
        return {mode, mode, mode, mode, mode, 0.0f};
    }

    TessalyTest::TakeStores stores;
    std::unique_ptr<Recording> base;
    std::unique_ptr<Recording> take = TessalyTest::NewTake();
    AdditiveRecordingState state;
    CameraFrameValues live = [] {
        CameraFrameValues values;
        values.ZeroPosition = {50.0f, 60.0f, 70.0f};
        values.AxisOffset = {1.0f, 1.0f, 1.0f};
        values.FocalLength = 18.0f;
        values.UpOrientation = 30.0f;
        return values;
    }();
};

}

// A kept location is read at the review time, 0.5, while a location of neither stays at the base
// take's value at time 0.
TEST_F(AdditiveTakeTest, KeptLocationFollowsTheBaseTakeAtTheReviewTime)
{
    const CameraFrameValues kept = Blend(AllChannels(1), 0.5);
    const Vector expected = BaseAt(0.5).ZeroPosition;
    EXPECT_EQ(kept.ZeroPosition.y, expected.y);
    EXPECT_EQ(kept.AxisOffset.x, base->GetTickKeyFrameAtTime(0.5).AxisOffset.x);

    const CameraFrameValues neither = Blend(AllChannels(0), 0.5);
    EXPECT_EQ(neither.ZeroPosition.y, BaseAt(0.0).ZeroPosition.y);
}

// Mode 2 starts from the base take at time 0, not at the review time, and adds live minus armed:
// 50 - 40 = 10 for ZeroPosition.x, and 1 - 0 = 1 for AxisOffset.x, which the arming state leaves
// at its default.
TEST_F(AdditiveTakeTest, AddedLocationAddsTheLiveChangeSinceArming)
{
    state.BaseState.State.ZeroPosition = {40.0f, 60.0f, 70.0f};
    const CameraFrameValues added = Blend(AllChannels(2), 0.5);
    EXPECT_FLOAT_EQ(added.ZeroPosition.x, BaseAt(0.0).ZeroPosition.x + 10.0f);
    EXPECT_FLOAT_EQ(added.AxisOffset.x, base->GetTickKeyFrameAtTime(0.0).AxisOffset.x + 1.0f);
}

TEST_F(AdditiveTakeTest, FocusDistanceOfNeitherRecordsZeroAndNoFocusMethod)
{
    AdditiveRecordingSettings settings = AllChannels(1);
    settings.FocusDistance = 0;
    EXPECT_EQ(Blend(settings, 0.5).FocusDistance, 0.0f);
    EXPECT_EQ(take->FocusMethod, 0);

    settings.FocusDistance = 2;
    Blend(settings, 0.5);
    EXPECT_EQ(take->FocusMethod, 2);
}

// Even with every channel at 0 the base value is taken at the review time and gains 30 - 10 = 20
// degrees.
TEST_F(AdditiveTakeTest, UpOrientationAddsTheLiveChangeWhateverTheChannels)
{
    state.BaseState.UpOrientation = 10.0f;
    const CameraFrameValues blended = Blend(AllChannels(0), 0.5);
    EXPECT_FLOAT_EQ(blended.UpOrientation, base->GetTickKeyFrameAtTime(0.5).UpOrientation + 30.0f - 10.0f);
}

// The search starts one above the given version and looks only at recordings of the same name. For
// "Take", 3 and 4 are taken, so 5 is next; "Other" gets 3 although "Take" holds it. After 65535
// the 16-bit number wraps to 0, which "Crane" holds, so the result is 1.
TEST_F(AdditiveTakeTest, NextFreeVersionPassesOverTakenVersionsAndWraps)
{
    RecordingTable table(stores.Global);
    for (const auto& [id, name, version] : {std::tuple{1u, "Take", 3}, std::tuple{2u, "Take", 4},
                                            std::tuple{3u, "Other", 5}, std::tuple{4u, "Crane", 0}})
    {
        std::unique_ptr<Recording> added = RecordedTake(id, 1, 1, name);
        added->Settings.Version = static_cast<uint16_t>(version);
        ASSERT_TRUE(table.AddRecording(added));
    }
    EXPECT_EQ(NextFreeVersion(table, "Take", 2), 5);
    EXPECT_EQ(NextFreeVersion(table, "Other", 2), 3);
    EXPECT_EQ(NextFreeVersion(table, "Crane", 65535), 1);
}

TEST_F(AdditiveTakeTest, PlatformFlagsFollowTheSettingsAndThePlatformMode)
{
    struct Case
    {
        uint8_t location, rotation, mode;
        bool keptLocation, keptRotation, addedLocation, addedRotation;
    };
    for (const Case& c : {Case{1, 1, 2, true, true, false, false}, Case{2, 2, 2, false, false, true, true},
                          Case{3, 3, 1, true, false, false, false}, Case{2, 2, 0, false, false, false, false}})
    {
        // One take serves all cases, so the flags set by one case must be cleared by the next: the
        // second expects both kept flags off again.
        take->Platform.PlatformMode = c.mode;
        SetAdditivePlatformFlags(*take, {c.location, c.rotation, 1, 1, 1, 0.0f});
        EXPECT_EQ(take->KeptPlatformLocation, c.keptLocation);
        EXPECT_EQ(take->KeptPlatformRotation, c.keptRotation);
        EXPECT_EQ(take->AddedPlatformLocation, c.addedLocation);
        EXPECT_EQ(take->AddedPlatformRotation, c.addedRotation);
    }
}

TEST_F(AdditiveTakeTest, TakeWithoutTrackingCarriesTheBaseTakesWholeTrack)
{
    take->CopyTrackingFrom(*base);
    EXPECT_EQ(take->Raw()->TrackingKeyFrames.size(), base->Raw()->TrackingKeyFrames.size());
    EXPECT_EQ(take->Raw()->TrackingTimes, base->Raw()->TrackingTimes);
}

// An equal end time already counts as no longer, so the single live frame remains the only one.
TEST_F(AdditiveTakeTest, NothingIsAppendedFromABaseTakeNoLongerThanTheTake)
{
    take->AddMainUpdateKeyFrame(live);
    take->LastTime = base->LastTime;
    take->AppendFramesAfter(*base, AllChannels(1));
    EXPECT_EQ(take->Raw()->CameraKeyFrameCount(), 1u);
}

// The live frame added first supplies the take's own focal length of 18, which the appended frames
// repeat; the kept location comes from the base take, and the take then ends where the base does.
TEST_F(AdditiveTakeTest, AppendedFramesHoldTheTakesOwnValuesOnChannelsNotKept)
{
    take->AddMainUpdateKeyFrame(live);
    AdditiveRecordingSettings settings = AllChannels(1);
    settings.FocalLength = 2;
    take->AppendFramesAfter(*base, settings);
    const CameraKeyFrameV2 appended = take->GetTickKeyFrameAtTime(base->LastTime);
    EXPECT_EQ(appended.FocalLength, 18.0f);
    EXPECT_EQ(appended.ZeroPosition.y, base->GetTickKeyFrameAtTime(base->LastTime).ZeroPosition.y);
    EXPECT_EQ(take->LastTime, base->LastTime);
}
