#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileImage.h"
#include "Tessaly/String.h"

namespace Tessaly
{

// Where one project's files live.
struct FolderSet
{
    std::filesystem::path ProjectFolder; // "ProjectSettings.cfg", "Snapshots", "Recordings"
    std::filesystem::path UserFolder;    // "GlobalSettings.cfg"
    String ProjectName;
};

// The core's only door to the disk. Stateless; failures return false, 0 or nothing and
// queue one log line, and no exception leaves these functions. Joining a base folder and
// a path follows std::filesystem: an absolute path replaces the base.
namespace FileSystem
{

// Where Read and Write place a relative path.
namespace Location
{
constexpr int32_t AsGiven = 0;
constexpr int32_t UserFolder = 1; // also every value other than 0 and 2
constexpr int32_t ProjectFolder = 2;
}

// <config>/Corvel/Vantor, <config> being $appdata, $APPDATA, $XDG_CONFIG_HOME or
// $HOME/.config, the first one set. Created with its parents every time.
std::filesystem::path GetAppDataFolder();

// The project folder is projectPath when that is absolute, else the per-user folder
// joined with projectName; it is not created here.
FolderSet MakeFolderPaths(const String& projectName, const String& projectPath);

// Absolute, with a file name that has an extension.
bool IsValidFilePath(const std::filesystem::path& path);

// Far beyond any settings or package file; a larger one is refused, not read into memory.
constexpr uint64_t MaxReadBytes = uint64_t{64} << 20;

// Replaces stream with the file's bytes; leaves it untouched when the file cannot be read.
// Only regular files of at most MaxReadBytes are read; a pipe or device is refused without waiting.
bool Read(const FolderSet& folders, const std::filesystem::path& path, std::string& stream, int32_t location);
// The same up to maxBytes, except that a file whose bytes do not begin with start is read only as
// far as its first bytes: stream then holds a part of the file that shows it.
bool ReadIfItStartsWith(const FolderSet& folders, const std::filesystem::path& path, std::string_view start,
                        std::string& stream, int32_t location, uint64_t maxBytes);

// Opens the file for reading front to back, refusing what Read refuses, and gives its size: the
// caller closes the descriptor. -1, with the line Read would log, when it is refused.
int OpenForReading(const FolderSet& folders, const std::filesystem::path& path, int32_t location, uint64_t maxBytes,
                   uint64_t& size);

// Replaces the file with stream's bytes, creating its folder when missing. The bytes go
// to a temporary file first, so the old file stays whole when anything fails; the stale
// temporary files of the same file are removed first.
bool Write(const FolderSet& folders, const std::filesystem::path& path, const std::string& stream, int32_t location);
// The same without looking for stale temporary files, for a folder of many files whose
// temporaries RemoveStaleTemporariesIn sweeps at start-up: a write then costs the same however
// many files lie beside.
bool WriteInSweptFolder(const FolderSet& folders, const std::filesystem::path& path, const std::string& stream,
                        int32_t location);
// The same for an image in runs, written as they lie.
bool WriteInSweptFolder(const FolderSet& folders, const std::filesystem::path& path, const FileImage& image,
                        int32_t location);

// Removes the temporary files that writes of this file left when their process died: those
// named "<file name>.tmp<process id>-<number>" beside it whose process no longer runs.
void RemoveStaleTemporaries(const FolderSet& folders, const std::filesystem::path& path, int32_t location);
// The same for every file of the folder base/relative.
void RemoveStaleTemporariesIn(const std::filesystem::path& base, const std::filesystem::path& relative);

// True when a file was removed; false without a line when there was none.
bool Delete(const std::filesystem::path& base, const std::filesystem::path& path);
// True when no file is left at base/path: removed, or none was there in a folder that is there;
// false, with a line, when it could not be removed or its folder cannot be reached.
bool DeleteIfPresent(const std::filesystem::path& base, const std::filesystem::path& path);

// Moves a file to a new name, replacing nothing: false with a line when the target exists or the
// move fails.
bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
// Moves a file to a new name in one step, replacing the file the name held: at any moment one of
// the two names holds it. False with a line when the move fails.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Creates base/name, one level only; true when it was created, false when it already existed.
bool EnsureDirectory(const std::filesystem::path& base, const std::filesystem::path& name);

// Full paths of the entries of base/relative in name order, not recursive.
std::vector<std::filesystem::path> ListDirectory(const std::filesystem::path& base, const std::filesystem::path& relative);

// What DeleteRecordingMedia did: Failed when a file could not be removed (with a line); the files
// after it are not tried.
enum class MediaDeletion
{
    Nothing,
    Removed,
    Failed,
};

// Removes the side files of a deleted take: the entries of base/relative whose name begins
// with prefix and whose extension is one of extensions (with the dot, case-sensitive).
// ".mp4" files are always kept, and so are entries whose stem is one of keptStems.
MediaDeletion DeleteRecordingMedia(const std::filesystem::path& base, const std::filesystem::path& relative,
                                   const std::string& prefix, const std::vector<std::string>& extensions,
                                   const std::vector<std::string>& keptStems = {});

// The decimal id a file name starts with, when it does: new ids go above those of files that
// hold no readable id, so that no save writes over them.
std::optional<uint32_t> IdInFileName(const std::filesystem::path& entry);

// For tests that stop a process between two changes on the disk: called just before each file is
// replaced, renamed or removed. Null for none.
void SetBeforeChangeHook(void (*hook)());

// A character that no file name the core writes may keep: control characters, and those some
// file system refuses or reads as a separator (\ / : * ? " < > |).
bool IsUnsafeInFileName(char c);

// Entries of the project folder's subFolder with exactly that extension (all when it is
// empty); 0 when the folder does not exist. Cheap and quiet enough to run every frame.
uint32_t CountProjectFiles(const FolderSet& folders, const std::filesystem::path& subFolder,
                           const std::string& extension);

// A folder's identity and the time its entries last changed. Two equal stamps of a folder, the
// first one settled, mean that no entry was added, removed or renamed between them.
struct FolderStamp
{
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t ModifiedNanoseconds = 0;
    // Modified longer ago than a step of its file system's clock, so that a later change cannot
    // show the same time.
    bool Settled = false;

    bool SameFolderState(const FolderStamp& other) const
    {
        return Device == other.Device && Inode == other.Inode && ModifiedNanoseconds == other.ModifiedNanoseconds;
    }
};

// The stamp of the project folder's subFolder, quietly nothing when it is not a folder that can be
// looked at. One call to the file system, however many entries it holds.
std::optional<FolderStamp> StampProjectFolder(const FolderSet& folders, const std::filesystem::path& subFolder);

}

}
