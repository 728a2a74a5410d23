#pragma once

#include <cstdint>
#include <filesystem>

#include "core/FileSystem.h"

namespace Tessaly
{

class GlobalSettings;
class ProjectSettings;

// The files of a project's snapshots in its "Snapshots" folder, "<id>.snap" each. Which file
// holds which snapshot is decided by the id inside it; the first file listed with an id wins.
class SnapshotFiles
{
public:
    static constexpr const char* Folder = "Snapshots";

    explicit SnapshotFiles(const FolderSet& folders) : Folders(folders) {}

    // Every "<id>.snap" file of the folder into the project, after removing what interrupted
    // writes left; the snapshots it holds stay. Refused files are left on disk, and new ids go
    // above every id their names start with.
    void LoadAll(ProjectSettings& project, const GlobalSettings& global) const;
    // Brings the folder in line with the changed snapshots: files of deleted ones removed,
    // changed ones (every one when forced) written, each followed by OnSnapshotDataChanged.
    // Snapshots whose file could not be written or removed stay changed, unannounced; returns
    // whether all were done.
    bool SaveChanged(ProjectSettings& project, const GlobalSettings& global, bool force) const;
    // Writes one snapshot at once and fires OnSnapshotDataChanged; false when there is none or
    // the write failed.
    bool Save(uint32_t id, ProjectSettings& project, const GlobalSettings& global) const;

private:
    std::filesystem::path FileOf(uint32_t id) const;

    const FolderSet& Folders;
};

}
