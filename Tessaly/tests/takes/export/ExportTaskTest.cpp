/*
 * Checks how an export task picks its frames and when it counts as complete. The fixture stores a
 * platform take under id 4 and builds a context on the same stores, from which each test makes its
 * task. Settings changed by a test must be set before the task is constructed.
 */
#include <gtest/gtest.h>

#include "core/settings/RecordingTable.h"
#include "support/LogCapture.h"
#include "takes/TakeSamples.h"
#include "takes/export/ExportTask.h"

using namespace Tessaly;
using TessalyTest::HasLine;

namespace
{

// A Native task of a platform take, which waits for its correction pass.
class ExportTaskOfAPlatformTake : public testing::Test
{
protected:
    void SetUp() override
    {
        std::unique_ptr<Recording> take = TessalyTest::RecordedTake(4, 122, 61);
        take->Platform.PlatformMode = PlatformSettings::FollowLocation;
        ASSERT_TRUE(stores.Project.Recordings().AddRecording(take));
        settings.Type = ExportType::Native;
        settings.FrameEnd = 3;
    }

    TessalyTest::TakeStores stores;
    // The context is built from the stores, so it has to be declared after them: members are
    // constructed in the order of their declaration.
    ExportContext context{stores.Project.Recordings(), stores.Tracking, {}};
    ReviewExportSettings settings;
};

}

TEST_F(ExportTaskOfAPlatformTake, FinishesItsCorrectionOnlyOnce)
{
    ExportTask task(context, 4, false, settings);
    EXPECT_FALSE(task.HasFlag(ExportFlag::CorrectionFinished));
    EXPECT_TRUE(task.HasFlag(ExportFlag::PathsReady));
    EXPECT_TRUE(task.HasFlag(ExportFlag::OutputStarted));
    task.FinishAnimationCorrection();
    EXPECT_TRUE(task.HasFlag(ExportFlag::CorrectionFinished));
    TessalyTest::DrainLog();
    task.FinishAnimationCorrection();
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), "Correction can only be finished once.", Level::Error));
    EXPECT_FALSE(task.IsFinished());
    // Finishing the correction is not enough for a Native task; it completes only once its data
    // has been read too.
    task.MarkNativeDataRead();
    EXPECT_TRUE(task.IsComplete());
}

TEST_F(ExportTaskOfAPlatformTake, EvaluatesEveryFrameOfTheRangeAtItsTime)
{
    settings.FrameStart = 2;
    settings.FrameEnd = 5;
    ExportTask task(context, 4, false, settings);
    // Both ends of the range count, so 2 to 5 gives four frames, and frame i of the task is frame
    // 2 + i of the take.
    ASSERT_EQ(4u, task.GetNumFrames());
    const Recording& take = *stores.Project.Recordings().GetRecording(4);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_DOUBLE_EQ(take.GetFrameTime(2 + i), task.GetFrameTime(i));
        AnimationState expected;
        double masterSequenceTime = 0.0;
        take.GetAnimationStateAtTime(take.GetFrameTime(2 + i), stores.Tracking, expected, masterSequenceTime);
        EXPECT_EQ(expected.FocalLength, task.GetFrameState(i).FocalLength);
        EXPECT_DOUBLE_EQ(masterSequenceTime, task.GetMasterSequenceTime(i));
    }
    // Index 4 is one past the last frame, and the time for it is 0 rather than a failure.
    EXPECT_EQ(0.0, task.GetFrameTime(4));
}

TEST_F(ExportTaskOfAPlatformTake, ExportsTheWholeTakeWhenAskedWithOthers)
{
    // The settings' end frame is not used when the third argument is true: the task covers all
    // frames of the take.
    settings.FrameEnd = 0;
    ExportTask task(context, 4, true, settings);
    EXPECT_EQ(stores.Project.Recordings().GetRecording(4)->GetNumFrames(), task.GetNumFrames());
}
