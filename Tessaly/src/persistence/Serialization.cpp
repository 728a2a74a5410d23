#include "persistence/Serialization.h"

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "persistence/SnapshotFiles.h"
#include "persistence/UnreadableCopy.h"
#include "takes/Recording.h"
#include "takes/RecordingMetaFile.h"
#include "takes/TakeFiles.h"

namespace Tessaly
{

Serialization::Serialization(const String& projectName, const String& projectPath, GlobalSettings& global,
                             GlobalPeers peers, ProjectSettings& project, LiveCamera camera)
    : FolderPaths(FileSystem::MakeFolderPaths(projectName, projectPath))
{
    if (!HasAbsoluteProjectFolder())
        TESSALY_LOG(Level::Warning, "Something is wrong with ProjectPath setup.");

    const std::filesystem::path& projectFolder = FolderPaths.ProjectFolder;
    std::error_code missing;
    if (!projectFolder.empty() && !std::filesystem::exists(projectFolder, missing))
        FileSystem::EnsureDirectory(projectFolder.parent_path(), projectFolder.filename());
    FileSystem::EnsureDirectory(projectFolder, SnapshotFiles::Folder);
    FileSystem::EnsureDirectory(projectFolder, TakeFiles::Folder);

    GlobalWrite.ReadRefused =
        !LoadDocument(GlobalSettingsFile, FileSystem::Location::UserFolder,
                      [&](const std::string& text) { return LoadGlobalSettings(text, global, peers); });
    ProjectWrite.ReadRefused =
        !LoadDocument(ProjectSettingsFile, FileSystem::Location::ProjectFolder,
                      [&](const std::string& text) { return LoadProjectSettings(text, project, camera); });
    LoadSnapshots(project, global);
    LoadRecordings(project.Recordings(), global);
}

bool Serialization::HasAbsoluteProjectFolder() const
{
    return FolderPaths.ProjectFolder.is_absolute();
}

bool Serialization::LoadDocument(const char* file, int32_t location, const std::function<bool(const std::string&)>& load)
{
    FileSystem::RemoveStaleTemporaries(FolderPaths, file, location);
    std::string text;
    if (!FileSystem::Read(FolderPaths, file, text, location) || load(text))
        return true;
    if (const std::optional<std::filesystem::path> kept = KeepUnreadableCopy(FolderPaths, file, text, location))
        TESSALY_LOG(Level::Warning, "Kept the unreadable settings file as '" + kept->string() +
                                        "'; the settings keep their current values, and '" + file +
                                        "' is written again only once a setting changes.");
    return false;
}

void Serialization::HoldRefusedDocuments(const GlobalSettings& global, const ProjectSettings& project)
{
    if (GlobalWrite.ReadRefused)
        GlobalWrite = {true, global.GetChangeCount(), true, false};
    if (ProjectWrite.ReadRefused)
        ProjectWrite = {true, project.GetChangeCount(), true, false};
}

namespace
{

// A failed write waits for the next change; a refused file waits even for a forced save.
template <typename State>
bool HeldBack(const State& state, uint64_t changeCount, bool forced)
{
    return state.Waiting && state.AtChange == changeCount && (!forced || state.ReadRefused);
}

}

bool Serialization::SaveGlobalSettings(GlobalSettings& global, GlobalPeers peers, bool force)
{
    return SaveDocument(GlobalSettingsFile, FileSystem::Location::UserFolder, global, GlobalWrite,
                        force ? SaveMode::Forced : SaveMode::IfChanged,
                        [&] { return WriteGlobalSettings(global, peers); });
}

bool Serialization::SaveProjectSettings(ProjectSettings& project, LiveCamera camera, bool force)
{
    return SaveDocument(ProjectSettingsFile, FileSystem::Location::ProjectFolder, project, ProjectWrite,
                        force ? SaveMode::Forced : SaveMode::IfChanged,
                        [&] { return WriteProjectSettings(project, camera); });
}

bool Serialization::LoadGlobalSettingsFrom(const String& path, GlobalSettings& global, GlobalPeers peers)
{
    std::string text;
    if (!FileSystem::Read(FolderPaths, path.c_str(), text, FileSystem::Location::AsGiven) ||
        !LoadGlobalSettings(text, global, peers))
        return false;
    SaveDocument(GlobalSettingsFile, FileSystem::Location::UserFolder, global, GlobalWrite, SaveMode::Replacing,
                 [&] { return WriteGlobalSettings(global, peers); });
    return true;
}

bool Serialization::LoadProjectSettingsFrom(const String& path, ProjectSettings& project, LiveCamera camera)
{
    std::string text;
    if (!FileSystem::Read(FolderPaths, path.c_str(), text, FileSystem::Location::AsGiven) ||
        !LoadProjectSettings(text, project, camera))
        return false;
    SaveDocument(ProjectSettingsFile, FileSystem::Location::ProjectFolder, project, ProjectWrite, SaveMode::Replacing,
                 [&] { return WriteProjectSettings(project, camera); });
    return true;
}

void Serialization::RetryFailedWrites()
{
    TakesWrite.Waiting = false;
    SnapshotsWrite.Waiting = false;
    for (WriteState* state : {&GlobalWrite, &ProjectWrite})
        if (!state->ReadRefused)
            state->Waiting = false;
}

template <typename Store, typename Build>
bool Serialization::SaveDocument(const char* file, int32_t location, Store& store, WriteState& state, SaveMode mode,
                                 Build&& build)
{
    if (mode == SaveMode::IfChanged && !store.IsDirty() && !state.Unwritten)
        return false;
    // After a failed write the change stays unsaved; try again once something changes, not
    // on every frame in between.
    if (mode != SaveMode::Replacing && HeldBack(state, store.GetChangeCount(), mode == SaveMode::Forced))
        return false;
    if (!FileSystem::Write(FolderPaths, file, build(), location))
    {
        state = {true, store.GetChangeCount(), false, state.Unwritten || mode == SaveMode::Replacing};
        return false;
    }
    state = {};
    store.MarkSaved();
    return true;
}

void Serialization::LoadSnapshots(ProjectSettings& project, const GlobalSettings& global) const
{
    SnapshotFiles(FolderPaths).LoadAll(project, global);
}

bool Serialization::SaveSnapshots(ProjectSettings& project, const GlobalSettings& global, bool force)
{
    if (HeldBack(SnapshotsWrite, project.GetSnapshotChangeCount(), force))
        return false;
    const bool written = SnapshotFiles(FolderPaths).SaveChanged(project, global, force);
    SnapshotsWrite = {!written, project.GetSnapshotChangeCount(), false, false};
    return written;
}

bool Serialization::SaveSnapshot(uint32_t id, ProjectSettings& project, const GlobalSettings& global) const
{
    return SnapshotFiles(FolderPaths).Save(id, project, global);
}

void Serialization::LoadRecordings(RecordingTable& table, const GlobalSettings& global) const
{
    TakeFiles(FolderPaths).LoadAll(table, global);
}

bool Serialization::SaveRecordings(ProjectSettings& project, const GlobalSettings& global, bool force)
{
    RecordingTable& table = project.Recordings();
    if (HeldBack(TakesWrite, table.GetChangeCount(), force))
        return false;
    const TakeFiles files(FolderPaths);
    const std::set<uint32_t> changed = table.GetChangedRecordingIds();
    for (const uint32_t id : changed)
        if (table.GetRecording(id) == nullptr)
        {
            files.Delete(id, table);
            Fire(global.OnRecordingDataChanged, id);
        }
    std::set<uint32_t> unwritten;
    for (const auto& [id, take] : table.All())
    {
        if (!force && !changed.contains(id))
            continue;
        if (SaveRecording(take.get(), project, global))
            Fire(global.OnRecordingDataChanged, id);
        else
            unwritten.insert(id);
    }
    const bool written = unwritten.empty();
    table.ClearChangedRecordingIds(std::move(unwritten));
    TakesWrite = {!written, table.GetChangeCount(), false, false};
    return written;
}

bool Serialization::SaveRecording(const Recording* take, ProjectSettings& project, const GlobalSettings& global) const
{
    if (take == nullptr)
        return false;
    return TakeFiles(FolderPaths).Save(*take, WriteRecordingMeta(*take, global, project), project.Recordings());
}

}
