// Take and snapshot files that cannot be written or removed for a while: the call says so, the
// change stays pending through reloads, and the frames finish it once the disk lets them.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/SnapApi.h"
#include "core/Main.h"
#include "core/settings/RecordingTable.h"
#include "support/CoreFiles.h"
#include "TestFiles/ImmutableFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/Recording.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

namespace fs = std::filesystem;

constexpr int32_t TakeOnDiskId = 7;
constexpr char TakeOnDiskStem[] = "7_Take_v2";

std::vector<uint32_t> DataChanged;

class FailedWrites : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String(Project().c_str()), String(), 100.0f));
        DataChanged.clear();
        DELEGATE_HookOnRecordingDataChanged([](uint32_t id) { DataChanged.push_back(id); });
        DELEGATE_HookOnSnapshotDataChanged([](uint32_t id) { DataChanged.push_back(id); });
    }

    void TearDown() override
    {
        DELEGATE_HookOnRecordingDataChanged(nullptr);
        DELEGATE_HookOnSnapshotDataChanged(nullptr);
    }

    fs::path Project() const { return Folder / "Project"; }
    fs::path Recordings() const { return Project() / "Recordings"; }
    fs::path TakeFile(const char* extension) const { return Recordings() / (std::string(TakeOnDiskStem) + extension); }

    // The take on the disk, as a stopped take is after its first frame.
    void AddWrittenTake()
    {
        std::unique_ptr<Recording> take = TessalyTest::RecordedTake(TakeOnDiskId, 2, 61, "Take");
        take->Settings.Version = 2;
        ASSERT_TRUE(Main::Get().Takes().AddRecording(take));
        Main::Get().Takes().MarkRecordingChanged(TakeOnDiskId);
        Frame();
        ASSERT_TRUE(fs::exists(TakeFile(".rec")));
        DataChanged.clear();
    }

    // A plain file in the folder's place: no process, not even one run as root, writes into it,
    // and what the folder holds cannot be seen, as on a share that dropped out.
    void BlockFolder(const fs::path& folder)
    {
        fs::rename(folder, Away(folder));
        std::ofstream(folder) << "in the way";
    }

    void FreeFolder(const fs::path& folder)
    {
        fs::remove(folder);
        fs::rename(Away(folder), folder);
    }

    static fs::path Away(const fs::path& folder) { return folder.string() + ".away"; }
    // Where a file of a blocked folder is while the folder is away.
    static fs::path WhileAway(const fs::path& file) { return Away(file.parent_path()) / file.filename(); }

    void BlockRecordings() { BlockFolder(Recordings()); }
    void FreeRecordings() { FreeFolder(Recordings()); }

    fs::path Snapshots() const { return Project() / "Snapshots"; }
    fs::path SnapshotFile(uint32_t id) const { return Snapshots() / (std::to_string(id) + ".snap"); }

    uint32_t AddWrittenSnapshot()
    {
        const uint32_t id = SNAP_TakeSnapshot(nullptr);
        Frame();
        EXPECT_TRUE(fs::exists(SnapshotFile(id)));
        DataChanged.clear();
        return id;
    }

    // Deletes the take or snapshot while something keeps its files, checks the delete waits, then
    // lets go and checks the frames finish it.
    void ExpectTakeDeleteToWaitFor(const std::function<void()>& release, bool folderAway);
    void ExpectSnapshotDeleteToWaitFor(uint32_t id, const std::function<void()>& release, bool folderAway);

    static bool IsPending(uint32_t id) { return Main::Get().Takes().GetChangedRecordingIds().contains(id); }

    void Frame() { MAIN_Update(Time += 1.0 / 60.0, 1.0 / 60.0, 0, 0.0, false); }

    bool FramesUntil(const std::function<bool()>& condition)
    {
        return TessalyTest::FramesUntil([this] { Frame(); }, condition);
    }

    TessalyTest::TempFolder Folder;
    double Time = 0.0;
};

// Whether a drained line at the level holds the text, from its function's name on.
bool Logged(const std::string& text, LogLevel level)
{
    for (const LogEntry& line : TessalyTest::DrainLog())
        if (line.Level == level && line.Text.find(text) != std::string::npos)
            return true;
    return false;
}

CustomMetadata Metadata(const char* name, const char* value)
{
    CustomMetadata entry;
    entry.Name = name;
    entry.Value = value;
    return entry;
}

ShotTrackingCheckpoint Checkpoint(int32_t identifier)
{
    ShotTrackingCheckpoint checkpoint;
    std::strcpy(checkpoint.SnapshotName, "Checkpoint");
    checkpoint.CheckpointIdentifier = identifier;
    return checkpoint;
}

}

// Each call writes the take at once; with "Recordings" unwritable it answers false (or, returning
// nothing, logs), the take stays changed, the frames write it once the folder is back, and the
// take reloads with the change.
TEST_F(FailedWrites, ATakesImmediateSaveThatCannotBeWrittenSaysSoAndTheFramesWriteItLater)
{
    struct Case
    {
        const char* Function;
        std::function<bool()> Change;
        // What the reloaded take holds, where its files show it.
        std::function<bool()> Reloaded;
    };
    const std::vector<Case> cases = {
        {"REC_SetRecordingLevels",
         [] {
             RecordingLevels levels;
             SceneObject level;
             level.Asset = "/Game/Stage";
             levels.Levels.Add(level);
             return REC_SetRecordingLevels(TakeOnDiskId, &levels);
         },
         [] {
             RecordingLevels levels;
             return REC_GetRecordingLevels(TakeOnDiskId, &levels) && levels.Levels.Items[0].Asset == "/Game/Stage";
         }},
        {"REC_AddMetadataToRecording",
         [] {
             const CustomMetadata entry = Metadata("Lens", "35mm");
             return REC_AddMetadataToRecording(TakeOnDiskId, &entry);
         },
         [] {
             CustomMetadata entry = Metadata("Lens", "");
             return REC_GetMetadataFromRecording(TakeOnDiskId, &entry) && entry.Value == "35mm";
         }},
        {"REC_AddVectorMetadataToRecording",
         [] {
             VectorCustomMetadata entry;
             entry.Name = "Cast";
             entry.Values.Add(String("Ada"));
             return REC_AddVectorMetadataToRecording(TakeOnDiskId, &entry);
         },
         [] {
             VectorCustomMetadata entry;
             entry.Name = "Cast";
             return REC_GetVectorMetadataFromRecording(TakeOnDiskId, &entry) && entry.Values.Count == 1 &&
                    entry.Values.Items[0] == "Ada";
         }},
        // Without the collaboration product's open scenes the take file holds no checkpoint: the
        // reloaded take is compared whole below.
        {"REC_UpdateShotTrackingCheckpoint",
         [] {
             const ShotTrackingCheckpoint checkpoint = Checkpoint(41);
             return REC_UpdateShotTrackingCheckpoint(TakeOnDiskId, &checkpoint);
         },
         {}},
        {"REC_ClearShotTrackingCheckpoint",
         [] {
             REC_ClearShotTrackingCheckpoint(TakeOnDiskId);
             return false;
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Function);
        AddWrittenTake();
        const ShotTrackingCheckpoint earlier = Checkpoint(40);
        ASSERT_TRUE(REC_UpdateShotTrackingCheckpoint(TakeOnDiskId, &earlier));
        BlockRecordings();
        TessalyTest::DrainLog();

        EXPECT_FALSE(c.Change());
        EXPECT_TRUE(Logged("[" + std::string(c.Function) + "] ", Level::Error));
        EXPECT_TRUE(IsPending(TakeOnDiskId));
        // A frame while the folder is still away: the change waits for its next try.
        Frame();
        EXPECT_TRUE(IsPending(TakeOnDiskId));

        FreeRecordings();
        ASSERT_TRUE(FramesUntil([] { return !IsPending(TakeOnDiskId); }));
        const std::string image = Main::Get().FindTake(TakeOnDiskId)->Save();
        REC_ReloadRecordings();
        ASSERT_NE(Main::Get().FindTake(TakeOnDiskId), nullptr);
        EXPECT_EQ(Main::Get().FindTake(TakeOnDiskId)->Save(), image);
        if (c.Reloaded)
        {
            EXPECT_TRUE(c.Reloaded());
        }

        ASSERT_TRUE(REV_DeleteRecording(TakeOnDiskId));
        Frame();
        ASSERT_FALSE(fs::exists(TakeFile(".rec")));
    }
}

TEST_F(FailedWrites, AReloadWhileATakeCannotBeWrittenKeepsItsChange)
{
    AddWrittenTake();
    BlockRecordings();
    const CustomMetadata entry = Metadata("Lens", "50mm");
    EXPECT_FALSE(REC_AddMetadataToRecording(TakeOnDiskId, &entry));
    REC_ReloadRecordings();
    ASSERT_NE(Main::Get().FindTake(TakeOnDiskId), nullptr);
    EXPECT_TRUE(IsPending(TakeOnDiskId));

    FreeRecordings();
    ASSERT_TRUE(FramesUntil([] { return !IsPending(TakeOnDiskId); }));
    REC_ReloadRecordings();
    CustomMetadata read = Metadata("Lens", "");
    EXPECT_TRUE(REC_GetMetadataFromRecording(TakeOnDiskId, &read));
    EXPECT_EQ(read.Value, "50mm");
}

// Whole or not at all: while the take file stays, so do its metadata and video, the take stays
// deleted through a reload, nothing is announced, and the frames finish the delete once they can.
void FailedWrites::ExpectTakeDeleteToWaitFor(const std::function<void()>& release, bool folderAway)
{
    ASSERT_TRUE(REV_DeleteRecording(TakeOnDiskId));
    Frame();
    for (const char* extension : {".rec", ".meta", ".mov"})
        EXPECT_TRUE(fs::exists(folderAway ? WhileAway(TakeFile(extension)) : TakeFile(extension))) << extension;
    EXPECT_TRUE(DataChanged.empty());
    EXPECT_TRUE(Logged("Could not delete " + TakeFile(".rec").string(), Level::Error));
    EXPECT_TRUE(IsPending(TakeOnDiskId));
    REC_ReloadRecordings();
    EXPECT_EQ(Main::Get().FindTake(TakeOnDiskId), nullptr);

    release();
    ASSERT_TRUE(FramesUntil([this] { return !fs::exists(TakeFile(".rec")); }));
    EXPECT_FALSE(fs::exists(TakeFile(".meta")));
    EXPECT_FALSE(fs::exists(TakeFile(".mov")));
    EXPECT_EQ(DataChanged, std::vector<uint32_t>{TakeOnDiskId});
    EXPECT_FALSE(IsPending(TakeOnDiskId));
    REC_ReloadRecordings();
    EXPECT_EQ(Main::Get().FindTake(TakeOnDiskId), nullptr);
}

TEST_F(FailedWrites, ATakeWhoseFileCannotBeDeletedKeepsAllItsFilesUntilTheFramesCanDeleteIt)
{
    AddWrittenTake();
    std::ofstream(TakeFile(".mov")) << "video";
    TestFiles::ImmutableFile undeletable(TakeFile(".rec"));
    if (!undeletable.Made())
        GTEST_SKIP() << "the file system of the temp folder has no immutable flag";
    TessalyTest::DrainLog();
    ExpectTakeDeleteToWaitFor([&] { undeletable.Release(); }, false);
}

// A take file that cannot be seen is not a take file that is gone.
TEST_F(FailedWrites, ATakeWhoseFolderCannotBeReachedKeepsAllItsFilesUntilTheFolderIsBack)
{
    AddWrittenTake();
    std::ofstream(TakeFile(".mov")) << "video";
    BlockRecordings();
    TessalyTest::DrainLog();
    ExpectTakeDeleteToWaitFor([this] { FreeRecordings(); }, true);
}

void FailedWrites::ExpectSnapshotDeleteToWaitFor(uint32_t id, const std::function<void()>& release, bool folderAway)
{
    const fs::path file = SnapshotFile(id);
    ASSERT_TRUE(SNAP_DeleteSnapshot(id));
    Frame();
    EXPECT_TRUE(fs::exists(folderAway ? WhileAway(file) : file));
    EXPECT_TRUE(DataChanged.empty());
    EXPECT_TRUE(Logged("Could not delete " + file.string(), Level::Error));
    SNAP_ReloadSnapshots();
    EXPECT_EQ(SNAP_GetNumSnapshots(), 0u);

    release();
    ASSERT_TRUE(FramesUntil([&] { return !fs::exists(file); }));
    EXPECT_EQ(DataChanged, std::vector<uint32_t>{id});
    SNAP_ReloadSnapshots();
    EXPECT_EQ(SNAP_GetNumSnapshots(), 0u);
}

TEST_F(FailedWrites, ASnapshotWhoseFileCannotBeDeletedStaysDeletedUntilTheFramesCanDeleteIt)
{
    const uint32_t id = AddWrittenSnapshot();
    TestFiles::ImmutableFile undeletable(SnapshotFile(id));
    if (!undeletable.Made())
        GTEST_SKIP() << "the file system of the temp folder has no immutable flag";
    TessalyTest::DrainLog();
    ExpectSnapshotDeleteToWaitFor(id, [&] { undeletable.Release(); }, false);
}

TEST_F(FailedWrites, ASnapshotWhoseFolderCannotBeReachedStaysDeletedUntilTheFolderIsBack)
{
    const uint32_t id = AddWrittenSnapshot();
    BlockFolder(Snapshots());
    TessalyTest::DrainLog();
    ExpectSnapshotDeleteToWaitFor(id, [this] { FreeFolder(Snapshots()); }, true);
}
