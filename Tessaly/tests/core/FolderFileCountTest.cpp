/*
 * Runs a count of files with one extension against a real folder on disk. Each test keeps one
 * FolderFileCount across its calls, so a later Count may answer from what an earlier one
 * remembered. The tests steer this through the folder's modification time: a recently changed
 * folder has to be listed again, while one left alone for an hour is listed again only when its
 * time or the folder itself changes.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/FolderFileCount.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using Tessaly::FolderFileCount;

namespace
{

class FolderFileCountTest : public ::testing::Test
{
protected:
    FolderFileCountTest() { folders.ProjectFolder = temp.Path(); }

    fs::path Recordings() const { return temp / "Recordings"; }
    // The Recordings folder must exist already; otherwise the stream fails to open and no file
    // appears, without an error.
    void AddFile(const std::string& name) const { std::ofstream(Recordings() / name) << "take"; }
    // The folder as one whose entries last changed an hour ago.
    void LeaveAlone(const fs::path& folder) const
    {
        // Call this after adding files, since a new entry moves the folder's time back to now.
        fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    TessalyTest::TempFolder temp;
    Tessaly::FolderSet folders;
    FolderFileCount count{"Recordings", ".rec"};
};

}

TEST_F(FolderFileCountTest, SeesFilesComeAndGoRightAfterItsListing)
{
    EXPECT_EQ(count.Count(folders), 0u);
    fs::create_directory(Recordings());
    EXPECT_EQ(count.Count(folders), 0u);
    // These additions can fall within one tick of the file system's clock, so comparing times
    // alone could miss them.
    for (const int files : {1, 2, 3})
    {
        AddFile(std::to_string(files) + "_Take.rec");
        EXPECT_EQ(count.Count(folders), static_cast<uint32_t>(files));
    }
    // Neither name ends in ".rec" afterwards, so of three takes only 1_Take and 2_Take still
    // count.
    AddFile("1_Take.meta");
    fs::rename(Recordings() / "3_Take.rec", Recordings() / "3_Take.old");
    EXPECT_EQ(count.Count(folders), 2u);
    fs::remove(Recordings() / "1_Take.rec");
    EXPECT_EQ(count.Count(folders), 1u);
    fs::remove_all(Recordings());
    EXPECT_EQ(count.Count(folders), 0u);
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(FolderFileCountTest, ListsAFolderLeftAloneOnlyOnceItsEntriesChange)
{
    fs::create_directory(Recordings());
    AddFile("1_Take.rec");
    LeaveAlone(Recordings());
    EXPECT_EQ(count.Count(folders), 1u);
    // A file slipped in under the same time shows that the folder is not listed again.
    const fs::file_time_type unchanged = fs::last_write_time(Recordings());
    // Adding the file changes the folder's time, which is then put back, so the remembered 1 is
    // expected although two files match.
    AddFile("2_Take.rec");
    fs::last_write_time(Recordings(), unchanged);
    EXPECT_EQ(count.Count(folders), 1u);
    // This addition leaves the new time in place, so the fresh listing also finds the file slipped
    // in before: 3, not 2.
    AddFile("3_Take.rec");
    EXPECT_EQ(count.Count(folders), 3u);
}

TEST_F(FolderFileCountTest, ListsAnotherFolderPutInPlaceUnderTheSameTime)
{
    fs::create_directory(Recordings());
    AddFile("1_Take.rec");
    LeaveAlone(Recordings());
    EXPECT_EQ(count.Count(folders), 1u);
    const fs::path other = temp / "Other";
    fs::create_directory(other);
    for (const char* name : {"1_Take.rec", "2_Take.rec"})
        std::ofstream(other / name) << "take";
    // Set after the files are written, as writing them would change it again. With equal times,
    // the count of 2 shows that a swapped folder is recognised by more than its time.
    fs::last_write_time(other, fs::last_write_time(Recordings()));
    fs::rename(Recordings(), temp / "Kept");
    fs::rename(other, Recordings());
    EXPECT_EQ(count.Count(folders), 2u);
}
