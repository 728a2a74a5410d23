#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "takes/HalvardShotTracking.h"
#include "takes/HalvardStandIn.h"

using Tessaly::HlvdInterop;
using TessalyTest::DrainLog;
using TessalyTest::HasLine;

namespace
{

using Scenes = std::vector<std::pair<std::string, uint64_t>>;

// Copies names and ids out, so that order, duplicates and text are compared in one go.
Scenes ScenesOf(const Tessaly::ShotTrackingData& data)
{
    Scenes scenes;
    for (uint32_t i = 0; i < data.Scenes.Count; ++i)
        scenes.emplace_back(data.Scenes.Data[i].SceneName.c_str(), data.Scenes.Data[i].SceneID);
    return scenes;
}

// Matches the wording for any scene, which lets a test show that no such line was logged at all.
bool MentionsRecordingInScene(const std::vector<Tessaly::LogEntry>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const Tessaly::LogEntry& line)
                       { return line.Text.find("Recording in Scene") != std::string::npos; });
}

// Scene 3 has no name to give; scene 9 is named with a null text.
void LoadProductWithScenes(const std::vector<uint64_t>& openScenes)
{
    const TessalyTest::HalvardStandIn product(HALVARD_STAND_IN_PATH);
    product.SetOpenScenes(openScenes);
    product.SetSceneName(7, "Stage");
    product.SetSceneName(9, nullptr);
}

}

// A take keeps the scenes as given, so 7 appears twice. A name that cannot be read becomes
// "UNKNOWN" with an error, while a null name becomes an empty text.
TEST(HalvardShotTracking, TakeStartKeepsOpenScenesInProductOrder)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    LoadProductWithScenes({7, 3, 7, 9});
    DrainLog();

    // No search was made yet: the take start makes one.
    Tessaly::ShotTrackingData take;
    Tessaly::EnterRecording(HlvdInterop::Get(), take);

    EXPECT_EQ(ScenesOf(take), (Scenes{{"Stage", 7}, {"UNKNOWN", 3}, {"Stage", 7}, {"", 9}}));
    EXPECT_STREQ(take.Checkpoint.SnapshotName, "NewSnapshot");
    const auto lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Could not get Scene Name string property of Asset: 3", Tessaly::Level::Error));
    EXPECT_TRUE(HasLine(lines, "Recording in Scene 'Stage' (7)", Tessaly::Level::Info));
    EXPECT_TRUE(HasLine(lines, "Recording in Scene 'UNKNOWN' (3)", Tessaly::Level::Info));
    EXPECT_TRUE(HasLine(lines, "Recording in Scene '' (9)", Tessaly::Level::Info));
}

// Unlike a take, the record sorts and drops duplicates: 9, 3, 9, 7 becomes 3, 7, 9.
TEST(HalvardShotTracking, CheckpointRecordListsEachOpenSceneOnceByAscendingId)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    LoadProductWithScenes({9, 3, 9, 7});
    HlvdInterop::Get().Refresh();
    Tessaly::ShotTrackingCheckpoint checkpoint;
    // Fills the whole field and leaves no terminator; the copy must cut it to 255 characters to
    // make room for one.
    std::memset(checkpoint.SnapshotName, 's', sizeof(checkpoint.SnapshotName));
    Tessaly::CopyText256(checkpoint.SnapshotLevel, "Harbour");
    checkpoint.NumAssetChanges = 4;
    checkpoint.CheckpointIdentifier = 12;
    DrainLog();

    const Tessaly::ShotTrackingData record = Tessaly::BuildCheckpointRecord(HlvdInterop::Get(), checkpoint);

    EXPECT_EQ(ScenesOf(record), (Scenes{{"UNKNOWN", 3}, {"Stage", 7}, {"", 9}}));
    EXPECT_EQ(std::string(record.Checkpoint.SnapshotName), std::string(255, 's'));
    EXPECT_STREQ(record.Checkpoint.SnapshotLevel, "Harbour");
    EXPECT_EQ(record.Checkpoint.NumAssetChanges, 4);
    EXPECT_EQ(record.Checkpoint.CheckpointIdentifier, 12);
    const auto lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Could not get Scene Name string property of Asset: 3", Tessaly::Level::Error));
    EXPECT_FALSE(MentionsRecordingInScene(lines));
}

// With no product loaded both calls still succeed: no scenes, the default snapshot name, and the
// identifier 5 carried over.
TEST(HalvardShotTracking, WithoutProductTakeHoldsOnlyItsCheckpoint)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    Tessaly::ShotTrackingData take;
    Tessaly::EnterRecording(HlvdInterop::Get(), take);
    EXPECT_EQ(take.Scenes.Count, 0u);

    Tessaly::ShotTrackingCheckpoint checkpoint;
    checkpoint.CheckpointIdentifier = 5;
    const Tessaly::ShotTrackingData record = Tessaly::BuildCheckpointRecord(HlvdInterop::Get(), checkpoint);
    EXPECT_EQ(record.Scenes.Count, 0u);
    EXPECT_STREQ(record.Checkpoint.SnapshotName, "NewSnapshot");
    EXPECT_EQ(record.Checkpoint.CheckpointIdentifier, 5);
}
