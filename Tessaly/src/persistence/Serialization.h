#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/FileSystem.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "persistence/SettingsWriter.h"

class String;

namespace Tessaly
{

class BindingManager;
class CameraParameters;
class CameraStateTracking;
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

// What the project document holds, copied out of its store and the live camera: a copy the frame
// takes in about a microsecond, made into the document on the settings writer's thread.
struct ProjectSettingsValues
{
    PlatformSettings Platform;
    FocusSettings Focus;
    MasterSequenceSettings MasterSequence;
    CameraSettings Camera;
    SimulcamMediaSettings SimulcamMedia;
    std::map<String, SimulcamActorSettings> Actors;
    OverlayData Overlays;
    float FocalLength = 0.0f;
    float FStop = 0.0f;
    float ShutterAngle = 0.0f;
    int32_t ISO = 0;
    float NDFilterStrength = 0.0f;
    Vector ZeroPosition;
    Quaternion ZeroRotation;
    Vector Position;
    String OutputColorSpace;
    uint8_t ApplicationMode = 0;
    uint8_t ExposureMode = 0;
    uint8_t ProjectTimebase = 0;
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
    // How long a failed write of take or snapshot files waits before the frames try it again
    // unchanged: they are written on the frame's own thread. The settings files, written by the
    // writer's thread, are tried again at its pace.
    static constexpr std::chrono::seconds RetryInterval{1};

    // Empty folder set: nothing can be saved until a project is bound.
    Serialization();
    // Computes the folder set, creates "Snapshots" and "Recordings" and loads both documents,
    // every snapshot and every take.
    Serialization(const String& projectName, const String& projectPath, GlobalSettings& global, GlobalPeers peers,
                  ProjectSettings& project, LiveCamera camera);
    // Waits for the settings writes handed over so far.
    ~Serialization();
    Serialization(const Serialization&) = delete;
    Serialization& operator=(const Serialization&) = delete;

    const FolderSet& Folders() const { return FolderPaths; }
    bool HasAbsoluteProjectFolder() const;

    // The two settings documents are written by a thread of their own (SettingsWriter).
    // The frame's save: the state of a dirty store goes to the writer when the writer is ready
    // for it, at most once per SettingsWriter::MinInterval; changes made meanwhile go into the next.
    void HandOverGlobalSettings(GlobalSettings& global, GlobalPeers peers);
    void HandOverProjectSettings(ProjectSettings& project, LiveCamera camera);
    // Takes in what the writer finished: a written state marks its store saved as it stood then,
    // a failed one keeps the store dirty, and the frames hand it over again at the writer's pace.
    // True once for each written state that a frame handed over: the store's callback is due.
    bool CollectGlobalSettingsWrite(GlobalSettings& global);
    bool CollectProjectSettingsWrite(ProjectSettings& project);
    // Whether a settings state still waits to be handed over, written or announced by a frame; a
    // state whose write failed and that waits to be tried again does not count.
    bool HasSettingsWritesPending(const GlobalSettings& global, const ProjectSettings& project) const;
    // Hands over the newest state of both documents, when their stores are dirty or when forced,
    // and returns once it is on the disk or has failed. A failed write is tried again at once.
    void SaveSettingsNow(GlobalSettings& global, GlobalPeers peers, ProjectSettings& project, LiveCamera camera,
                         bool force);
    // Loads the document from a file at the path as given and writes it to the store's own file
    // at once, whatever that held. Returns whether it was loaded: a write that fails stays
    // pending, as any failed write does, and is tried again by the next save.
    bool LoadGlobalSettingsFrom(const String& path, GlobalSettings& global, GlobalPeers peers);
    bool LoadProjectSettingsFrom(const String& path, ProjectSettings& project, LiveCamera camera);
    // The next save tries again at once what failed, without waiting for its time.
    void RetryFailedWrites();
    // A document whose file was refused at start-up is not written over with what the stores
    // hold now, not even by a forced save, until a setting changes: call when start-up has
    // settled the stores.
    void HoldRefusedDocuments(const GlobalSettings& global, const ProjectSettings& project);

    // Adds every snapshot found in "Snapshots" to the project; the snapshots it holds stay.
    void LoadSnapshots(ProjectSettings& project, const GlobalSettings& global) const;
    // Writes or removes the files of the changed snapshots (every snapshot's file when forced).
    // A snapshot whose file could not be written or removed stays changed and is tried again once
    // a snapshot changes, once RetryInterval has passed, or by a forced save. Returns whether all
    // were done.
    bool SaveSnapshots(ProjectSettings& project, const GlobalSettings& global, bool force);
    // Writes one snapshot's file at once; false when there is none or the write failed.
    bool SaveSnapshot(uint32_t id, ProjectSettings& project, const GlobalSettings& global) const;

    // Adds every take found in "Recordings" to the table; the takes it holds stay.
    void LoadRecordings(RecordingTable& table, const GlobalSettings& global) const;
    // Brings "Recordings" in line with the changed takes: files of deleted ones removed, changed
    // ones (every one when forced) written. A take whose files could not be written or removed
    // stays changed, unannounced, and is tried again once a take changes, once RetryInterval has
    // passed, or by a forced save. Returns whether all were done.
    bool SaveRecordings(ProjectSettings& project, const GlobalSettings& global, bool force);
    // Writes one take and its metadata file at once; nothing for null.
    bool SaveRecording(const Recording* take, ProjectSettings& project, const GlobalSettings& global) const;

    // The documents, and their text. The readers keep every value they cannot read, log why, and
    // return false for text that is not a settings document.
    static nlohmann::json GlobalSettingsDocument(const GlobalSettings& global, GlobalPeers peers);
    static ProjectSettingsValues ProjectSettingsOf(const ProjectSettings& project, LiveCamera camera);
    static nlohmann::json ProjectSettingsDocument(const ProjectSettingsValues& values);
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
        // A write failed, or the file was refused at start-up, at this change count: wait for a
        // new change, or, after a failed write, until RetryAt.
        bool Waiting = false;
        uint64_t AtChange = 0;
        bool ReadRefused = false;
        // The file does not hold what a clean store holds: a replacing write failed.
        bool Unwritten = false;
        std::chrono::steady_clock::time_point RetryAt{};
    };

    // A document the reader refuses is kept aside, so no later save loses it.
    // Returns false when the file was there but refused.
    bool LoadDocument(const char* file, int32_t location, const std::function<bool(const std::string&)>& load);

    // One settings document's way to the writer: the states handed over and not yet taken back,
    // oldest first.
    template <typename Store>
    struct DocumentWrites
    {
        struct HandedOver
        {
            uint64_t Number = 0;
            typename Store::ChangeState State{};
            uint64_t ChangeCount = 0;
            bool Announced = false;
            bool Replacing = false;
        };

        DocumentWrites(size_t slot, const char* file, int32_t location) : Slot(slot), File(file), Location(location) {}

        const size_t Slot;
        const char* const File;
        const int32_t Location;
        WriteState Write;
        std::deque<HandedOver> Pending;
        // Before then a frame hands nothing over: the writer would not take it yet.
        std::chrono::steady_clock::time_point NextHandOver{};
        // A state the frame handed over was superseded or failed: the next written one tells.
        bool AnnounceNextWritten = false;
        bool AnnouncementDue = false;
    };

    template <typename Store>
    bool IsPending(const DocumentWrites<Store>& writes, const Store& store) const;
    // Whether the writer would write a state the frame hands over now; asks it only once the
    // frame's own records say so, so that most frames of a pull take no lock of the writer's.
    template <typename Store>
    bool WriterTakes(const DocumentWrites<Store>& writes) const;
    // now decides whether a failed write's time to be tried again has come.
    template <typename Store>
    bool Wants(const DocumentWrites<Store>& writes, const Store& store, SaveMode mode,
               std::chrono::steady_clock::time_point now) const;
    template <typename Store>
    void HandOver(DocumentWrites<Store>& writes, const Store& store, SettingsWriter::DocumentState state, SaveMode mode,
                  bool announced);
    template <typename Store>
    void Collect(DocumentWrites<Store>& writes, Store& store);
    template <typename Store>
    bool TakeAnnouncement(DocumentWrites<Store>& writes, Store& store);
    // Hands over a replacing state and waits for it.
    template <typename Store>
    void ReplaceNow(DocumentWrites<Store>& writes, Store& store, SettingsWriter::DocumentState state);

    FolderSet FolderPaths;
    std::unique_ptr<SettingsWriter> Writer;
    uint64_t HandOvers = 0;
    DocumentWrites<GlobalSettings> GlobalWrites;
    DocumentWrites<ProjectSettings> ProjectWrites;
    WriteState TakesWrite;
    WriteState SnapshotsWrite;
};

}
