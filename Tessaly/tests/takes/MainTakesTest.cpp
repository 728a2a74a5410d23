/*
 * Runs the shared Main on a project in a temporary folder and checks when the takes of its
 * recording table reach the disk and come back. AddTake puts a stopped take into the table, Frame
 * runs one update, which writes changed takes and removes the files of deleted ones, and
 * Initialize loads what the folder holds. Main outlives the fixture, so each case starts by
 * initializing it again on its own folder.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "core/Main.h"
#include "core/settings/RecordingTable.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/TakeFiles.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
namespace fs = std::filesystem;

namespace
{

class MainTakes : public ::testing::Test
{
protected:
    MainTakes()
    {
        // ASSERT_TRUE contains a return statement that a constructor may not have, so it sits in a
        // void method. Cases also call that method to act out a second start.
        Initialize();
    }

    void Initialize() { ASSERT_TRUE(main.Initialize(String("Project"), String(Temp.Path().c_str()), String(""), 100.0f)); }

    fs::path Recordings() const { return Temp / TakeFiles::Folder; }

    // A stopped take added as a new one, as the end of a recording adds it.
    uint32_t AddTake(const char* name, uint16_t version)
    {
        std::unique_ptr<Recording> take = TessalyTest::RecordedTake(0, 4, 4, name);
        take->Settings.Version = version;
        EXPECT_TRUE(main.Project().Recordings().AddRecording(take));
        // A take added with id 0 is given the next free id, which leaves the counter one past it.
        // Subtracting one gives that id back, for 4294967295 too.
        return main.Project().Recordings().GetNextRecordingId() - 1;
    }

    void Frame() { main.HostUpdate(0.0, 1.0 / 60.0, 0, 0.0, true); }

    TessalyTest::TempFolder Temp;
    Main& main = Main::Get();
};

}

TEST_F(MainTakes, UpdateWritesNewTakesAndStartUpLoadsThem)
{
    const uint32_t id = AddTake("Shot", 3);
    Frame();
    EXPECT_TRUE(fs::exists(Recordings() / "1_Shot_v3.rec"));
    EXPECT_TRUE(fs::exists(Recordings() / "1_Shot_v3.meta"));
    EXPECT_TRUE(main.Project().Recordings().GetChangedRecordingIds().empty());

    const std::string image = main.Project().Recordings().GetRecording(id)->Save();
    Initialize();
    const Recording* loaded = main.Project().Recordings().GetRecording(id);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Save(), image);
    EXPECT_EQ(main.Project().Recordings().GetRecordings_ToString(), " 1;Shot;3;0");
}

TEST_F(MainTakes, ResetSettingsLoadsTheTakesAgain)
{
    AddTake("Shot", 1);
    // The take has to be on disk before the reset, which reads the folder again.
    Frame();
    ASSERT_TRUE(main.ResetSettings());
    EXPECT_EQ(main.Project().Recordings().GetNumRecordings(), 1u);
    EXPECT_TRUE(main.Project().Recordings().GetChangedRecordingIds().empty());
}

TEST_F(MainTakes, DeletedTakeLosesItsFilesAtTheNextUpdate)
{
    const uint32_t id = AddTake("Shot", 1);
    Frame();
    ASSERT_TRUE(main.Project().Recordings().DeleteRecording(id));
    Frame();
    EXPECT_TRUE(fs::is_empty(Recordings()));
}

TEST_F(MainTakes, ForcedSaveRewritesEveryTake)
{
    AddTake("Shot", 1);
    Frame();
    fs::remove(Recordings() / "1_Shot_v1.rec");
    // The take is unchanged since it was written, so a plain frame does not notice that its file
    // is gone.
    Frame();
    EXPECT_FALSE(fs::exists(Recordings() / "1_Shot_v1.rec"));
    main.ForceSaveAll(true);
    EXPECT_TRUE(fs::exists(Recordings() / "1_Shot_v1.rec"));
}

TEST_F(MainTakes, FailedWriteKeepsTheTakeChangedUntilItIsWritten)
{
    const uint32_t id = AddTake("Shot", 1);
    const fs::path file = Recordings() / "1_Shot_v1.rec";
    // A directory under the file's name makes the write fail. It is empty, so fs::remove can clear
    // the way later.
    fs::create_directory(file);
    Frame();
    EXPECT_TRUE(main.Project().Recordings().GetChangedRecordingIds().contains(id));
    fs::remove(file);
    // Waits for a change, not every frame; a forced save tries again at once.
    Frame();
    EXPECT_FALSE(fs::exists(file));
    main.ForceSaveAll(false);
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(main.Project().Recordings().GetChangedRecordingIds().empty());
}

TEST_F(MainTakes, RenumberingFindsTheHighestVersionOfTheName)
{
    AddTake("Shot", 3);
    AddTake("Shot", 7);
    AddTake("Other", 9);
    RecordingSettings settings = main.Global().GetRecordingSettings();
    settings.RecordingName = "Shot";
    settings.Version = 1;
    main.Global().SetRecordingSettings(settings, true);
    // Shot exists as versions 3 and 7, so the next is 8. The 9 belongs to another name and does
    // not count.
    EXPECT_EQ(main.Global().GetRecordingSettings().Version, 8);
}

TEST_F(MainTakes, IdsAboveTheSignedRangeAreFoundAndDeleted)
{
    RecordingTable& table = main.Project().Recordings();
    // These are the first id that turns negative as int32 and the last id there is: 2147483648
    // arrives as -2147483648 and 4294967295 as -1.
    for (const uint32_t id : {2147483648u, 4294967295u})
    {
        std::unique_ptr<Recording> take = TessalyTest::RecordedTake(id, 4, 4, "High");
        ASSERT_TRUE(table.AddRecording(take));
        // The C API hands the id over as int32.
        const auto asGiven = static_cast<int32_t>(id);
        ASSERT_NE(main.FindTake(asGiven), nullptr) << id;
        EXPECT_EQ(main.FindTake(asGiven)->ID, id);
        EXPECT_TRUE(main.DeleteTake(asGiven)) << id;
        EXPECT_EQ(table.GetRecording(id), nullptr);
    }
    EXPECT_EQ(main.FindTake(0), nullptr);
    EXPECT_FALSE(main.DeleteTake(0));
}

TEST_F(MainTakes, NewTakeIsRefusedOnceTheIdsRunOut)
{
    RecordingTable& table = main.Project().Recordings();
    // Leaves 4294967295 as the one id still to be given.
    table.RaiseNextRecordingId(4294967294u);
    EXPECT_EQ(AddTake("Last", 1), 4294967295u);
    TessalyTest::DrainLog();
    std::unique_ptr<Recording> refused = TessalyTest::RecordedTake(0, 4, 4, "Wrapped");
    EXPECT_FALSE(table.AddRecording(refused));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Every take id up to 4294967295 has been given: the new take cannot be stored.",
                                     Level::Error));
    // A refused take stays with the caller, unchanged: its id is still 0, and the table has not
    // stored it under a counter wrapped round to 0.
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->ID, 0u);
    EXPECT_EQ(table.GetRecording(0), nullptr);
    Frame();
    EXPECT_TRUE(fs::exists(Recordings() / "4294967295_Last_v1.rec"));
    EXPECT_FALSE(fs::exists(Recordings() / "0_Wrapped_v1.rec"));
}
