/*
 * Drives a ReviewState over one take and some global equipment, and checks what each override does
 * to the reviewed values, the dirty flag and the take itself. SetUp registers a format, a camera
 * that lists it and a lens, then adds the take and selects it. A test sets overrides through
 * review, reads the effective values back and compares them with the take through a raw pointer.
 * Saving is the step that writes overrides into the take and marks its id as changed.
 */
#include <gtest/gtest.h>

#include "core/settings/RecordingTable.h"
#include "support/LogCapture.h"
#include "takes/Recording.h"
#include "takes/ReviewState.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;

namespace
{

constexpr uint32_t TakeId = 4;
constexpr uint32_t CameraId = 400;
constexpr uint32_t FormatId = 70;
constexpr uint32_t LensId = 500;

class ReviewStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OutputFormat format;
        format.Name = "Open Gate";
        format.Width = 40.0f;
        format.Height = 30.0f;
        format.ID = FormatId;
        stores.Global.AddOutputFormat(&format);
        CameraProfile camera;
        camera.Name = "Tried camera";
        camera.OutputFormats.Add(FormatId);
        stores.Global.AddCameraProfile({CameraId, {}}, camera);
        LensProfile lens;
        lens.Name = "Tried lens";
        stores.Global.AddLensProfile({LensId, {}}, lens);

        std::unique_ptr<Recording> recorded = TessalyTest::RecordedTake(TakeId, 4, 61);
        // The raw pointer is read before AddRecording, which gets the unique_ptr by reference. The
        // tests go on using the take after recorded has gone out of scope, so the table has to own
        // it by then.
        take = recorded.get();
        MasterSequenceSettings sequence;
        sequence.bHasMasterSequence = 1;
        sequence.MasterSequenceStartOffset = 2.0;
        take->SetMasterSequence(sequence);
        stores.Project.Recordings().AddRecording(recorded);
        review.SetReviewRecordingId(TakeId);
    }

    // Fails the calling test when no take is selected, because GetIsDirty then returns false; a
    // test of that case calls GetIsDirty itself.
    bool Dirty() const
    {
        bool dirty = false;
        EXPECT_TRUE(review.GetIsDirty(dirty));
        return dirty;
    }

    OutputFormat ReviewFormat() const
    {
        OutputFormat format;
        EXPECT_TRUE(review.GetReviewFormat(format));
        return format;
    }

    TessalyTest::TakeStores stores;
    // Built from parts of stores, so stores has to be declared first: members are constructed in
    // declaration order.
    ReviewState review{stores.Global, stores.Project.Recordings()};
    Recording* take = nullptr;
};

}

TEST_F(ReviewStateTest, ChoosingACameraChoosesItsFirstFormatAndAnUnknownOneNone)
{
    ASSERT_TRUE(review.SetReviewCamera({CameraId, {}}));
    EXPECT_EQ(ReviewFormat().Name, String("Open Gate"));
    CameraProfile camera;
    bool own = true;
    ASSERT_TRUE(review.GetReviewCamera(camera, &own));
    EXPECT_FALSE(own);
    EXPECT_EQ(camera.Name, String("Tried camera"));

    // An unknown id is still accepted and still counts as an override: the format and camera shown
    // are the take's, yet the state stays dirty.
    ASSERT_TRUE(review.SetReviewCamera({999, {}}));
    EXPECT_EQ(ReviewFormat().Name, take->OutputFormat.Name);
    // Equipment no longer there falls back to the take's own.
    ASSERT_TRUE(review.GetReviewCamera(camera, &own));
    EXPECT_TRUE(own);
    EXPECT_EQ(camera.Name, take->Camera.Name);
    EXPECT_TRUE(Dirty());
}

TEST_F(ReviewStateTest, TheTakesOwnMasterSequenceRemovesTheOverride)
{
    MasterSequenceSettings tried = take->GetMasterSequence();
    tried.MasterSequenceEndTime = 30.0;
    ASSERT_TRUE(review.SetReviewMasterSequence(tried));
    EXPECT_TRUE(Dirty());
    ASSERT_TRUE(review.SetReviewMasterSequence(take->GetMasterSequence()));
    EXPECT_FALSE(Dirty());
}

TEST_F(ReviewStateTest, StartTimeOverridesFollowTheTakesOffset)
{
    // SetUp gave the take an offset of 2.0, so a start time of 2.0 equals it and leaves no
    // override, while 5.0 differs and becomes the tried offset.
    ASSERT_TRUE(review.SetReviewStartTime(2.0));
    EXPECT_FALSE(Dirty());

    ASSERT_TRUE(review.SetReviewStartTime(5.0));
    EXPECT_TRUE(Dirty());
    double seconds = 0.0;
    // The override counts as a start time only with a custom frame offset.
    EXPECT_FALSE(review.GetReviewStartTime(seconds));
    MasterSequenceSettings tried;
    ASSERT_TRUE(review.GetReviewMasterSequence(tried));
    EXPECT_EQ(tried.MasterSequenceStartOffset, 5.0);

    ASSERT_TRUE(review.SetReviewStartTime(2.0));
    EXPECT_FALSE(Dirty());
}

TEST_F(ReviewStateTest, SavingALensOverrideCopiesItMarksTheTakeAndLeavesNoOverride)
{
    // Emptied first, so that the take's id found in the set afterwards comes from the save.
    stores.Project.Recordings().ClearChangedRecordingIds();
    ASSERT_TRUE(review.SetReviewLens({LensId, {}}));
    ASSERT_TRUE(review.SaveReviewRecording());
    EXPECT_EQ(take->Lens.Name, String("Tried lens"));
    EXPECT_TRUE(stores.Project.Recordings().GetChangedRecordingIds().contains(TakeId));
    EXPECT_FALSE(Dirty());
}

TEST_F(ReviewStateTest, ACameraWithoutAFormatIsNotSaved)
{
    stores.Project.Recordings().ClearChangedRecordingIds();
    ASSERT_TRUE(review.SetReviewCamera({CameraId, {}}));
    ASSERT_TRUE(review.SetReviewLens({LensId, {}}));
    // This has to follow SetReviewCamera, which would choose the camera's first format again.
    // Format 0 leaves the tried camera without one, and the refused save then keeps the lens
    // override out of the take as well.
    ASSERT_TRUE(review.SetReviewFormat(0));
    TessalyTest::DrainLog();
    EXPECT_FALSE(review.SaveReviewRecording());
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Cannot save the recording: the chosen camera \"Tried camera\" has no output format! "
                                     "Choose a camera that has one.",
                                     Level::Error))
        << "the operator is told why";
    EXPECT_EQ(take->Lens.Name, String("Prime 50"));
    EXPECT_TRUE(stores.Project.Recordings().GetChangedRecordingIds().empty());
    EXPECT_TRUE(Dirty());

    ASSERT_TRUE(review.SetReviewFormat(FormatId));
    ASSERT_TRUE(review.SaveReviewRecording());
    EXPECT_EQ(take->Camera.Name, String("Tried camera"));
    EXPECT_EQ(take->OutputFormat.Name, String("Open Gate"));
}

TEST_F(ReviewStateTest, OverridesLastWhileTheSameTakeIsSelected)
{
    ASSERT_TRUE(review.SetReviewFormat(FormatId));
    review.SetReviewRecordingId(TakeId);
    EXPECT_TRUE(Dirty());
    // No take has id 77, so nothing can be overridden or asked; coming back to take 4 shows that
    // leaving it dropped the override.
    review.SetReviewRecordingId(77);
    bool dirty = false;
    EXPECT_FALSE(review.GetIsDirty(dirty));
    EXPECT_FALSE(review.SetReviewFormat(FormatId));
    review.SetReviewRecordingId(TakeId);
    EXPECT_FALSE(Dirty());
}

TEST_F(ReviewStateTest, TheReviewCameraTakesTheFormatOverridesFilmback)
{
    AnimationState state;
    double sampleTime = 0.0;
    ASSERT_TRUE(review.SetReviewFormat(FormatId));
    ASSERT_TRUE(review.GetReviewState(state, sampleTime, 0.5, stores.Tracking));
    EXPECT_FLOAT_EQ(state.SensorWidth, 40.0f);
    EXPECT_FLOAT_EQ(state.SensorHeight, 30.0f);
    EXPECT_NEAR(sampleTime, 10.5, 1e-9);

    review.SetReviewRecordingId(0);
    EXPECT_FALSE(review.GetReviewState(state, sampleTime, 0.5, stores.Tracking));
}

TEST_F(ReviewStateTest, TheIdListFollowsTheTableUntilTheHostSortsIt)
{
    std::unique_ptr<Recording> other = TessalyTest::RecordedTake(2, 1, 1);
    stores.Project.Recordings().AddRecording(other);
    review.RebuildRecordingIdList();
    // Take 2 was added after take 4, yet the rebuilt list has it first; the order given to
    // SetSortedRecordingIds then replaces that one.
    EXPECT_EQ(review.GetRecordingIds(), (std::vector<uint32_t>{2, TakeId}));
    review.SetSortedRecordingIds({TakeId, 2});
    EXPECT_EQ(review.GetRecordingIds(), (std::vector<uint32_t>{TakeId, 2}));
}
