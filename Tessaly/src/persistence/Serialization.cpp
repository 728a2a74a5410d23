/*
 * Loads the settings, snapshots and takes of a project and writes them back when they change. The
 * two settings documents go through a SettingsWriter: HandOver queues a numbered state in Pending,
 * and Collect later matches the writer's progress against that queue, marks the store saved or
 * notes the failure. Snapshots and takes are written within the call itself. Each kind keeps a
 * write state that holds back a failed write until something changes or its time comes. The
 * Collect calls must keep coming, since an ordinary hand-over waits until Pending is empty.
 */
#include "persistence/Serialization.h"

#include <algorithm>
#include <utility>

#include "core/Log.h"
#include "core/RetryLines.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "persistence/SettingsWriter.h"
#include "persistence/SnapshotFiles.h"
#include "persistence/UnreadableCopy.h"
#include "takes/Recording.h"
#include "takes/RecordingMetaFile.h"
#include "takes/TakeFiles.h"

namespace Tessaly
{

// Gives each document its own writer slot, file name and folder. The public constructor delegates
// here first and then loads, so the writer exists before anything can be handed over.
Serialization::Serialization()
    : Writer(std::make_unique<SettingsWriter>()),
      GlobalWrites{0, GlobalSettingsFile, FileSystem::Location::UserFolder},
      ProjectWrites{1, ProjectSettingsFile, FileSystem::Location::ProjectFolder}
{
}

Serialization::Serialization(const String& projectName, const String& projectPath, GlobalSettings& global,
                             GlobalPeers peers, ProjectSettings& project, LiveCamera camera)
    : Serialization()
{
    // Has to come first, as each load and directory call below works on these paths.
    FolderPaths = FileSystem::MakeFolderPaths(projectName, projectPath);
    if (!HasAbsoluteProjectFolder())
        TESSALY_LOG(Level::Warning, "Something is wrong with ProjectPath setup.");

    // This overload of exists reports trouble through the error code instead of throwing. A folder
    // that cannot be checked counts as missing, and the attempt to create it is made.
    const std::filesystem::path& projectFolder = FolderPaths.ProjectFolder;
    std::error_code missing;
    if (!projectFolder.empty() && !std::filesystem::exists(projectFolder, missing))
        FileSystem::EnsureDirectory(projectFolder.parent_path(), projectFolder.filename());
    FileSystem::EnsureDirectory(projectFolder, SnapshotFiles::Folder);
    FileSystem::EnsureDirectory(projectFolder, TakeFiles::Folder);

    // Only remembers that the file was refused. The saves are not held back until
    // HoldRefusedDocuments has recorded a change count.
    GlobalWrites.Write.ReadRefused =
        !LoadDocument(GlobalSettingsFile, FileSystem::Location::UserFolder,
                      [&](const std::string& text) { return LoadGlobalSettings(text, global, peers); });
    ProjectWrites.Write.ReadRefused =
        !LoadDocument(ProjectSettingsFile, FileSystem::Location::ProjectFolder,
                      [&](const std::string& text) { return LoadProjectSettings(text, project, camera); });
    // Snapshots and takes come after both settings documents, because their loaders are handed the
    // global settings and the project as filled above.
    LoadSnapshots(project, global);
    LoadRecordings(project.Recordings(), global);
}

Serialization::~Serialization() = default;

bool Serialization::HasAbsoluteProjectFolder() const
{
    return FolderPaths.ProjectFolder.is_absolute();
}

bool Serialization::LoadDocument(const char* file, int32_t location, const std::function<bool(const std::string&)>& load)
{
    FileSystem::RemoveStaleTemporaries(FolderPaths, file, location);
    std::string text;
    // True also when no text could be read, for then there is no content that a later save could
    // destroy. False is kept for a file that was read but whose content was refused.
    if (!FileSystem::Read(FolderPaths, file, text, location) || load(text))
        return true;
    // The result is false whether or not a copy could be kept; only the message depends on it.
    if (const std::optional<std::filesystem::path> kept = KeepUnreadableCopy(FolderPaths, file, text, location))
        TESSALY_LOG(Level::Warning, "Kept the unreadable settings file as '" + kept->string() +
                                        "'; the settings keep their current values, and '" + file +
                                        "' is written again only once a setting changes.");
    return false;
}

void Serialization::HoldRefusedDocuments(const GlobalSettings& global, const ProjectSettings& project)
{
    // Ties the hold to the present change count. If it is 7 now, even a forced save is held at 7,
    // and the first change, to 8, lets the document be written. Changes made before this call
    // therefore do not count.
    if (GlobalWrites.Write.ReadRefused)
        GlobalWrites.Write = {true, global.GetChangeCount(), true, false, {}};
    if (ProjectWrites.Write.ReadRefused)
        ProjectWrites.Write = {true, project.GetChangeCount(), true, false, {}};
}

namespace
{

// The global document changes seldom and is handed over built; the project document, which a lens
// pull changes every frame, as a copy of its values.
SettingsWriter::DocumentState Built(nlohmann::json document)
{
    // The stored document is copied out, not moved, so the state can be asked for more than once.
    return [document = std::move(document)] { return document; };
}

SettingsWriter::DocumentState ProjectState(const ProjectSettings& project, LiveCamera camera)
{
    // The values are copied now and the JSON is built only when the writer calls this, so later
    // changes to the project do not reach a state already handed over.
    return [values = Serialization::ProjectSettingsOf(project, camera)] {
        return Serialization::ProjectSettingsDocument(values);
    };
}

using Clock = std::chrono::steady_clock;

// A failed write waits for the next change or its time to be tried again; a refused file waits for
// a change even when the save is forced, so what it kept is not written over unasked.
template <typename State>
bool HeldBack(const State& state, uint64_t changeCount, bool forced, Clock::time_point now)
{
    // A state that is not waiting, or whose change count has moved on, is free at once, whatever
    // its retry time.
    if (!state.Waiting || state.AtChange != changeCount)
        return false;
    return state.ReadRefused || (!forced && now < state.RetryAt);
}

// A save that tries again what failed before, with nothing changed since: its failure was told.
template <typename State>
bool IsRetry(const State& state, uint64_t changeCount)
{
    return state.Waiting && !state.ReadRefused && state.AtChange == changeCount;
}

}

void Serialization::HandOverGlobalSettings(GlobalSettings& global, GlobalPeers peers)
{
    // The document is built only once both checks have passed, which spares that work on calls
    // with nothing to write or a busy writer.
    if (Wants(GlobalWrites, global, SaveMode::IfChanged, Clock::now()) && WriterTakes(GlobalWrites))
        HandOver(GlobalWrites, global, Built(GlobalSettingsDocument(global, peers)), SaveMode::IfChanged, true);
}

void Serialization::HandOverProjectSettings(ProjectSettings& project, LiveCamera camera)
{
    if (Wants(ProjectWrites, project, SaveMode::IfChanged, Clock::now()) && WriterTakes(ProjectWrites))
        HandOver(ProjectWrites, project, ProjectState(project, camera), SaveMode::IfChanged, true);
}

bool Serialization::CollectGlobalSettingsWrite(GlobalSettings& global)
{
    // Also takes in the writer's results, which empties Pending and so makes room for the next
    // hand-over.
    return TakeAnnouncement(GlobalWrites, global);
}

bool Serialization::CollectProjectSettingsWrite(ProjectSettings& project)
{
    return TakeAnnouncement(ProjectWrites, project);
}

bool Serialization::HasSettingsWritesPending(const GlobalSettings& global, const ProjectSettings& project) const
{
    return IsPending(GlobalWrites, global) || IsPending(ProjectWrites, project);
}

void Serialization::SaveSettingsNow(GlobalSettings& global, GlobalPeers peers, ProjectSettings& project,
                                    LiveCamera camera, bool force)
{
    // Forced writes a store that is not dirty too, but does not lift the hold on a refused file.
    const SaveMode mode = force ? SaveMode::Forced : SaveMode::IfChanged;
    // Results already in are taken first, so that the checks below see the current saved state and
    // the latest failure.
    Collect(GlobalWrites, global);
    Collect(ProjectWrites, project);
    // Its caller waits for the newest state, so a failed write is tried again now, not at its time.
    if (Wants(GlobalWrites, global, mode, Clock::time_point::max()))
        HandOver(GlobalWrites, global, Built(GlobalSettingsDocument(global, peers)), mode, false);
    if (Wants(ProjectWrites, project, mode, Clock::time_point::max()))
        HandOver(ProjectWrites, project, ProjectState(project, camera), mode, false);
    // Both documents are handed over before the one wait. The results exist only after it, hence
    // the second pair of Collect calls.
    Writer->WaitUntilWritten();
    Collect(GlobalWrites, global);
    Collect(ProjectWrites, project);
}

bool Serialization::LoadGlobalSettingsFrom(const String& path, GlobalSettings& global, GlobalPeers peers)
{
    std::string text;
    if (!FileSystem::Read(FolderPaths, path.c_str(), text, FileSystem::Location::AsGiven) ||
        !LoadGlobalSettings(text, global, peers))
        return false;
    // The loaded settings are written to the usual settings file at once. The true below speaks of
    // the load alone; a write that fails is remembered and tried again by later saves.
    ReplaceNow(GlobalWrites, global, Built(GlobalSettingsDocument(global, peers)));
    return true;
}

bool Serialization::LoadProjectSettingsFrom(const String& path, ProjectSettings& project, LiveCamera camera)
{
    std::string text;
    if (!FileSystem::Read(FolderPaths, path.c_str(), text, FileSystem::Location::AsGiven) ||
        !LoadProjectSettings(text, project, camera))
        return false;
    ReplaceNow(ProjectWrites, project, ProjectState(project, camera));
    return true;
}

void Serialization::RetryFailedWrites()
{
    // Ends the waiting time so that the next save tries at once. Refused settings files are left
    // out and still wait for a change.
    TakesWrite.Waiting = false;
    SnapshotsWrite.Waiting = false;
    for (WriteState* state : {&GlobalWrites.Write, &ProjectWrites.Write})
        if (!state->ReadRefused)
            state->Waiting = false;
}

template <typename Store>
bool Serialization::IsPending(const DocumentWrites<Store>& writes, const Store& store) const
{
    // With the earliest possible time a failed write never counts as due, so an unchanged document
    // that cannot be written does not stay pending forever.
    return !writes.Pending.empty() || writes.AnnouncementDue ||
           Wants(writes, store, SaveMode::IfChanged, Clock::time_point::min());
}

template <typename Store>
bool Serialization::WriterTakes(const DocumentWrites<Store>& writes) const
{
    // Allows one hand-over in flight for each document and keeps the minimum interval between
    // them. SaveSettingsNow and ReplaceNow do not ask this, so Pending can hold several then.
    return writes.Pending.empty() && std::chrono::steady_clock::now() >= writes.NextHandOver &&
           Writer->IsReady(writes.Slot);
}

template <typename Store>
bool Serialization::Wants(const DocumentWrites<Store>& writes, const Store& store, SaveMode mode,
                          Clock::time_point now) const
{
    // Unwritten keeps a failed replacement wanted even when the store itself is not dirty.
    if (mode == SaveMode::IfChanged && !store.IsDirty() && !writes.Write.Unwritten)
        return false;
    // After a failed write the change stays unsaved and is tried again at the writer's pace.
    if (mode != SaveMode::Replacing &&
        HeldBack(writes.Write, store.GetChangeCount(), mode == SaveMode::Forced, now))
        return false;
    // The state the writer holds already.
    return mode != SaveMode::IfChanged || writes.Pending.empty() ||
           writes.Pending.back().ChangeCount != store.GetChangeCount();
}

template <typename Store>
void Serialization::HandOver(DocumentWrites<Store>& writes, const Store& store, SettingsWriter::DocumentState state,
                             SaveMode mode,
                             bool announced)
{
    // One counter serves both documents, so the numbers within a slot rise but can have gaps.
    // Collect relies on the rising order.
    const uint64_t number = ++HandOvers;
    writes.NextHandOver = Clock::now() + SettingsWriter::MinInterval;
    // Records the state and change count as they are at this moment, so that Collect later marks
    // this state as saved and not whatever the store has become since.
    writes.Pending.push_back(
        {number, store.GetChangeState(), store.GetChangeCount(), announced, mode == SaveMode::Replacing});
    const std::filesystem::path folder =
        writes.Location == FileSystem::Location::ProjectFolder ? FolderPaths.ProjectFolder : FolderPaths.UserFolder;
    // While the file cannot be written, its first failure is told, not every one after it.
    const bool failing = writes.Write.Waiting && !writes.Write.ReadRefused;
    Writer->HandOver(writes.Slot, folder / writes.File, std::move(state), number, failing);
}

// The writer reports the newest written and the newest failed hand-over; an older one that is
// neither was superseded before it began, or its outcome no longer counts.
template <typename Store>
void Serialization::Collect(DocumentWrites<Store>& writes, Store& store)
{
    if (writes.Pending.empty())
        return;
    const SettingsWriter::Progress progress = Writer->GetProgress(writes.Slot);
    // With 4, 5 and 6 pending, Failed at 4 and Written at 5, the loop takes out 4 and 5: 4 records
    // a failure, 5 clears it again and marks the store saved. 6 stays queued.
    while (!writes.Pending.empty() && writes.Pending.front().Number <= std::max(progress.Written, progress.Failed))
    {
        const auto handed = writes.Pending.front();
        writes.Pending.pop_front();
        if (handed.Number == progress.Written)
        {
            // A successful write clears the whole write state, including the hold of a refused
            // file and an unwritten replacement.
            writes.Write = {};
            store.MarkSavedAt(handed.State);
            writes.AnnouncementDue |= handed.Announced || writes.AnnounceNextWritten;
            writes.AnnounceNextWritten = false;
            continue;
        }
        // A hand-over that was not written passes its announcement on to the next one that is, so
        // it is not lost.
        writes.AnnounceNextWritten |= handed.Announced;
        // A failed replacement sets Unwritten, and later failures carry it along until some write
        // succeeds.
        if (handed.Number == progress.Failed)
            writes.Write = {true, handed.ChangeCount, false, writes.Write.Unwritten || handed.Replacing,
                            Clock::now() + SettingsWriter::MinInterval};
    }
}

template <typename Store>
bool Serialization::TakeAnnouncement(DocumentWrites<Store>& writes, Store& store)
{
    Collect(writes, store);
    // Reading the flag also clears it, so a finished write is announced once.
    return std::exchange(writes.AnnouncementDue, false);
}

template <typename Store>
void Serialization::ReplaceNow(DocumentWrites<Store>& writes, Store& store, SettingsWriter::DocumentState state)
{
    // Skips Wants, so neither a refused file nor a retry time holds the replacement back.
    Collect(writes, store);
    HandOver(writes, store, std::move(state), SaveMode::Replacing, false);
    Writer->WaitUntilWritten();
    Collect(writes, store);
}

void Serialization::LoadSnapshots(ProjectSettings& project, const GlobalSettings& global) const
{
    SnapshotFiles(FolderPaths).LoadAll(project, global);
}

bool Serialization::SaveSnapshots(ProjectSettings& project, const GlobalSettings& global, bool force)
{
    // The count before saving decides whether the save is held back and whether it is a retry. The
    // state below takes the count afresh, so changes to it during the save do not end the wait.
    const uint64_t changes = project.GetSnapshotChangeCount();
    if (HeldBack(SnapshotsWrite, changes, force, Clock::now()))
        return false;
    RetryLines lines(IsRetry(SnapshotsWrite, changes));
    const bool written = lines.Outcome(SnapshotFiles(FolderPaths).SaveChanged(project, global, force));
    SnapshotsWrite = {!written, project.GetSnapshotChangeCount(), false, false, Clock::now() + RetryInterval};
    return written;
}

bool Serialization::SaveSnapshot(uint32_t id, ProjectSettings& project, const GlobalSettings& global) const
{
    // Saves a single snapshot regardless of any waiting time, and leaves the state of
    // SnapshotsWrite untouched.
    return SnapshotFiles(FolderPaths).Save(id, project, global);
}

void Serialization::LoadRecordings(RecordingTable& table, const GlobalSettings& global) const
{
    TakeFiles(FolderPaths).LoadAll(table, global);
}

bool Serialization::SaveRecordings(ProjectSettings& project, const GlobalSettings& global, bool force)
{
    RecordingTable& table = project.Recordings();
    if (HeldBack(TakesWrite, table.GetChangeCount(), force, Clock::now()))
        return false;
    RetryLines lines(IsRetry(TakesWrite, table.GetChangeCount()));
    const TakeFiles files(FolderPaths);
    // Kept as a set of its own, since Delete and SaveRecording are given the table while these
    // loops still need the ids.
    const std::set<uint32_t> changed = table.GetChangedRecordingIds();
    std::set<uint32_t> unwritten;
    // A changed id without a recording is a take that was removed, so its files are deleted. With
    // 3, 5 and 8 changed and 5 gone from the table, 5 is deleted here, and 3 and 8 are saved
    // below.
    for (const uint32_t id : changed)
        if (table.GetRecording(id) == nullptr)
        {
            if (files.Delete(id, table))
                Fire(global.OnRecordingDataChanged, id);
            else
                unwritten.insert(id);
        }
    for (const auto& [id, take] : table.All())
    {
        // A forced save writes each take in the table, changed or not.
        if (!force && !changed.contains(id))
            continue;
        if (SaveRecording(take.get(), project, global))
            Fire(global.OnRecordingDataChanged, id);
        else
            unwritten.insert(id);
    }
    const bool written = lines.Outcome(unwritten.empty());
    // Hands the failed ids back to the table in place of the full set. If only 8 failed, the set
    // passed is 8 alone and the result is false.
    table.ClearChangedRecordingIds(std::move(unwritten));
    // Comes after the clearing, so the count recorded is the final one and this save's own doings
    // are not mistaken for a new change.
    TakesWrite = {!written, table.GetChangeCount(), false, false, Clock::now() + RetryInterval};
    return written;
}

bool Serialization::SaveRecording(const Recording* take, ProjectSettings& project, const GlobalSettings& global) const
{
    // SaveRecordings counts this false as an unwritten take.
    if (take == nullptr)
        return false;
    return TakeFiles(FolderPaths).Save(*take, WriteRecordingMeta(*take, global, project), project.Recordings());
}

}
