/*
 * Runs TakeFiles against a real temporary folder: takes are saved, renamed, loaded and deleted,
 * and the tests then compare file names, bytes and log lines. Put and Get work on the folder
 * directly, past TakeFiles, to plant damaged files or check what was written. A RecordingTable
 * goes along with loads, saves and deletes and carries what loading learned, such as refused files
 * and stored stems. A restart is played by loading the same folder into new stores. Where log
 * lines count, the log is drained first, so the lines found belong to the step under test.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <vector>

#include <sched.h>


#include <gtest/gtest.h>

#include "core/settings/RecordingTable.h"
#include "support/DeepDocument.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/ByteReader.h"
#include "takes/RecordingMetaFile.h"
#include "takes/TakeFiles.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
namespace fs = std::filesystem;

namespace
{

class TakeFilesTest : public ::testing::Test
{
protected:
    // The members are already built when the body runs, so Recordings() can use Project here.
    TakeFilesTest() { fs::create_directories(Recordings()); }

    fs::path Recordings() const { return Project / TakeFiles::Folder; }

    // Lists folders as well as files, by name with extension, so comparing the whole set also
    // catches leftovers and files that should not be there.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Recordings()))
            names.insert(entry.path().filename().string());
        return names;
    }

    void Put(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the next step reads it.
        std::ofstream(Recordings() / name, std::ios::binary) << bytes;
    }

    // A file that cannot be opened reads as an empty string; tests that need to know whether it
    // exists use Names or fs::exists.
    std::string Get(const std::string& name) const
    {
        std::ifstream in(Recordings() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Writes the take together with metadata built from the fixture's Stores. The table is passed
    // separately and need not hold the take: several tests save one they never added.
    bool Save(const Recording& take, RecordingTable& table)
    {
        return Files.Save(take, WriteRecordingMeta(take, Stores.Global, Stores.Project), table);
    }

    // The order matters: each of Project, Folders and Files is built from members declared above
    // it.
    TessalyTest::TempFolder Temp;
    fs::path Project = Temp.Path();
    FolderSet Folders{Project, Temp.Path(), String("Project")};
    TakeFiles Files{Folders};
    TessalyTest::TakeStores Stores;
};

// Keeps the calling thread, and the threads it starts, on the CPU it runs on, until it goes.
class OnOneCpu
{
public:
    OnOneCpu()
    {
        // 0 stands for the calling thread. Its old mask is kept for the destructor, and threads
        // started meanwhile inherit the narrowed one.
        sched_getaffinity(0, sizeof(Before), &Before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof(one), &one);
    }
    ~OnOneCpu() { sched_setaffinity(0, sizeof(Before), &Before); }
    // A copy would restore the mask a second time, at the end of its own life.
    OnOneCpu(const OnOneCpu&) = delete;
    OnOneCpu& operator=(const OnOneCpu&) = delete;

private:
    cpu_set_t Before;
};

}

TEST_F(TakeFilesTest, FileStemKeepsTheNameInsideTheFolder)
{
    // The first dot of a pair, slashes, control characters and reserved signs each become one
    // underscore, so "../../etc/passwd" turns into "_.__._etc_passwd" between the id and the
    // version. UTF-8 bytes pass unchanged. The literals are split after \x9F because a hex escape
    // would otherwise take the following e as another digit.
    const struct
    {
        const char* Name;
        const char* Stem;
    } cases[] = {
        {"Take", "7_Take_v1"},
        {"../../etc/passwd", "7__.__._etc_passwd_v1"},
        {"a..b\\c", "7_a_.b_c_v1"},
        {"tab\there\n", "7_tab_here__v1"},
        {"C:*?<>|\"", "7_C________v1"},
        {"Stra\xC3\x9F" "e \xE6\x97\xA5", "7_Stra\xC3\x9F" "e \xE6\x97\xA5_v1"},
    };
    for (const auto& c : cases)
    {
        auto take = TessalyTest::NewTake(c.Name);
        take->ID = 7;
        EXPECT_EQ(TakeFiles::FileStem(*take), c.Stem) << c.Name;
    }
    auto take = TessalyTest::NewTake(std::string(600, 'x').c_str());
    take->ID = 7;
    // The 5 is the length of ".meta". With 200 bytes kept of the name, the stem is 2 + 200 + 3 =
    // 205 bytes and the file name 210, under the 255 bytes that common file systems allow.
    EXPECT_LT(TakeFiles::FileStem(*take).size() + 5, 255u);
}

TEST_F(TakeFilesTest, ALongNameIsCutBeforeTheUtf8CharacterThatDoesNotFit)
{
    // 199 bytes, then a character of two bytes across the 200 the stem keeps of a name.
    auto take = TessalyTest::NewTake((std::string(199, 'x') + "\xC3\x9F" + std::string(50, 'y')).c_str());
    take->ID = 7;
    take->Settings.AppendVersionNumber = 0;
    // A cut at 200 bytes would leave the lone lead byte \xC3, so the cut goes back to 199 and
    // nothing after it is taken.
    EXPECT_EQ(TakeFiles::FileStem(*take), "7_" + std::string(199, 'x'));
}

// The save writes the keyframe lists where they lie: the file is the take's image byte for byte,
// and it loads back as the same take.
TEST_F(TakeFilesTest, TheSavedTakeFileIsTheTakesImageAndLoadsBackTheSame)
{
    RecordingTable table(Stores.Global);
    std::unique_ptr<Recording> take = TessalyTest::RecordedTake(5, 3000, 1500);
    // Bound before AddRecording takes over the pointer; the reference stays valid because the take
    // itself does not move.
    const Recording& saved = *take;
    ASSERT_TRUE(table.AddRecording(take));
    ASSERT_TRUE(Save(saved, table));
    const std::string image = saved.Save();
    EXPECT_EQ(Get(TakeFiles::FileStem(saved) + ".rec"), image);

    // A second, empty table, so the take compared can only have come from the file.
    RecordingTable loaded(Stores.Global);
    Files.LoadAll(loaded, Stores.Global);
    const Recording* back = loaded.GetRecording(5);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Save(), image);
}

TEST_F(TakeFilesTest, RenamedTakeReplacesItsOldFilesAndKeepsItsVideo)
{
    RecordingTable& table = Stores.Project.Recordings();
    auto take = TessalyTest::RecordedTake(5, 3, 3, "TakeA");
    // Without the version number the stem is just id and name, here 5_TakeA.
    take->Settings.AppendVersionNumber = 0;
    ASSERT_TRUE(Save(*take, table));
    Put("5_TakeA.mp4", "video");
    // Take 15 is here because its file name also contains "5_Take": matching on anything but the
    // whole id could move or remove it.
    Put("15_Take.rec", TessalyTest::RecordedTake(15, 1, 1)->Save());
    take->Settings.RecordingName = "TakeB";
    ASSERT_TRUE(Save(*take, table));
    EXPECT_EQ(Names(), (std::set<std::string>{"15_Take.rec", "5_TakeB.meta", "5_TakeB.mp4", "5_TakeB.rec"}));
    EXPECT_EQ(Get("5_TakeB.mp4"), "video");
    EXPECT_EQ(Get("5_TakeB.rec"), take->Save());
}

TEST_F(TakeFilesTest, ARenamedTakeWhoseVideoCannotMoveIsSavedAndSaysTheVideoKeepsItsName)
{
    RecordingTable& table = Stores.Project.Recordings();
    auto take = TessalyTest::RecordedTake(5, 3, 3, "TakeA");
    take->Settings.AppendVersionNumber = 0;
    ASSERT_TRUE(Save(*take, table));
    Put("5_TakeA.mov", "video");
    // Another file under the video's new name: the move would replace it.
    Put("5_TakeB.mov", "another video");
    TessalyTest::DrainLog();
    take->Settings.RecordingName = "TakeB";
    ASSERT_TRUE(Save(*take, table));
    // Only the video stays behind: the take's own two files have changed to the new name, and Save
    // reports success.
    EXPECT_EQ(Names(), (std::set<std::string>{"5_TakeA.mov", "5_TakeB.meta", "5_TakeB.mov", "5_TakeB.rec"}));
    EXPECT_EQ(Get("5_TakeA.mov"), "video");
    EXPECT_EQ(Get("5_TakeB.mov"), "another video");
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Could not give the video " + (Recordings() / "5_TakeA.mov").string() +
                                         " of recording 5 the take's new name; it keeps its old one.",
                                     Level::Warning));
}

TEST_F(TakeFilesTest, FailedWriteRemovesNothing)
{
    RecordingTable& table = Stores.Project.Recordings();
    auto take = TessalyTest::RecordedTake(5, 3, 3, "TakeA");
    ASSERT_TRUE(Save(*take, table));
    // Taken before the rename, so it matches what the first save wrote.
    const std::string image = take->Save();
    take->Settings.RecordingName = "TakeB";
    // A folder where the new file should go: the write cannot replace it.
    fs::create_directory(Recordings() / "5_TakeB_v1.rec");
    // Includes the folder just made, which has to be there afterwards too.
    const std::set<std::string> before = Names();
    EXPECT_FALSE(Save(*take, table));
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(Get("5_TakeA_v1.rec"), image);
}

TEST_F(TakeFilesTest, RenameOntoARefusedFileLeavesBothAsTheyAre)
{
    // Both take files start with 5_, but only this one holds a take that loads; the load lists the
    // other in FailedRecordingFiles.
    Put("5_TakeA_v1.rec", TessalyTest::RecordedTake(5, 3, 3, "TakeA")->Save());
    Put("5_TakeB_v1.rec", "REK_damaged");
    Put("5_TakeB_v1.meta", "{\"Weather\": \"kept\"}");
    RecordingTable& table = Stores.Project.Recordings();
    Files.LoadAll(table, Stores.Global);
    ASSERT_EQ(table.FailedRecordingFiles.size(), 1u);
    Recording& take = *table.GetRecording(5);
    const std::string image = Get("5_TakeA_v1.rec");
    take.Settings.RecordingName = "TakeB";
    TessalyTest::DrainLog();
    EXPECT_FALSE(Save(take, table));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Could not rename recording 5 to " + (Recordings() / "5_TakeB_v1.rec").string() +
                                         ": another file has that name; it stays as it is and the take is not saved.",
                                     Level::Error));
    EXPECT_EQ(Get("5_TakeB_v1.rec"), "REK_damaged");
    // The metadata beside the refused file belongs to it and is not overwritten either.
    EXPECT_EQ(Get("5_TakeB_v1.meta"), "{\"Weather\": \"kept\"}");
    EXPECT_EQ(Get("5_TakeA_v1.rec"), image);
    EXPECT_EQ(Names(), (std::set<std::string>{"5_TakeA_v1.rec", "5_TakeB_v1.meta", "5_TakeB_v1.rec"}));
}

TEST_F(TakeFilesTest, RefusedFilesStayAndIdsGoAboveEveryFileName)
{
    RecordingTable& table = Stores.Project.Recordings();
    const std::string first = TessalyTest::RecordedTake(4, 2, 2)->Save();
    // A damaged file under the take's id.
    const std::string damaged = "REK_damaged";
    Put("4_Take_v1.rec", first);
    Put("4_zDamaged.rec", damaged);
    Put("4_zDamaged.meta", "{}");
    Put("90_Broken.rec", "REK_nonsense");
    Put("notes.txt", "not a take");
    TessalyTest::DrainLog();
    Files.LoadAll(table, Stores.Global);
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Unable to load recording [" + (Recordings() / "4_zDamaged.rec").string() + "]",
                                     Level::Error));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Tried to load a recording with a bad magic header.", Level::Error));
    ASSERT_EQ(table.GetNumRecordings(), 1u);
    // These are 4_zDamaged.rec and 90_Broken.rec; notes.txt is passed over without a failure.
    EXPECT_EQ(table.FailedRecordingFiles.size(), 2u);
    // The number at the front of a take file's name counts even when the file was refused:
    // 90_Broken.rec did not load, yet the next id is 91, so a new take cannot share its number.
    EXPECT_EQ(table.GetNextRecordingId(), 91u);
    EXPECT_TRUE(table.GetChangedRecordingIds().empty());

    // Saving and deleting the take that owns the id leave the refused copy alone.
    Recording& take = *table.GetRecording(4);
    // The rename makes the save remove the take's old files, which is where another file starting
    // with 4_ could be caught.
    take.Settings.RecordingName = "Renamed";
    ASSERT_TRUE(Save(take, table));
    EXPECT_EQ(Get("4_zDamaged.rec"), damaged);
    EXPECT_FALSE(fs::exists(Recordings() / "4_Take_v1.rec"));
    Files.Delete(4, table);
    EXPECT_EQ(Get("4_zDamaged.rec"), damaged);
    EXPECT_EQ(Get("4_zDamaged.meta"), "{}");
    EXPECT_EQ(Get("90_Broken.rec"), "REK_nonsense");
    EXPECT_FALSE(fs::exists(Recordings() / "4_Renamed_v1.rec"));
    EXPECT_FALSE(fs::exists(Recordings() / "4_Renamed_v1.meta"));
}

TEST_F(TakeFilesTest, OfTwoTakeFilesOfOneIdTheNewerLoadsAndDeleteRemovesEveryFile)
{
    // A rename an older version cut short; which name sorts first does not decide.
    const struct
    {
        const char* Older;
        const char* Newer;
    } cases[] = {{"1_K46_v1", "1_Ren28_v1"}, {"1_Ren28_v1", "1_K46_v1"}};
    // K sorts before R, so the newer file comes last in the first case and first in the second.
    for (const auto& c : cases)
    {
        fs::remove_all(Recordings());
        fs::create_directories(Recordings());
        const std::string older = TessalyTest::RecordedTake(1, 2, 2, "Older")->Save();
        const std::string newer = TessalyTest::RecordedTake(1, 4, 4, "Newer")->Save();
        Put(std::string(c.Older) + ".rec", older);
        Put(std::string(c.Older) + ".meta", "{\"Weather\": \"old\"}");
        Put(std::string(c.Newer) + ".rec", newer);
        Put(std::string(c.Newer) + ".meta", "{\"Weather\": \"new\"}");
        // The times are set by hand, an hour apart, because two writes in a row could get the same
        // stamp. Only the .rec files get one; the metadata follows its take file.
        const auto now = fs::file_time_type::clock::now();
        fs::last_write_time(Recordings() / (std::string(c.Older) + ".rec"), now - std::chrono::hours(1));
        fs::last_write_time(Recordings() / (std::string(c.Newer) + ".rec"), now);

        TessalyTest::TakeStores started;
        RecordingTable& table = started.Project.Recordings();
        TessalyTest::DrainLog();
        Files.LoadAll(table, started.Global);
        const auto lines = TessalyTest::DrainLog();
        const std::string olderPath = (Recordings() / c.Older).string();
        EXPECT_TRUE(TessalyTest::HasLine(lines,
                                         "Two take files hold the same take: kept the newer " +
                                             (Recordings() / c.Newer).string() + ".rec and moved the older " +
                                             olderPath + ".rec and its metadata file aside as " + olderPath +
                                             ".rec.duplicate.",
                                         Level::Warning))
            << c.Older;
        // One line in all: moving a file aside is not also reported as a failed load.
        EXPECT_EQ(lines.size(), 1u) << c.Older;
        ASSERT_EQ(table.GetNumRecordings(), 1u) << c.Older;
        EXPECT_EQ(table.GetRecording(1)->Save(), newer) << c.Older;
        EXPECT_TRUE(table.FailedRecordingFiles.empty()) << c.Older;
        EXPECT_EQ(Names(), (std::set<std::string>{std::string(c.Newer) + ".rec", std::string(c.Newer) + ".meta",
                                                  std::string(c.Older) + ".rec.duplicate",
                                                  std::string(c.Older) + ".meta.duplicate"}))
            << c.Older;
        EXPECT_EQ(Get(std::string(c.Older) + ".rec.duplicate"), older) << c.Older;

        // The take does not come back at the next start.
        table.DeleteRecording(1);
        // Removes the two .duplicate files along with the take's own, though they no longer end in
        // .rec or .meta.
        Files.Delete(1, table);
        EXPECT_TRUE(Names().empty()) << c.Older;
        TessalyTest::TakeStores restarted;
        Files.LoadAll(restarted.Project.Recordings(), restarted.Global);
        EXPECT_EQ(restarted.Project.Recordings().GetNumRecordings(), 0u) << c.Older;
    }
}

TEST_F(TakeFilesTest, MetadataEntriesSurviveALoadAndSave)
{
    RecordingTable& table = Stores.Project.Recordings();
    auto take = TessalyTest::RecordedTake(6, 2, 2);
    take->AddCustomMetadata({"Weather", "rain"});
    ASSERT_TRUE(Save(*take, table));
    std::string meta = Get("6_Take_v1.meta");
    // Puts the entry right after the opening brace. Its trailing comma is valid only because the
    // saved object already has an entry, such as Weather. The value is a number, to show that
    // entries other than text survive as well.
    meta.insert(meta.find('{') + 1, "\"Score\": 9, ");
    Put("6_Take_v1.meta", meta);

    TessalyTest::TakeStores restarted;
    // New TakeFiles objects and new stores, so what survives has to have come through the files.
    TakeFiles(Folders).LoadAll(restarted.Project.Recordings(), restarted.Global);
    Recording& loaded = *restarted.Project.Recordings().GetRecording(6);
    ASSERT_TRUE(TakeFiles(Folders).Save(loaded, WriteRecordingMeta(loaded, restarted.Global, restarted.Project),
                                        restarted.Project.Recordings()));
    // The name is the key to look for; the value is filled in by the lookup.
    CustomMetadata weather{"Weather", ""};
    EXPECT_TRUE(Files.GetCustomMetadata(loaded, weather));
    EXPECT_EQ(std::string(weather.Value.c_str()), "rain");
    EXPECT_NE(Get("6_Take_v1.meta").find("\"Score\": 9"), std::string::npos);

    // With the file gone the lookup fails although the take is still loaded, so it goes to the
    // file rather than to memory.
    fs::remove(Recordings() / "6_Take_v1.meta");
    TessalyTest::DrainLog();
    EXPECT_FALSE(Files.GetCustomMetadata(loaded, weather));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Could not read metadata for recording: 6", Level::Warning));
}

TEST_F(TakeFilesTest, UnreadableMetadataIsKeptAsideAndTheTakeLoads)
{
    // Three ways to be unreadable: nesting beyond 64 levels, text that ends inside a string, and
    // valid JSON whose top level is an array.
    const struct
    {
        const char* What;
        std::string Text;
    } cases[] = {
        {"nested far too deep", TessalyTest::DeepDocument({"Scene"}, TessalyTest::FarTooDeep)},
        {"cut short", "{\"Weather\": \"ra"},
        {"no object", "[\"rain\"]"},
    };
    for (const auto& c : cases)
    {
        fs::remove_all(Recordings());
        fs::create_directories(Recordings());
        Put("6_Take_v1.rec", TessalyTest::RecordedTake(6, 2, 2)->Save());
        Put("6_Take_v1.meta", c.Text);
        TessalyTest::TakeStores restarted;
        RecordingTable& table = restarted.Project.Recordings();
        TessalyTest::DrainLog();
        Files.LoadAll(table, restarted.Global);
        const std::string meta = (Recordings() / "6_Take_v1.meta").string();
        const std::string line = "The metadata file " + meta +
                                 " holds no JSON object or nests more than 64 levels deep: kept it as " + meta +
                                 ".unreadable; the take loads without its entries.";
        const auto lines = TessalyTest::DrainLog();
        EXPECT_TRUE(TessalyTest::HasLine(lines, line, Level::Warning)) << c.What;
        // One warning and no failed file: bad metadata costs the take its entries, not its load.
        EXPECT_EQ(lines.size(), 1u) << c.What;
        Recording* take = table.GetRecording(6);
        ASSERT_NE(take, nullptr) << c.What;
        EXPECT_TRUE(table.FailedRecordingFiles.empty()) << c.What;
        EXPECT_EQ(Get("6_Take_v1.meta.unreadable"), c.Text) << c.What;

        // The next write replaces the file; the kept copy stays.
        ASSERT_TRUE(Files.Save(*take, WriteRecordingMeta(*take, restarted.Global, restarted.Project), table)) << c.What;
        EXPECT_NE(Get("6_Take_v1.meta"), c.Text) << c.What;
        EXPECT_EQ(Get("6_Take_v1.meta.unreadable"), c.Text) << c.What;
        CustomMetadata scene{"Scene", ""};
        // Looking up an entry straight in each of these texts gives false too.
        EXPECT_FALSE(FindCustomMetadata(c.Text, 6, scene)) << c.What;
    }
}

TEST_F(TakeFilesTest, ManyTakesSomeBadLoadAsOneByOneAndLogInTheListingsOrder)
{
    // One planted file with what its load should give. LoadedId 0 means that no take from this
    // file stays loaded, which works because a take with id 0 is itself refused.
    struct File
    {
        std::string Name;
        std::string Bytes;
        // The ends of the lines its load logs.
        std::vector<std::string> Lines;
        bool Refused = false;
        uint32_t LoadedId = 0;
    };
    std::vector<File> files;
    const auto path = [this](const std::string& name) { return (Recordings() / name).string(); };
    const auto refusal = [&](const std::string& name) { return "Unable to load recording [" + path(name) + "]"; };
    // Each remainder of n by 6 comes up ten times, giving 70 files: 20 takes that load, 40 refused
    // files and 10 older duplicates, with 70 log lines in all.
    for (uint32_t n = 1; n <= 60; ++n)
    {
        const std::string prefix = std::to_string(n) + "_";
        // Takes of different sizes, so the reads finish out of their order.
        const std::string good = TessalyTest::RecordedTake(n, 2 + (n % 7) * 300, 2 + (n % 5) * 150)->Save();
        switch (n % 6)
        {
        case 0:
            files.push_back({prefix + "Good.rec", good, {}, false, n});
            break;
        case 1:
            files.push_back({prefix + "Magic.rec", "REK_" + good.substr(4),
                             {"Tried to load a recording with a bad magic header.", refusal(prefix + "Magic.rec")},
                             true});
            break;
        case 2:
        {
            // The version is the four bytes after the magic: for n = 2 it reads 102, and the rest
            // is taken from the good image from byte 8 on.
            std::string unsupported = "REC_";
            AppendBytes(unsupported, 100 + n);
            files.push_back({prefix + "Version.rec", unsupported + good.substr(8),
                             {"Unsupported recording version [" + std::to_string(100 + n) + "]",
                              refusal(prefix + "Version.rec")},
                             true});
            break;
        }
        case 3:
            files.push_back({prefix + "Cut.rec", good.substr(0, good.size() / 2),
                             {refusal(prefix + "Cut.rec")}, true});
            break;
        case 4:
            // The number in the file name is an ordinary one; the id 0 inside the take is what
            // gets it refused.
            files.push_back({prefix + "Zero.rec", TessalyTest::RecordedTake(0, 2, 2)->Save(),
                             {refusal(prefix + "Zero.rec")}, true});
            break;
        case 5:
            // Two files of one id: the older, listed first, is moved aside when the second is read.
            files.push_back({prefix + "A.rec", TessalyTest::RecordedTake(n, 2, 2, "Older")->Save(), {}, false});
            files.push_back({prefix + "B.rec", good,
                             {"Two take files hold the same take: kept the newer " + path(prefix + "B.rec") +
                                 " and moved the older " + path(prefix + "A.rec") + " aside as " +
                                 path(prefix + "A.rec") + ".duplicate."},
                             false, n});
            break;
        }
    }
    // Sorted by bytes to give the expected log order, so 10_ comes before 1_, since the digit 0 is
    // below the underscore.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.Name < b.Name; });
    const auto now = fs::file_time_type::clock::now();
    std::vector<std::string> expectedLines;
    std::set<std::string> expectedRefused;
    std::set<std::string> expectedNames;
    for (const File& file : files)
    {
        Put(file.Name, file.Bytes);
        // Moving a file aside and back keeps its time, so the hour between the two files of a pair
        // holds for all five rounds.
        fs::last_write_time(Recordings() / file.Name, file.Name.ends_with("_A.rec") ? now - std::chrono::hours(1) : now);
        expectedLines.insert(expectedLines.end(), file.Lines.begin(), file.Lines.end());
        if (file.Refused)
            expectedRefused.insert(path(file.Name));
        expectedNames.insert(file.Name.ends_with("_A.rec") ? file.Name + ".duplicate" : file.Name);
    }

    for (int round = 0; round < 5; ++round)
    {
        // Every other round has one CPU to read on, so no reader beside the loader's own.
        std::optional<OnOneCpu> pinned;
        // pinned goes at the end of the round, which gives the thread its CPUs back before the
        // next one.
        if (round % 2 == 1)
            pinned.emplace();
        TessalyTest::TakeStores stores;
        RecordingTable& table = stores.Project.Recordings();
        TessalyTest::DrainLog();
        Files.LoadAll(table, stores.Global);
        const auto lines = TessalyTest::DrainLog();
        // Has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(lines.size(), expectedLines.size()) << round;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].Text.ends_with(expectedLines[i])) << round << ": " << lines[i].Text;
        EXPECT_EQ(table.FailedRecordingFiles, expectedRefused) << round;
        // The highest number in a file name is 60, so the next id is 61.
        EXPECT_EQ(table.GetNextRecordingId(), 61u) << round;
        EXPECT_EQ(Names(), expectedNames) << round;
        size_t loaded = 0;
        for (const File& file : files)
        {
            if (file.LoadedId == 0)
                continue;
            ++loaded;
            const Recording* take = table.GetRecording(file.LoadedId);
            ASSERT_NE(take, nullptr) << file.Name;
            EXPECT_EQ(take->Save(), file.Bytes) << file.Name;
            EXPECT_EQ(table.StoredFileStems.at(file.LoadedId), fs::path(file.Name).stem().string()) << file.Name;
        }
        EXPECT_EQ(table.GetNumRecordings(), loaded) << round;
        // The moved files come back for the next round.
        for (const File& file : files)
            if (file.Name.ends_with("_A.rec"))
                fs::rename(Recordings() / (file.Name + ".duplicate"), Recordings() / file.Name);
    }
}

// A take of hours is saved like any other and must load again; only a file of more than a
// gigabyte is refused, before a byte of it is read.
TEST_F(TakeFilesTest, ATakeFileOfHoursLoadsAndOnlyOneOverAGigabyteIsRefused)
{
    RecordingTable& table = Stores.Project.Recordings();
    const auto take = TessalyTest::RecordedTake(6, 1'450'000, 1'000);
    const std::string image = take->Save();
    // Keeps the test meaningful: the image has to exceed MaxReadBytes to show that take files are
    // read past it.
    ASSERT_GT(image.size(), FileSystem::MaxReadBytes);
    // Written in runs, as the core saves takes: one write of 70 MB takes a second on some kernels.
    ASSERT_TRUE(FileSystem::Write(Folders, Recordings() / "6_Take_v1.rec", image, FileSystem::Location::AsGiven));
    // resize_file needs a file that exists, so an empty one is made first; it then grows to one
    // byte over 1024 MiB.
    Put("7_Huge.rec", "");
    fs::resize_file(Recordings() / "7_Huge.rec", (uint64_t{1} << 30) + 1); // sparse: no disk space is used
    TessalyTest::DrainLog();
    Files.LoadAll(table, Stores.Global);
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(table.GetNumRecordings(), 1u);
    const Recording& loaded = *table.GetRecording(6);
    EXPECT_EQ(loaded.Raw()->TrackingTimes.size(), 1'450'000u);
    EXPECT_EQ(loaded.Save(), image);
    EXPECT_EQ(table.FailedRecordingFiles, std::set<std::string>{(Recordings() / "7_Huge.rec").string()});
    EXPECT_TRUE(TessalyTest::HasLine(
        lines, "Files larger than 1024 MiB are not read. Could not read from file: " + (Recordings() / "7_Huge.rec").string(),
        Level::Error));
}
