#include <cstring>
#include <string>
#include <utility>

#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"

namespace Tessaly
{

SnapshotEntry* ProjectSettings::FindSnapshot(uint32_t id)
{
    const auto found = Snapshots.find(id);
    return found == Snapshots.end() ? nullptr : &found->second;
}

void ProjectSettings::AddSnapshot(uint32_t id, SnapshotEntry snapshot)
{
    Snapshots.insert_or_assign(id, std::move(snapshot));
    RaiseNextSnapshotId(id);
}

void ProjectSettings::RaiseNextSnapshotId(uint32_t id)
{
    if (id >= NextSnapshotId && id != UINT32_MAX)
        NextSnapshotId = id + 1;
}

bool ProjectSettings::DeleteSnapshot(uint32_t id)
{
    MarkSnapshotChanged(id);
    return Snapshots.erase(id) != 0;
}

void ProjectSettings::ClearSnapshots()
{
    Snapshots.clear();
    ChangedSnapshotIds.clear();
    NextSnapshotId = 1;
}

std::string ProjectSettings::MakeUniqueSnapshotName() const
{
    const RecordingSettings& recording = Global.GetRecordingSettings();
    const std::string base = std::string(recording.RecordingName.c_str()) + "_v" + std::to_string(recording.Version);
    std::string candidate = base;
    uint32_t suffix = 0;
    // One pass only: a name taken by an earlier snapshot is not looked at again.
    for (const auto& [id, snapshot] : Snapshots)
        if (std::strcmp(snapshot.Data.Name.c_str(), candidate.c_str()) == 0)
            candidate = base + "_" + std::to_string(++suffix);
    return candidate;
}

}
