/*
 * Checks the table in which a project keeps its takes: how ids are given out, how changes are
 * marked, the text built for the host and reading by index. A take is handed over through a
 * unique_ptr passed by reference, which the table empties when it accepts the take and leaves
 * filled when it refuses. The tests build their own TakeStores, so ids start at 1 in each of them.
 * Loaded takes come with their id set, while a new take is numbered by the table as it is added.
 */
#include <gtest/gtest.h>

#include "core/settings/RecordingTable.h"
#include "support/LogCapture.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;

TEST(RecordingTable, NewTakesGetTheNextIdAndLoadedOnesRaiseIt)
{
    TessalyTest::TakeStores stores;
    RecordingTable& table = stores.Project.Recordings();
    std::unique_ptr<Recording> fresh = TessalyTest::NewTake();
    ASSERT_TRUE(table.AddRecording(fresh));
    EXPECT_EQ(fresh, nullptr);
    // The new take received id 1, which moved the next id to 2 and marked 1 as changed.
    EXPECT_NE(table.GetRecording(1), nullptr);
    EXPECT_EQ(table.GetNextRecordingId(), 2u);
    EXPECT_EQ(table.GetChangedRecordingIds(), std::set<uint32_t>{1});

    std::unique_ptr<Recording> loaded = TessalyTest::RecordedTake(10, 1, 1);
    ASSERT_TRUE(table.AddRecording(loaded));
    // A loaded id of 10 lifts the next id to 10 + 1 = 11, so a take added later cannot collide
    // with it.
    EXPECT_EQ(table.GetNextRecordingId(), 11u);
    std::unique_ptr<Recording> again = TessalyTest::RecordedTake(10, 1, 1);
    // A duplicate id is refused and the caller still owns the take afterwards.
    EXPECT_FALSE(table.AddRecording(again));
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(table.GetRecordingIdAtIndex(1), 10u);
    // Ids 1 and 10 fill index 0 and 1, so index 2 is past the end and gives 0. Zero can serve as
    // the end mark because numbering starts at 1.
    EXPECT_EQ(table.GetRecordingIdAtIndex(2), 0u);
}

TEST(RecordingTable, DeletingMarksTheIdEvenWithoutATake)
{
    TessalyTest::TakeStores stores;
    RecordingTable& table = stores.Project.Recordings();
    // The return value tells whether a take was removed; the id is marked as changed in either
    // case.
    EXPECT_FALSE(table.DeleteRecording(99));
    EXPECT_TRUE(table.GetChangedRecordingIds().contains(99));
}

TEST(RecordingTable, TakeListTextNamesIdNameVersionAndRating)
{
    TessalyTest::TakeStores stores;
    RecordingTable& table = stores.Project.Recordings();
    // The text starts with a space even when there are no takes, and the rows follow that space.
    EXPECT_EQ(table.GetRecordings_ToString(), " ");
    std::unique_ptr<Recording> three = TessalyTest::RecordedTake(3, 1, 1);
    std::unique_ptr<Recording> five = TessalyTest::RecordedTake(5, 1, 1);
    five->Settings.Version = 2;
    // The rating, the fourth field of a row, is read from the second custom property, so this take
    // becomes "5;Take;2;4". It is added before take 3 but listed after it, as rows go by id.
    five->CustomProperties[1].IntValue = 4;
    table.AddRecording(five);
    table.AddRecording(three);
    EXPECT_EQ(table.GetRecordings_ToString(), " 3;Take;1;0&5;Take;2;4");

    std::unique_ptr<Recording> unrated = TessalyTest::NewTake();
    unrated->ID = 6;
    table.AddRecording(unrated);
    // Clears earlier lines so that the error found below must come from building the text. The row
    // is still written, with 0 for the rating that could not be read.
    TessalyTest::DrainLog();
    EXPECT_EQ(table.GetRecordings_ToString(), " 3;Take;1;0&5;Take;2;4&6;Take;1;0");
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Second Custom Property should be rating, found New Property",
                                     Level::Error));
}

TEST(RecordingTable, TakeListEscapesItsSeparatorsInNames)
{
    TessalyTest::TakeStores stores;
    RecordingTable& table = stores.Project.Recordings();
    std::unique_ptr<Recording> take = TessalyTest::RecordedTake(4, 1, 1, "A;1&B 50%");
    table.AddRecording(take);
    // The percent sign is escaped along with ';' and '&', otherwise a name that already contains
    // "%3B" could not be told from an escaped separator. Spaces stay as they are.
    EXPECT_EQ(table.GetRecordings_ToString(), " 4;A%3B1%26B 50%25;1;0");
}

TEST(RecordingTable, TakeListFollowsTheHostsOrderAndKeepsTakesItLeavesOut)
{
    TessalyTest::TakeStores stores;
    RecordingTable& table = stores.Project.Recordings();
    for (const uint32_t id : {2u, 4u, 7u})
    {
        std::unique_ptr<Recording> take = TessalyTest::RecordedTake(id, 1, 1);
        table.AddRecording(take);
    }
    // Take 7 comes first as asked, 99 is skipped because no such take exists, 2 follows and the
    // second 7 is ignored. Take 4 was not named, so it is appended at the end and not lost.
    EXPECT_EQ(table.GetRecordings_ToString({7, 99, 2, 7}), " 7;Take;1;0&2;Take;1;0&4;Take;1;0");
}

TEST(RecordingTable, ResetDestroysTheTakesAndStartsTheIdsAgain)
{
    TessalyTest::TakeStores stores;
    std::unique_ptr<Recording> take = TessalyTest::RecordedTake(8, 1, 1);
    stores.Project.Recordings().AddRecording(take);
    // Take 8 had raised the next id to 9; resetting the project brings it back to 1 as well as
    // emptying the table.
    stores.Project.Reset();
    EXPECT_EQ(stores.Project.Recordings().GetNumRecordings(), 0u);
    EXPECT_EQ(stores.Project.Recordings().GetNextRecordingId(), 1u);
}

TEST(RecordingTable, ReadingByIndexGivesTheTakesInIdOrderAfterEveryChange)
{
    TessalyTest::TakeStores stores;
    RecordingTable& table = stores.Project.Recordings();
    // Walks the indices until the end mark 0. Reading after each change matters: an order
    // remembered from an earlier read and not renewed would show up here.
    const auto readByIndex = [&table] {
        std::vector<uint32_t> ids;
        for (uint32_t index = 0; table.GetRecordingIdAtIndex(index) != 0; ++index)
            ids.push_back(table.GetRecordingIdAtIndex(index));
        return ids;
    };
    const auto add = [&table](uint32_t id) {
        std::unique_ptr<Recording> take = TessalyTest::RecordedTake(id, 1, 1);
        table.AddRecording(take);
    };
    for (const uint32_t id : {5u, 2u, 9u})
        add(id);
    EXPECT_EQ(readByIndex(), (std::vector<uint32_t>{2, 5, 9}));
    table.DeleteRecording(5);
    EXPECT_EQ(readByIndex(), (std::vector<uint32_t>{2, 9}));
    add(7);
    EXPECT_EQ(readByIndex(), (std::vector<uint32_t>{2, 7, 9}));
    table.MarkRecordingChanged(7);
    // Moves the changed take 7 out of the table and into the caller's hands. Takes 2 and 9 stay,
    // and 7 returns to its place between them once the pending set is restored.
    RecordingTable::PendingRecordings pending = table.TakePendingRecordings();
    EXPECT_EQ(readByIndex(), (std::vector<uint32_t>{2, 9}));
    table.RestorePendingRecordings(std::move(pending));
    EXPECT_EQ(readByIndex(), (std::vector<uint32_t>{2, 7, 9}));
    table.ClearRecordings();
    EXPECT_EQ(readByIndex(), std::vector<uint32_t>{});
    add(4);
    EXPECT_EQ(readByIndex(), std::vector<uint32_t>{4});
}
