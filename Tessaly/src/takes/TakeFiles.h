#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "Tessaly/TakeRecords.h"
#include "core/FileSystem.h"

namespace Tessaly
{

class GlobalSettings;
class Recording;
class RecordingTable;

// The files of a project's takes in its "Recordings" folder: "<id>_<take name>.rec" with its
// ".meta" beside it and the take's video. Which file belongs to which take is decided by the id
// stored inside the take file, never by its name alone.
class TakeFiles
{
public:
    static constexpr const char* Folder = "Recordings";

    explicit TakeFiles(const FolderSet& folders) : Folders(folders) {}

    // "<id>_<take name>", the name with separators, control characters, the characters no file
    // name may hold and every ".." replaced by "_": the take's real name stays in its file.
    static std::string FileStem(const Recording& take);

    // Every ".rec" file into the table. Files that cannot be read, or whose take is refused, are
    // listed as refused and left on disk; new ids go above every id a file name starts with.
    void LoadAll(RecordingTable& table, const GlobalSettings& global) const;
    // Writes the take file and its metadata file, each whole before it replaces anything; only
    // then removes the take's files under older names and gives its video the current name.
    // False, and nothing removed, when a write failed.
    bool Save(const Recording& take, const std::string& meta, const RecordingTable& table,
              const GlobalSettings& global) const;
    // The files of a deleted take: its take files (refused ones kept) and its side files.
    void Delete(uint32_t id, const RecordingTable& table, const GlobalSettings& global) const;

    bool ReadMeta(const Recording& take, std::string& text) const;
    // The entry named by entry.Name in the take's metadata file.
    bool GetCustomMetadata(const Recording& take, CustomMetadata& entry) const;
    bool GetCustomMetadata(const Recording& take, VectorCustomMetadata& entry) const;

private:
    std::filesystem::path FolderPath() const { return Folders.ProjectFolder / Folder; }
    // Visits each take file of the folder but skipped that was not refused and whose stored id is id.
    template <typename Visit>
    void ForEachFileOf(uint32_t id, const std::filesystem::path& skipped, const RecordingTable& table,
                       const GlobalSettings& global, Visit visit) const;
    template <typename Entry>
    bool ReadMetadata(const Recording& take, Entry& entry) const;

    const FolderSet& Folders;
};

}
