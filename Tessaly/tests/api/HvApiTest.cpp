#include <gtest/gtest.h>

#include "Tessaly/API/HvApi.h"
#include "Tessaly/API/MainApi.h"
#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "takes/HalvardStandIn.h"
#include "takes/HlvdInterop.h"

using namespace Tessaly::API;
using TessalyTest::DrainLog;
using TessalyTest::HasLine;

namespace
{

Tessaly::ShotTrackingCheckpoint Checkpoint(const char* name, int32_t identifier)
{
    Tessaly::ShotTrackingCheckpoint checkpoint;
    Tessaly::CopyText256(checkpoint.SnapshotName, name);
    checkpoint.CheckpointIdentifier = identifier;
    return checkpoint;
}

// The identifier decides which checkpoint is meant: the take below with identifier 9 loads
// "Lighting", although its own checkpoint is called "Take".
Tessaly::ShotTrackingData TakeWith(int32_t checkpointIdentifier)
{
    Tessaly::ShotTrackingData take;
    take.Checkpoint = Checkpoint("Take", checkpointIdentifier);
    return take;
}

}

TEST(HalvardApi, AnswersFalseOrZeroWithoutProduct)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    DrainLog();
    const Tessaly::ShotTrackingData take = TakeWith(1);
    Tessaly::ShotTrackingCheckpoint information;
    // Only the address matters; it serves as the scene's handle.
    const int scene = 0;
    EXPECT_FALSE(HV_EXP_EnterExportedShotTrackingTime(&take));
    EXPECT_FALSE(HV_EXP_ExitExportedShotTrackingTime(&take));
    EXPECT_FALSE(HV_IsInstalled());
    EXPECT_FALSE(MAIN_IsHalvardInstalled());
    EXPECT_FALSE(HV_IsInViewMode());
    EXPECT_FALSE(HV_IsSceneInViewMode(&scene));
    EXPECT_EQ(HV_GetLoadedCheckpointID(), 0u);
    EXPECT_EQ(HV_GetNumCheckpoints(), 0);
    EXPECT_FALSE(HV_GetCheckpointInformationAtIndex(0, &information));

    // Null and -1 are values to recognise afterwards: without the product the call leaves both
    // outputs as they were.
    const uint64_t* sceneIds = nullptr;
    int32_t count = -1;
    HV_GetMyOpenScenes(&sceneIds, &count);
    EXPECT_EQ(sceneIds, nullptr);
    EXPECT_EQ(count, -1);
    // Each export bracket looked for the product again.
    EXPECT_TRUE(HasLine(DrainLog(), "Halvard is not present!", Tessaly::Level::Verbose));
}

TEST(HalvardApi, ReachesLoadedProduct)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    const TessalyTest::HalvardStandIn product(HALVARD_STAND_IN_PATH);
    product.AddCheckpoint(Checkpoint("Blocking", 4));
    product.AddCheckpoint(Checkpoint("Lighting", 9));
    product.SetOpenScenes({5, 6});

    // No search was made yet: the export bracket makes one and finds the product.
    const Tessaly::ShotTrackingData take = TakeWith(9);
    EXPECT_TRUE(HV_EXP_EnterExportedShotTrackingTime(&take));
    EXPECT_TRUE(HV_IsInstalled());
    EXPECT_TRUE(MAIN_IsHalvardInstalled());
    EXPECT_EQ(product.CallCount("LoadCheckpoint"), 1);
    EXPECT_EQ(HV_GetLoadedCheckpointID(), 9u);
    // Leaving unloads the checkpoint, so the loaded identifier goes back from 9 to 0.
    EXPECT_TRUE(HV_EXP_ExitExportedShotTrackingTime(&take));
    EXPECT_EQ(HV_GetLoadedCheckpointID(), 0u);
    // No checkpoint has identifier 3, so entering fails although the product is there.
    const Tessaly::ShotTrackingData unknownTake = TakeWith(3);
    EXPECT_FALSE(HV_EXP_EnterExportedShotTrackingTime(&unknownTake));

    EXPECT_EQ(HV_GetNumCheckpoints(), 2);
    Tessaly::ShotTrackingCheckpoint information;
    ASSERT_TRUE(HV_GetCheckpointInformationAtIndex(1, &information));
    EXPECT_STREQ(information.SnapshotName, "Lighting");
    EXPECT_EQ(information.CheckpointIdentifier, 9);
    // Two checkpoints make 0 and 1 the valid indices; 2 is the first one refused.
    EXPECT_FALSE(HV_GetCheckpointInformationAtIndex(2, &information));

    const uint64_t* sceneIds = nullptr;
    int32_t count = 0;
    HV_GetMyOpenScenes(&sceneIds, &count);
    // Stops the test on a wrong count, since the next lines index the array.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(sceneIds[0], 5u);
    EXPECT_EQ(sceneIds[1], 6u);

    const int scene = 0;
    EXPECT_FALSE(HV_IsSceneInViewMode(&scene));
    // View mode is set for this one scene; the general query below stays false.
    Tessaly::HlvdInterop::Get().SetAssetViewMode(&scene, true);
    EXPECT_TRUE(HV_IsSceneInViewMode(&scene));
    EXPECT_FALSE(HV_IsInViewMode());
}

TEST(HalvardApi, NullArgumentsNeverReachProduct)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    const TessalyTest::HalvardStandIn product(HALVARD_STAND_IN_PATH);
    Tessaly::HlvdInterop::Get().Refresh();
    ASSERT_TRUE(HV_IsInstalled());
    DrainLog();

    EXPECT_FALSE(HV_EXP_EnterExportedShotTrackingTime(nullptr));
    EXPECT_FALSE(HV_EXP_ExitExportedShotTrackingTime(nullptr));
    EXPECT_FALSE(HV_IsSceneInViewMode(nullptr));
    EXPECT_FALSE(HV_GetCheckpointInformationAtIndex(0, nullptr));
    int32_t count = 0;
    HV_GetMyOpenScenes(nullptr, &count);

    // Draining empties the log, so the lines are kept for all four searches.
    const auto lines = DrainLog();
    for (const char* message : {"Given shot tracking data pointer is NULL!", "Given scene pointer is NULL!",
                                "Given checkpoint pointer is NULL!", "Given scene list pointers are NULL!"})
        EXPECT_TRUE(HasLine(lines, message, Tessaly::Level::Error)) << message;
    // A logged error alone does not show that the call stopped there; the counts do.
    for (const char* function : {"LoadCheckpoint", "UnloadCheckpoint", "IsAssetInViewMode",
                                 "GetCheckpointInformationAtIndex", "GetMyOpenScenes"})
        EXPECT_EQ(product.CallCount(function), 0) << function;
}
