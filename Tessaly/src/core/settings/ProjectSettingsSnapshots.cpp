/*
 * Keeps the project's snapshots by id, together with the set of ids whose files the next save must
 * write or delete. Adding or removing an entry marks the id order stale, and GetSnapshotIdAt
 * rebuilds it on the next read. For a reload, TakePendingSnapshots comes first, then
 * ClearSnapshots, then AddSnapshot for what the files give, and RestorePendingSnapshots last.
 */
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

uint32_t ProjectSettings::GetSnapshotIdAt(size_t index) const
{
    if (bSnapshotIdOrderStale)
    {
        SnapshotIdOrder.clear();
        SnapshotIdOrder.reserve(Snapshots.size());
        for (const auto& [id, snapshot] : Snapshots)
            SnapshotIdOrder.push_back(id);
        bSnapshotIdOrderStale = false;
    }
    return index < SnapshotIdOrder.size() ? SnapshotIdOrder[index] : 0;
}

void ProjectSettings::AddSnapshot(uint32_t id, SnapshotEntry snapshot)
{
    Snapshots.insert_or_assign(id, std::move(snapshot));
    bSnapshotIdOrderStale = true;
    RaiseNextSnapshotId(id);
}

void ProjectSettings::RaiseNextSnapshotId(uint32_t id)
{
    // With 5 as the next id, an id of 7 makes it 8 and an id of 3 leaves it; UINT32_MAX is skipped
    // because adding 1 would wrap to 0.
    if (id >= NextSnapshotId && id != UINT32_MAX)
        NextSnapshotId = id + 1;
}

bool ProjectSettings::DeleteSnapshot(uint32_t id)
{
    if (Snapshots.erase(id) == 0)
        return false;
    bSnapshotIdOrderStale = true;
    MarkSnapshotChanged(id);
    return true;
}

void ProjectSettings::ClearSnapshots()
{
    Snapshots.clear();
    bSnapshotIdOrderStale = true;
    ChangedSnapshotIds.clear();
    NextSnapshotId = 1;
}

ProjectSettings::PendingSnapshots ProjectSettings::TakePendingSnapshots()
{
    PendingSnapshots pending;
    for (const uint32_t id : ChangedSnapshotIds)
    {
        const auto found = Snapshots.find(id);
        // The move leaves a hollow entry in Snapshots, so the map must be cleared before anything
        // reads it again.
        pending.emplace(id, found != Snapshots.end() ? std::optional(std::move(found->second)) : std::nullopt);
    }
    return pending;
}

void ProjectSettings::RestorePendingSnapshots(PendingSnapshots pending)
{
    for (auto& [id, snapshot] : pending)
    {
        // Pending changes win over what the files gave; an empty value repeats a deletion.
        if (snapshot)
            AddSnapshot(id, std::move(*snapshot));
        else if (Snapshots.erase(id) != 0)
            bSnapshotIdOrderStale = true;
        // Inserted directly rather than through MarkSnapshotChanged, so putting a pending change
        // back does not raise SnapshotChangeCount.
        ChangedSnapshotIds.insert(id);
    }
}

std::string ProjectSettings::MakeUniqueSnapshotName() const
{
    const RecordingSettings& recording = Global.GetRecordingSettings();
    const std::string base = std::string(recording.RecordingName.c_str()) + "_v" + std::to_string(recording.Version);
    // With a base of "Shot_v2" and snapshots named "Shot_v2" and "Shot_v2_1" in id order, the
    // result is "Shot_v2_2".
    std::string candidate = base;
    uint32_t suffix = 0;
    // One pass only: a name taken by an earlier snapshot is not looked at again.
    for (const auto& [id, snapshot] : Snapshots)
        if (std::strcmp(snapshot.Data.Name.c_str(), candidate.c_str()) == 0)
            candidate = base + "_" + std::to_string(++suffix);
    return candidate;
}

}
