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

    // Every ".rec" file into the table, after removing what interrupted writes left. Files that
    // cannot be read, or whose take is refused, are listed as refused and left on disk; new ids go
    // above every id a file name starts with. Of two take files with one id the newer loads; the
    // older and its ".meta" are moved aside with ".duplicate" appended, with one warning. A metadata file that cannot be read is kept beside
    // itself as "<name>.unreadable" before any save writes over it.
    void LoadAll(RecordingTable& table, const GlobalSettings& global) const;
    // Writes the take file and its metadata file where the take's files lie, each whole before it
    // replaces anything, and reads no other file. A take whose name changed then moves its video,
    // its metadata file and, last, its take file to the new name, each in one step: a process
    // killed at any point leaves one take file. False, and nothing moved, when a write failed. A
    // video that cannot be moved stays under the old name, with a line; the take is saved.
    bool Save(const Recording& take, const std::string& meta, RecordingTable& table) const;
    // The files of a deleted take: its take file first, then its side files, those moved aside
    // as duplicates with them (those of refused files kept). Whole or not at all: false, with the
    // side files untouched, when the take file could not be removed; false too when a side file
    // could not be, the take file gone, so the next try removes the rest.
    bool Delete(uint32_t id, RecordingTable& table) const;

    bool ReadMeta(const Recording& take, std::string& text) const;
    // The entry named by entry.Name in the take's metadata file.
    bool GetCustomMetadata(const Recording& take, CustomMetadata& entry) const;
    bool GetCustomMetadata(const Recording& take, VectorCustomMetadata& entry) const;

private:
    std::filesystem::path FolderPath() const { return Folders.ProjectFolder / Folder; }
    std::filesystem::path PathOf(const std::string& stem, const std::string& extension) const
    {
        return FolderPath() / (stem + extension);
    }
    // The metadata file of the take read from takeFile; empty when there is none.
    std::filesystem::path MetaFileBeside(const std::filesystem::path& takeFile, const Recording& take) const;
    void AdoptMetaFile(Recording& take, const std::filesystem::path& takeFile) const;
    bool MoveToName(uint32_t id, const std::string& from, const std::string& to, RecordingTable& table) const;
    template <typename Entry>
    bool ReadMetadata(const Recording& take, Entry& entry) const;

    const FolderSet& Folders;
};

}
