#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/FileSystem.h"

class String;

namespace Tessaly
{

class BindingManager;
class CameraParameters;
class CameraStateTracking;
class GlobalSettings;
class ProjectSettings;
class Recording;
class RecordingTable;
struct CameraSettings;

// The live camera objects whose state the project document also holds: the lens values and
// the zero transform, offsets and position of the camera.
struct LiveCamera
{
    CameraParameters& Lens;
    CameraStateTracking& Tracking;
};

// What the per-user document holds besides its store: the joystick bindings it saves, and the
// project's equipped camera, whose output format it names for whoever reads the file.
struct GlobalPeers
{
    BindingManager& Bindings;
    const CameraSettings& EquippedCamera;
};

// The project's file store: its folder set, the start-up load of the two settings
// documents, and the writes of what changed.
class Serialization
{
public:
    static constexpr const char* GlobalSettingsFile = "GlobalSettings.cfg";
    static constexpr const char* ProjectSettingsFile = "ProjectSettings.cfg";

    // Empty folder set: nothing can be saved until a project is bound.
    Serialization() = default;
    // Computes the folder set, creates "Snapshots" and "Recordings" and loads both documents,
    // every snapshot and every take.
    Serialization(const String& projectName, const String& projectPath, GlobalSettings& global, GlobalPeers peers,
                  ProjectSettings& project, LiveCamera camera);

    const FolderSet& Folders() const { return FolderPaths; }
    bool HasAbsoluteProjectFolder() const;

    // Write the document when its store is dirty or when forced. The store is marked
    // saved only when the file was written, so a failed write keeps the change.
    // Returns whether a file was written.
    bool SaveGlobalSettings(GlobalSettings& global, GlobalPeers peers, bool force);
    bool SaveProjectSettings(ProjectSettings& project, LiveCamera camera, bool force);
    // Loads the document from a file at the path as given and writes it to the store's own file
    // at once, whatever that held. Returns whether it was loaded: a write that fails stays
    // pending, as any failed write does, and is tried again by the next save.
    bool LoadGlobalSettingsFrom(const String& path, GlobalSettings& global, GlobalPeers peers);
    bool LoadProjectSettingsFrom(const String& path, ProjectSettings& project, LiveCamera camera);
    // The next save of a dirty store tries again even when nothing changed since a failed write.
    void RetryFailedWrites();
    // A document whose file was refused at start-up is not written over with what the stores
    // hold now, not even by a forced save, until a setting changes: call when start-up has
    // settled the stores.
    void HoldRefusedDocuments(const GlobalSettings& global, const ProjectSettings& project);

    // Adds every snapshot found in "Snapshots" to the project; the snapshots it holds stay.
    void LoadSnapshots(ProjectSettings& project, const GlobalSettings& global) const;
    // Writes or removes the files of the changed snapshots (every snapshot's file when forced).
    // A snapshot whose write failed stays changed and is tried again once a snapshot changes,
    // or by a forced save. Returns whether all were written.
    bool SaveSnapshots(ProjectSettings& project, const GlobalSettings& global, bool force);
    // Writes one snapshot's file at once; false when there is none or the write failed.
    bool SaveSnapshot(uint32_t id, ProjectSettings& project, const GlobalSettings& global) const;

    // Adds every take found in "Recordings" to the table; the takes it holds stay.
    void LoadRecordings(RecordingTable& table, const GlobalSettings& global) const;
    // Brings "Recordings" in line with the changed takes: files of deleted ones removed, changed
    // ones (every one when forced) written. A take whose write failed stays changed and is
    // tried again once a take changes, or by a forced save. Returns whether all were written.
    bool SaveRecordings(ProjectSettings& project, const GlobalSettings& global, bool force);
    // Writes one take and its metadata file at once; nothing for null.
    bool SaveRecording(const Recording* take, ProjectSettings& project, const GlobalSettings& global) const;

    // The documents' text. The readers keep every value they cannot read, log why, and
    // return false for text that is not a settings document.
    static std::string WriteGlobalSettings(const GlobalSettings& global, GlobalPeers peers);
    static bool LoadGlobalSettings(const std::string& text, GlobalSettings& global, GlobalPeers peers);
    static std::string WriteProjectSettings(const ProjectSettings& project, LiveCamera camera);
    static bool LoadProjectSettings(const std::string& text, ProjectSettings& project, LiveCamera camera);

private:
    enum class SaveMode
    {
        IfChanged,
        Forced,
        Replacing,
    };

    // What stands between a document and its next write.
    struct WriteState
    {
        // A write failed, or the file was refused at start-up, at this change count: wait
        // for a new change.
        bool Waiting = false;
        uint64_t AtChange = 0;
        bool ReadRefused = false;
        // The file does not hold what a clean store holds: a replacing write failed.
        bool Unwritten = false;
    };

    // A document the reader refuses is kept aside, so no later save loses it.
    // Returns false when the file was there but refused.
    bool LoadDocument(const char* file, int32_t location, const std::function<bool(const std::string&)>& load);

    template <typename Store, typename Build>
    bool SaveDocument(const char* file, int32_t location, Store& store, WriteState& state, SaveMode mode,
                      Build&& build);

    FolderSet FolderPaths;
    WriteState GlobalWrite;
    WriteState ProjectWrite;
    WriteState TakesWrite;
    WriteState SnapshotsWrite;
};

}
