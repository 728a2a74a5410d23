#include "persistence/SnapshotFiles.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "persistence/SnapshotFile.h"

namespace Tessaly
{

namespace
{

constexpr char SnapshotExtension[] = ".snap";

// "<id>.snap", the only name the snapshots are written under: a file of any other name, such as
// the temporary file of a write that never finished, is no snapshot.
bool IsSnapshotFileName(const std::filesystem::path& entry)
{
    const std::string stem = entry.stem().native();
    return entry.extension().native() == SnapshotExtension && !stem.empty() &&
           std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}

std::filesystem::path SnapshotFiles::FileOf(uint32_t id) const
{
    return Folders.ProjectFolder / Folder / (std::to_string(id) + SnapshotExtension);
}

void SnapshotFiles::LoadAll(ProjectSettings& project, const GlobalSettings& global) const
{
    FileSystem::RemoveStaleTemporariesIn(Folders.ProjectFolder, Folder);
    for (const std::filesystem::path& entry : FileSystem::ListDirectory(Folders.ProjectFolder, Folder))
    {
        if (!IsSnapshotFileName(entry))
            continue;
        std::string content;
        if (!FileSystem::Read(Folders, entry, content, FileSystem::Location::AsGiven))
            continue;
        // A new snapshot under this file's name would write over what the file holds: a
        // snapshot it failed to give, or one stored under another id.
        if (const std::optional<uint32_t> named = FileSystem::IdInFileName(entry))
            project.RaiseNextSnapshotId(*named);
        SnapshotEntry snapshot;
        const uint32_t id = LoadSnapshotFile(content, snapshot, global);
        if (id == 0)
            continue;
        if (project.FindSnapshot(id) == nullptr)
            project.AddSnapshot(id, std::move(snapshot));
        else
            project.RaiseNextSnapshotId(id);
    }
}

bool SnapshotFiles::SaveChanged(ProjectSettings& project, const GlobalSettings& global, bool force) const
{
    // The callbacks may change the snapshots on the way: what they change waits for the next save.
    const std::set<uint32_t> changed = project.TakeChangedSnapshotIds();
    std::set<uint32_t> unwritten;
    for (const uint32_t id : changed)
        if (project.FindSnapshot(id) == nullptr)
        {
            // A file left behind brings the snapshot back at the next load: the delete stays pending.
            if (!FileSystem::DeleteIfPresent(Folders.ProjectFolder, FileOf(id)))
            {
                TESSALY_LOG_AS("DeleteSnapshot", Level::Error,
                               "Could not delete " + FileOf(id).string() + ": snapshot " + std::to_string(id) +
                                   " is deleted by a later save.");
                unwritten.insert(id);
                continue;
            }
            Fire(global.OnSnapshotDataChanged, id);
        }
    std::vector<uint32_t> toWrite;
    for (const auto& [id, snapshot] : project.GetSnapshots())
        if (force || changed.contains(id))
            toWrite.push_back(id);
    for (const uint32_t id : toWrite)
        if (project.FindSnapshot(id) != nullptr && !Save(id, project, global))
            unwritten.insert(id);
    project.KeepSnapshotsChanged(unwritten);
    return unwritten.empty();
}

bool SnapshotFiles::Save(uint32_t id, ProjectSettings& project, const GlobalSettings& global) const
{
    const SnapshotEntry* snapshot = project.FindSnapshot(id);
    if (snapshot == nullptr ||
        !FileSystem::WriteInSweptFolder(Folders, FileOf(id), SnapshotFileImage(id, *snapshot, global), FileSystem::Location::AsGiven))
        return false;
    Fire(global.OnSnapshotDataChanged, id);
    return true;
}

}
