/*
 * Checks how files in a project's folders are read, written, listed, stamped and deleted, on a
 * real file system, and which log lines each outcome leaves. The fixture gives each test a
 * temporary project folder and user folder and an emptied log, so tests can count lines exactly.
 * Setup and checks mostly go through the standard library, so that a write is not judged by the
 * matching read alone. Draining the log empties it, so a test that looks at several lines keeps
 * the drained list.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/FileSystem.h"
#include "support/LogCapture.h"
#include "support/PipeUnblocker.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
namespace FileSystem = Tessaly::FileSystem;
using Tessaly::Level::Error;
using Tessaly::Level::Warning;

namespace
{

// Missing parent folders are made first. Tests also use this to put a folder where a file is
// expected, by naming a file inside it. The stream is a temporary, so the bytes are flushed and
// the file is closed before the function returns.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Binary mode keeps each byte as stored. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no set order, so the names are sorted to compare with
    // a fixed list. Folders are listed by name too, but not entered.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the test from inside a folder, for paths taken relative to the working folder.
class ScopedWorkingFolder
{
public:
    // The old folder is remembered before the change, since members are initialised before the
    // constructor's body runs. The working folder belongs to the whole process, so other threads
    // see the change as well.
    explicit ScopedWorkingFolder(const fs::path& folder) : previous(fs::current_path()) { fs::current_path(folder); }
    ~ScopedWorkingFolder() { fs::current_path(previous); }
    // A copy would set the working folder back a second time, perhaps after someone else had
    // changed it.
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    fs::path previous;
};

class ProjectFixture : public testing::Test
{
protected:
    // The two folders are siblings, so a file that lands under the wrong base is missed where the
    // test looks for it. "Recordings" exists from the start; tests that need it missing remove it.
    ProjectFixture()
    {
        folders.ProjectFolder = temp / "Project";
        folders.UserFolder = temp / "User";
        folders.ProjectName = "Project";
        fs::create_directories(folders.ProjectFolder / "Recordings");
        fs::create_directories(folders.UserFolder);
        // Lines left by earlier tests in the same process would upset the exact line counts.
        TessalyTest::DrainLog();
    }

    TessalyTest::TempFolder temp;
    Tessaly::FolderSet folders;
};

// A process id that no process can have: ids stay below the system's limit.
std::string DeadProcessId()
{
    std::ifstream limit("/proc/sys/kernel/pid_max");
    // Stays 0 when the limit cannot be read, and the fallback below is used. The limit itself is
    // never given out as an id: with a limit of 32768 the highest id is 32767.
    uint64_t maximum = 0;
    limit >> maximum;
    return std::to_string(maximum > 0 ? maximum : 4194304);
}

// This class and the next two add nothing to the fixture. TEST_F names the suite after the class,
// so they only sort the tests into three groups.
class FileSystemReadWrite : public ProjectFixture
{
};
class FileSystemDelete : public ProjectFixture
{
};
class FileSystemDirectories : public ProjectFixture
{
};

}

TEST_F(FileSystemReadWrite, ReadOfMissingFileFailsWithOneLineAndKeepsStream)
{
    std::string stream = "previous content";
    EXPECT_FALSE(FileSystem::Read(folders, "GlobalSettings.cfg", stream, FileSystem::Location::UserFolder));
    // A failed read must not clear the caller's string, so a caller can go on with what it had.
    EXPECT_EQ(stream, "previous content");
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Could not read from file: " + (folders.UserFolder / "GlobalSettings.cfg").string(), Error));
}

TEST_F(FileSystemReadWrite, ReadOfFolderFails)
{
    // On Linux a folder can be opened for reading and only the read itself fails, so a successful
    // open does not prove that there is a file.
    std::string stream = "previous content";
    EXPECT_FALSE(FileSystem::Read(folders, "Recordings", stream, FileSystem::Location::ProjectFolder));
    EXPECT_EQ(stream, "previous content");
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Could not read from file: " + (folders.ProjectFolder / "Recordings").string(), Error));
}

TEST_F(FileSystemReadWrite, LocationPicksBaseFolder)
{
    const fs::path elsewhere = temp / "Export" / "Take.rec";
    // The last case uses 7, which ends up in the user folder just like UserFolder itself.
    const std::pair<int32_t, fs::path> cases[] = {
        {FileSystem::Location::AsGiven, elsewhere},
        {FileSystem::Location::UserFolder, folders.UserFolder / "Take.rec"},
        {FileSystem::Location::ProjectFolder, folders.ProjectFolder / "Take.rec"},
        {7, folders.UserFolder / "Take.rec"},
    };
    for (const auto& [location, expected] : cases)
    {
        const fs::path given = location == FileSystem::Location::AsGiven ? elsewhere : fs::path("Take.rec");
        // Two of the cases write to the same path in the user folder. The location number in the
        // content shows that the later write really took place.
        const std::string content = "location " + std::to_string(location);
        ASSERT_TRUE(FileSystem::Write(folders, given, content, location)) << location;
        EXPECT_EQ(ReadBytes(expected), content);
        std::string stream;
        EXPECT_TRUE(FileSystem::Read(folders, given, stream, location));
        EXPECT_EQ(stream, content);
    }
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(FileSystemReadWrite, RelativePathIsReportedButStillUsed)
{
    // A relative path given as it is resolves against the working folder, so the test moves into
    // its temporary one. The guard is a local and goes before the fixture, so the process has left
    // the folder by the time the fixture is destroyed.
    ScopedWorkingFolder inside(temp.Path());
    EXPECT_TRUE(FileSystem::Write(folders, "notes", "kept", FileSystem::Location::AsGiven));
    EXPECT_EQ(ReadBytes(temp / "notes"), "kept");
    std::string stream;
    EXPECT_TRUE(FileSystem::Read(folders, "notes", stream, FileSystem::Location::AsGiven));
    EXPECT_EQ(stream, "kept");
    const auto lines = TessalyTest::DrainLog();
    // One line from the write and one from the read: each call reports the path, and then uses it
    // anyway.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Invalid Filepath provided: notes", Error));
}

TEST_F(FileSystemReadWrite, WriteRecreatesDeletedFolder)
{
    // Both the project folder and the "Snapshots" level below it have to be made again, whereas
    // EnsureDirectory makes just one level.
    fs::remove_all(folders.ProjectFolder);
    EXPECT_TRUE(FileSystem::Write(folders, "Snapshots/1_Shot.snap", "shot", FileSystem::Location::ProjectFolder));
    EXPECT_EQ(ReadBytes(folders.ProjectFolder / "Snapshots" / "1_Shot.snap"), "shot");
}

TEST_F(FileSystemReadWrite, BinaryContentRoundTripsByteExact)
{
    // Longer than one read chunk, so the pieces must join without loss.
    std::string bytes;
    // Six bytes repeated 50000 times make 300000. The length is given because a plain C string
    // would end at the zero byte, and the carriage return and line feed would reveal any text-mode
    // conversion.
    for (int i = 0; i < 50000; ++i)
        bytes += std::string("a\0b\r\n\xff", 6);
    const fs::path original = folders.ProjectFolder / "Recordings" / "1_Take.rec";
    WriteBytes(original, bytes);

    // The read must replace the string, not append to it.
    std::string stream = "stale content that must not survive";
    ASSERT_TRUE(FileSystem::Read(folders, original, stream, FileSystem::Location::AsGiven));
    EXPECT_EQ(stream, bytes);
    ASSERT_TRUE(FileSystem::Write(folders, "Copy.rec", stream, FileSystem::Location::ProjectFolder));
    EXPECT_EQ(ReadBytes(folders.ProjectFolder / "Copy.rec"), bytes);
}

// Files are written in runs: every size around a run's end, and one of many runs, reads back
// byte for byte.
TEST_F(FileSystemReadWrite, WrittenFilesOfEverySizeAroundAWriteRunReadBackTheSame)
{
    // 65536 bytes; the sizes below end just before, on and just after a multiple of it.
    constexpr size_t Run = size_t{64} << 10;
    for (const size_t size : {size_t{0}, size_t{1}, Run - 1, Run, Run + 1, 2 * Run + 7, 40 * Run + 3})
    {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + i / Run) & 0xff);
        ASSERT_TRUE(FileSystem::Write(folders, "Runs.rec", bytes, FileSystem::Location::ProjectFolder)) << size;
        EXPECT_EQ(ReadBytes(folders.ProjectFolder / "Runs.rec"), bytes) << size;
    }
}

// An image of held and pointed-at runs, some empty and some across a write run's end, is
// written as the bytes of its runs in order.
TEST_F(FileSystemReadWrite, AnImageInRunsIsWrittenAsItsJoinedBytes)
{
    constexpr size_t Run = size_t{64} << 10;
    std::string large(3 * Run + 5, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>((i * 37) & 0xff);
    const std::string small(Run - 1, 'y');
    FileImage image;
    image.Append("REC_");
    image.AppendValue(uint64_t{7});
    // Refer only points at the bytes. The two large strings are declared before the image and stay
    // unchanged, so they are still there when it is written.
    image.Refer(large);
    image.Refer({});
    image.Append("");
    image.Refer(small);
    // This string is a temporary that ends with the statement, so the image has to hold it itself.
    image.Hold(std::string("{\"document\":1}"));
    image.Append("\n");
    const std::string joined = image.Join();
    // The number 7 appears as its eight raw bytes, lowest first, and not as text.
    EXPECT_EQ(joined, "REC_" + std::string("\x07\0\0\0\0\0\0\0", 8) + large + small + "{\"document\":1}\n");
    EXPECT_EQ(image.Size(), joined.size());
    ASSERT_TRUE(FileSystem::WriteInSweptFolder(folders, "Runs.rec", image, FileSystem::Location::ProjectFolder));
    EXPECT_EQ(ReadBytes(folders.ProjectFolder / "Runs.rec"), joined);
    ASSERT_TRUE(FileSystem::WriteInSweptFolder(folders, "Runs.rec", FileImage(), FileSystem::Location::ProjectFolder));
    EXPECT_EQ(ReadBytes(folders.ProjectFolder / "Runs.rec"), "");
}

// A file that begins as asked is read whole, however long; one that does not, or is shorter
// than the start, only as far as shows it, and without a log line.
TEST_F(FileSystemReadWrite, ReadIfItStartsWithReadsOnlyTheHeadOfAFileThatBeginsOtherwise)
{
    std::string tail;
    for (int i = 0; i < 300000; ++i)
        tail += static_cast<char>('a' + i % 26);
    // "REK_" differs from "REC_" only in its third byte. "RE" and "X" are shorter than the start
    // asked for, so reading enough to show that already reads the whole file.
    const struct
    {
        std::string Bytes;
        bool Whole;
    } cases[] = {{"REC_" + tail, true}, {"REK_" + tail, false}, {"RE", true}, {"", true}, {"X", true}};
    for (const auto& each : cases)
    {
        const fs::path file = folders.ProjectFolder / "Recordings" / "1_Take.rec";
        WriteBytes(file, each.Bytes);
        std::string stream = "stale";
        // The result is true even when the start does not match, so a caller has to look at the
        // bytes it got to know which case it has.
        ASSERT_TRUE(FileSystem::ReadIfItStartsWith(folders, file, "REC_", stream, FileSystem::Location::AsGiven, FileSystem::MaxReadBytes));
        if (each.Whole)
            EXPECT_EQ(stream, each.Bytes);
        else
            EXPECT_TRUE(stream.size() >= 4 && stream.size() < each.Bytes.size() && each.Bytes.starts_with(stream)) << stream.size();
        EXPECT_TRUE(TessalyTest::DrainLog().empty());
    }
}

TEST_F(FileSystemReadWrite, WriteReplacesWholeFileAndLeavesNoTemporary)
{
    WriteBytes(folders.UserFolder / "GlobalSettings.cfg", "a much longer old content");
    // The new text is shorter than the old, so writing over it in place without truncating would
    // leave a tail.
    EXPECT_TRUE(FileSystem::Write(folders, "GlobalSettings.cfg", "new", FileSystem::Location::UserFolder));
    EXPECT_EQ(ReadBytes(folders.UserFolder / "GlobalSettings.cfg"), "new");
    EXPECT_TRUE(FileSystem::Write(folders, "GlobalSettings.cfg", "", FileSystem::Location::UserFolder));
    EXPECT_EQ(ReadBytes(folders.UserFolder / "GlobalSettings.cfg"), "");
    // Only the target may remain; a leftover temporary would appear as a second name.
    EXPECT_EQ(NamesIn(folders.UserFolder), std::vector<std::string>{"GlobalSettings.cfg"});
}

TEST_F(FileSystemReadWrite, FailedWriteKeepsOldContentAndLeavesNoTemporary)
{
    // A folder stands where the file should go: the write must fail without touching it.
    const fs::path target = folders.ProjectFolder / "ProjectSettings.cfg";
    // Naming a file inside the target turns the target into a folder that is not empty, and a file
    // cannot be renamed over that.
    WriteBytes(target / "inside.txt", "old");
    EXPECT_FALSE(FileSystem::Write(folders, "ProjectSettings.cfg", "new", FileSystem::Location::ProjectFolder));
    EXPECT_EQ(ReadBytes(target / "inside.txt"), "old");
    EXPECT_EQ(NamesIn(folders.ProjectFolder), (std::vector<std::string>{"ProjectSettings.cfg", "Recordings"}));
    const auto lines = TessalyTest::DrainLog();
    // The log gets a single line, with the target's path and not that of a temporary.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Could not write to file: " + target.string(), Error));
}

TEST_F(FileSystemReadWrite, UncreatableFolderFailsWriteWithOneLine)
{
    // "Snapshots" is a regular file here, so no folder of that name can be made and the write has
    // nowhere to go.
    WriteBytes(folders.ProjectFolder / "Snapshots", "a file, not a folder");
    EXPECT_FALSE(FileSystem::Write(folders, "Snapshots/1_Shot.snap", "shot", FileSystem::Location::ProjectFolder));
    const auto lines = TessalyTest::DrainLog();
    // The folder's failure is the only line: the write does not add "Could not write to file" to
    // it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, Error);
    // Only the beginning of the message is fixed here, so it is searched for as part of the line.
    EXPECT_NE(lines[0].Text.find("Could not create folder: " + (folders.ProjectFolder / "Snapshots").string()),
              std::string::npos);
}

// The result tells whether something was removed. A missing file gives false without a log line,
// so false alone is no sign of an error.
TEST_F(FileSystemDelete, ReportsWhatItRemoved)
{
    const fs::path take = folders.ProjectFolder / "Recordings" / "3_Take.rec";
    WriteBytes(take, "take");
    EXPECT_FALSE(FileSystem::Delete(folders.ProjectFolder, "Recordings/missing.rec"));
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
    // An absolute path replaces the base.
    EXPECT_TRUE(FileSystem::Delete(temp / "unrelated", take));
    EXPECT_FALSE(fs::exists(take));
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(FileSystemDelete, PlatformErrorIsLogged)
{
    // A folder with something in it cannot be removed as a single entry, which forces a platform
    // error without depending on permissions.
    WriteBytes(folders.ProjectFolder / "Busy.rec" / "inside.txt", "keeps the folder non-empty");
    EXPECT_FALSE(FileSystem::Delete(folders.ProjectFolder, "Busy.rec"));
    EXPECT_TRUE(fs::exists(folders.ProjectFolder / "Busy.rec" / "inside.txt"));
    // The wording comes from the same system error, so the test does not depend on how the
    // platform phrases it.
    const std::string description = std::make_error_code(std::errc::directory_not_empty).message();
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Failed to delete file: " + description + " - The file may be read-only?", Error));
}

TEST_F(FileSystemDirectories, EnsureDirectoryCreatesOneLevelOnce)
{
    // True means that this call made the folder. The second call finds it there and returns false,
    // with its content untouched and nothing logged, so a caller must not take false as failure.
    EXPECT_TRUE(FileSystem::EnsureDirectory(folders.ProjectFolder, "Snapshots"));
    EXPECT_TRUE(fs::is_directory(folders.ProjectFolder / "Snapshots"));
    WriteBytes(folders.ProjectFolder / "Snapshots" / "1_Shot.snap", "shot");
    EXPECT_FALSE(FileSystem::EnsureDirectory(folders.ProjectFolder, "Snapshots"));
    EXPECT_EQ(ReadBytes(folders.ProjectFolder / "Snapshots" / "1_Shot.snap"), "shot");
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(FileSystemDirectories, EnsureDirectoryUnderMissingBaseFailsWithOneLine)
{
    const fs::path missing = temp / "Gone";
    // The missing base is not created along the way. The result is false, as for a folder that
    // exists, but here an error line tells the two apart.
    EXPECT_FALSE(FileSystem::EnsureDirectory(missing, "Snapshots"));
    EXPECT_FALSE(fs::exists(missing));
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, Error);
    EXPECT_NE(lines[0].Text.find("Could not create folder: " + (missing / "Snapshots").string()), std::string::npos);
}

TEST_F(FileSystemDirectories, ListDirectoryGivesFullPathsOfTopLevelInOrder)
{
    const fs::path recordings = folders.ProjectFolder / "Recordings";
    // The second take is written first, so the order in the result comes from sorting and not from
    // creation. "Nested" is listed as an entry, while the take inside it is not.
    WriteBytes(recordings / "2_Take.rec", "");
    WriteBytes(recordings / "1_Take.rec", "");
    WriteBytes(recordings / "Nested" / "3_Take.rec", "");
    const std::vector<fs::path> expected = {recordings / "1_Take.rec", recordings / "2_Take.rec", recordings / "Nested"};
    EXPECT_EQ(FileSystem::ListDirectory(folders.ProjectFolder, "Recordings"), expected);
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(FileSystemDirectories, ListDirectoryOfMissingFolderWarnsOnce)
{
    fs::remove_all(folders.ProjectFolder / "Recordings");
    // A missing folder gives an empty list and a warning. The next test gets the same empty list
    // for a path that is a file, but with an error.
    EXPECT_TRUE(FileSystem::ListDirectory(folders.ProjectFolder, "Recordings").empty());
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(
        lines, "Attempt to list invalid directory: " + (folders.ProjectFolder / "Recordings").string(), Warning));
}

TEST_F(FileSystemDirectories, ListDirectoryOfFileFailsWithOneLine)
{
    WriteBytes(folders.ProjectFolder / "Snapshots", "a file, not a folder");
    EXPECT_TRUE(FileSystem::ListDirectory(folders.ProjectFolder, "Snapshots").empty());
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, Error);
}

TEST_F(FileSystemDirectories, DeleteRecordingMediaRemovesOnlyTheTakesSideFiles)
{
    const fs::path recordings = folders.ProjectFolder / "Recordings";
    // "112_Take.meta" contains "12_" but does not begin with it, so it must stay. "12_Take.MOV"
    // stays because the extension is compared with its case, and "12_Take.rec" because ".rec" is
    // not asked for.
    for (const char* name : {"12_Take.meta", "12_Take.avi", "12_Take.mov", "12_Take.mp4", "112_Take.meta", "12_Take.rec",
                             "12_Take.MOV"})
        WriteBytes(recordings / name, name);
    EXPECT_EQ(FileSystem::DeleteRecordingMedia(folders.ProjectFolder, "Recordings", "12_",
                                               {".meta", ".mp4", ".avi", ".mov"}),
              FileSystem::MediaDeletion::Removed);
    EXPECT_EQ(NamesIn(recordings), (std::vector<std::string>{"112_Take.meta", "12_Take.MOV", "12_Take.mp4", "12_Take.rec"}));
    // The first call already took this take's ".meta", and the one of take 112 does not count, so
    // there is nothing left to remove.
    EXPECT_EQ(FileSystem::DeleteRecordingMedia(folders.ProjectFolder, "Recordings", "12_", {".meta"}),
              FileSystem::MediaDeletion::Nothing);
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(FileSystemDirectories, CountProjectFilesCountsExtensionQuietly)
{
    // "Snapshots" does not exist yet. Counting takes that as 0 and logs nothing, where
    // ListDirectory would warn.
    EXPECT_EQ(FileSystem::CountProjectFiles(folders, "Snapshots", ".snap"), 0u);
    const fs::path recordings = folders.ProjectFolder / "Recordings";
    for (const char* name : {"1_Take.rec", "2_Take.rec", "1_Take.meta"})
        WriteBytes(recordings / name, "");
    EXPECT_EQ(FileSystem::CountProjectFiles(folders, "Recordings", ".rec"), 2u);
    // The case of the extension matters: ".REC" matches none of the ".rec" files.
    EXPECT_EQ(FileSystem::CountProjectFiles(folders, "Recordings", ".REC"), 0u);
    EXPECT_EQ(FileSystem::CountProjectFiles(folders, "Recordings", ""), 3u);
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

// A stamp tells whether a folder has changed since it was last looked at. If the folder changed
// only just now, another change could get the same time, so such a stamp is not settled and equal
// times prove nothing yet.
TEST_F(FileSystemDirectories, AFolderStampSettlesOnceItsFileSystemsClockHasSteppedPast)
{
    EXPECT_FALSE(FileSystem::StampProjectFolder(folders, "Missing"));
    WriteBytes(folders.ProjectFolder / "Recordings" / "1_Take.rec", "");
    WriteBytes(folders.ProjectFolder / "Recordings.rec", "");
    // A regular file gets no stamp, just as a missing folder gets none.
    EXPECT_FALSE(FileSystem::StampProjectFolder(folders, "Recordings.rec"));
    const fs::path folder = folders.ProjectFolder / "Recordings";
    const fs::file_time_type now = fs::file_time_type::clock::now();
    const std::chrono::milliseconds fraction(123);
    struct Case
    {
        fs::file_time_type Modified;
        bool Settled;
    };
    // A time without a fraction of a second may come from a file system of whole seconds.
    for (const auto& [modified, settled] : {Case{now, false}, Case{now - std::chrono::seconds(1) - fraction, true},
                                            Case{std::chrono::floor<std::chrono::seconds>(now) - std::chrono::seconds(1), false},
                                            Case{std::chrono::floor<std::chrono::seconds>(now) - std::chrono::seconds(3), true}})
    {
        // Setting the time by hand replaces waiting for the clock.
        fs::last_write_time(folder, modified);
        const std::optional<FileSystem::FolderStamp> stamp = FileSystem::StampProjectFolder(folders, "Recordings");
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->Settled, settled) << (now - modified).count();
    }
    const std::optional<FileSystem::FolderStamp> before = FileSystem::StampProjectFolder(folders, "Recordings");
    // The last case left the folder's time at least three seconds back, so a new entry is sure to
    // move it.
    WriteBytes(folder / "2_Take.rec", "");
    EXPECT_FALSE(before->SameFolderState(*FileSystem::StampProjectFolder(folders, "Recordings")));
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

// Opening a pipe for reading normally waits until someone opens it for writing, and "/dev/zero"
// never comes to an end. Both have to be refused by their kind, before a read that would not
// return.
TEST_F(FileSystemReadWrite, ReadRefusesWhatIsNoRegularFileWithoutWaiting)
{
    const fs::path pipe = folders.UserFolder / "GlobalSettings.cfg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    TessalyTest::PipeUnblocker unblocker(pipe);
    // All three paths are absolute and replace the user folder as base, so the messages name them
    // as given.
    for (const fs::path& path : {pipe, fs::path("/dev/zero"), fs::path("/dev/null")})
    {
        std::string stream = "previous content";
        EXPECT_FALSE(FileSystem::Read(folders, path, stream, FileSystem::Location::UserFolder)) << path;
        EXPECT_EQ(stream, "previous content") << path;
        // A device path has no extension, which costs a line of its own.
        const auto lines = TessalyTest::DrainLog();
        ASSERT_FALSE(lines.empty()) << path;
        // The refusal is the last line; for the two devices, the line about the extension comes
        // before it.
        EXPECT_TRUE(TessalyTest::HasLine({lines.back()},
                                         "Only regular files are read, not folders, pipes or devices. "
                                         "Could not read from file: " + path.string(),
                                         Error))
            << lines.back().Text;
        EXPECT_EQ(lines.size(), path.has_extension() ? 1u : 2u) << path;
    }
}

TEST_F(FileSystemReadWrite, ReadRefusesFileLargerThan64MiB)
{
    // 67108864 bytes. The limit itself is still allowed: a file of exactly this size is read, and
    // one byte more is refused.
    constexpr uintmax_t limit = uintmax_t{64} << 20;
    const fs::path file = folders.ProjectFolder / "Recordings" / "1_Take.rec";
    WriteBytes(file, "");
    fs::resize_file(file, limit); // sparse: no disk space is used
    std::string stream;
    ASSERT_TRUE(FileSystem::Read(folders, file, stream, FileSystem::Location::AsGiven));
    EXPECT_EQ(stream.size(), limit);
    EXPECT_TRUE(TessalyTest::DrainLog().empty());

    fs::resize_file(file, limit + 1);
    // The first read filled the string, so it is set again to show that the refused read leaves it
    // alone.
    stream = "previous content";
    EXPECT_FALSE(FileSystem::Read(folders, file, stream, FileSystem::Location::AsGiven));
    EXPECT_EQ(stream, "previous content");
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Files larger than 64 MiB are not read. Could not read from file: " + file.string(),
                                     Error))
        << lines[0].Text;
}

// A temporary is named after its target, then ".tmp", a process id, a dash and a number. A write
// sweeps away those of its own target whose process no longer exists, since nobody will finish
// them.
TEST_F(FileSystemReadWrite, WriteRemovesTheStaleTemporariesOfItsTargetOnly)
{
    const std::string dead = DeadProcessId();
    const std::string own = std::to_string(::getpid());
    // The same dead process with two different numbers: the whole set goes, not only the first one
    // found.
    const std::vector<std::string> stale = {"GlobalSettings.cfg.tmp" + dead + "-1", "GlobalSettings.cfg.tmp" + dead + "-27"};
    // The names without a remark of their own are near misses: a different target that contains or
    // extends this one's name, or a part after ".tmp" that is incomplete, has something added or
    // has no process id in its place. Loose matching would delete files that are not temporaries
    // of this target.
    const std::vector<std::string> kept = {
        "GlobalSettings.cfg.tmp1-3",               // a running process may still be writing it
        "GlobalSettings.cfg.tmp" + own + "-99",    // so may another thread of this one
        "ProjectSettings.cfg.tmp" + dead + "-1",   // another target's
        "GlobalSettings.cfg.unreadable.tmp" + dead + "-1",
        "OldGlobalSettings.cfg.tmp" + dead + "-1",
        "GlobalSettings.cfg.tmp" + dead,
        "GlobalSettings.cfg.tmp" + dead + "-",
        "GlobalSettings.cfg.tmp" + dead + "-1.bak",
        "GlobalSettings.cfg.tmp-" + dead + "-1",
        "GlobalSettings.cfg.tmpx-1",
    };
    for (const std::vector<std::string>* names : {&stale, &kept})
        for (const std::string& name : *names)
            WriteBytes(folders.UserFolder / name, "half-written");

    ASSERT_TRUE(FileSystem::Write(folders, "GlobalSettings.cfg", "new", FileSystem::Location::UserFolder));
    std::vector<std::string> expected = kept;
    expected.push_back("GlobalSettings.cfg");
    // NamesIn returns sorted names, so the list with the target added has to be sorted too.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folders.UserFolder), expected);
    EXPECT_EQ(ReadBytes(folders.UserFolder / "GlobalSettings.cfg"), "new");
    const auto lines = TessalyTest::DrainLog();
    // One info line for each file removed, and none for those left alone or for the write itself.
    ASSERT_EQ(lines.size(), stale.size());
    for (const std::string& name : stale)
        EXPECT_TRUE(TessalyTest::HasLine(lines,
                                         "Removed the temporary file of an interrupted write: " +
                                             (folders.UserFolder / name).string(),
                                         Tessaly::Level::Info))
            << name;
}
