// Headless host: drives the core the way the runtime module does at start-up and once
// per frame, and prints what the core logged and wrote.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CoreLibrary.h"
#include "ScriptedCameraPath.h"
#include "TakeExport.h"
#include "ViewportRender.h"
#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/API/VideoApi.h"
#include "Tessaly/AnimationState.h"
#include "Tessaly/Equipment.h"
#include "Tessaly/Maths.h"
#include "Tessaly/String.h"
#include "Tessaly/Timecode.h"
#include "Tessaly/TrackerSettings.h"

namespace
{

namespace API = Tessaly::API;

// Every hook export has one of these two shapes.
using Hook = decltype(&API::DELEGATE_HookOnConfigChanged);
using IdHook = decltype(&API::DELEGATE_HookOnRecordingStop);

// What the command line can change. The project folder is the one entry without a usable default,
// so ParseOptions insists on it; the library default is fixed when the host is built.
struct Options
{
    std::string Library = TESSALY_DEFAULT_LIBRARY;
    std::string ProjectFolder;
    double Seconds = 3.0;
    double FrameRate = 60.0;
    // "custom": the host pushes a scripted move; "vive": the tracker service streams one.
    std::string Tracker = "custom";
    // Shows the core's debug lines too.
    bool Verbose = false;
};

// The core's levels from verbose on are its debug lines (every keyframe of a take queues one).
constexpr uint8_t FirstDebugLevel = 3;

// The names are indexed by the core's level number, so their order matters: 0 is error and 4 is
// very verbose. The bound check keeps a level of 5 or more from reading past the table.
const char* LevelName(uint8_t level)
{
    static const char* const names[] = {"error", "warning", "info", "verbose", "very verbose"};
    return level < 5 ? names[level] : "unknown";
}

// Fills the options from key and value pairs and returns false for an unknown key, a key without
// its value or an unusable result. When a key is repeated the last one wins. On false the options
// may be partly filled, so the caller must not go on with them.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string key = argv[i];
        // The one key without a value, so it is handled before the check that a value follows.
        if (key == "--verbose")
        {
            options.Verbose = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        // Moving the index here skips the value, so the loop's own increment lands on the next
        // key.
        const std::string value = argv[++i];
        if (key == "--library")
            options.Library = value;
        else if (key == "--project")
            options.ProjectFolder = value;
        else if (key == "--seconds")
            options.Seconds = std::atof(value.c_str());
        else if (key == "--rate")
            options.FrameRate = std::atof(value.c_str());
        else if (key == "--tracker" && (value == "custom" || value == "vive"))
            options.Tracker = value;
        else
            return false;
    }
    // atof returns 0 for text that isn't a number, so "--seconds abc" is refused here along with
    // zero and negative values. The frame rate must be positive because the frame period is its
    // inverse.
    return !options.ProjectFolder.empty() && options.Seconds > 0 && options.FrameRate > 0;
}

// The core's functions as the session uses them, typed by the API headers. Nothing here may be
// called until Resolve has returned true, as the pointers start out null.
struct Core
{
    decltype(&API::MAIN_Initialize) MainInitialize;
    decltype(&API::MAIN_Update) MainUpdate;
    decltype(&API::MAIN_LateUpdate) MainLateUpdate;
    decltype(&API::LOG_GetNextMessageSize) NextMessageSize;
    decltype(&API::LOG_GetNextMessage) NextMessage;
    decltype(&API::DELEGATE_HookOnConfigChanged) HookOnConfigChanged;
    decltype(&API::DELEGATE_HookOnProjectSettingsChanged) HookOnProjectSettingsChanged;
    decltype(&API::PKG_SetFrameRatePreset) SetPreset;
    decltype(&API::PKG_SetOutputColorSpace) SetOutputColorSpace;
    decltype(&API::TRACK_GetTrackerSettings) TrackerSettingsOf;
    decltype(&API::TRACK_SetTrackerSettings) ChangeTrackerSettings;
    decltype(&API::TRACK_Startup) StartTracker;
    // Stops the tracker that StartTracker started; main calls it once the frame loop is over and
    // before the export.
    decltype(&API::TRACK_Shutdown) ShutdownTracker;
    decltype(&API::TRACK_UpdateCustomTracker) PushPose;
    decltype(&API::CAM_GetCameraState) CameraState;
    decltype(&API::TRACK_GetConnectionState) TrackerState;
    decltype(&API::PKG_GetFrameRatePreset) PresetOf;
    decltype(&API::PKG_GetFrameRateIDByIndex) PresetIdAt;
    decltype(&API::REC_GetRecordingSettings) RecordingSettingsOf;
    decltype(&API::REC_SetRecordingSettings) ChangeRecordingSettings;
    decltype(&API::REC_StartRecording) StartRecording;
    decltype(&API::REC_StopRecording) StopRecording;
    decltype(&API::REC_IsRecording) IsRecording;
    decltype(&API::VIDEO_GetVideoRecordingSettings) VideoSettingsOf;
    decltype(&API::VIDEO_SetVideoRecordingSettings) ChangeVideoSettings;
    decltype(&API::VIDEO_WriteFramesToVideo) WriteVideoFrame;
    // Affects printing only: DrainLog removes and counts debug lines either way.
    bool Verbose = false;

    // Looks up every function before judging the result, so one missing export makes the whole
    // core unusable for the host. A field that is added without a term in the return expression
    // would go unchecked.
    bool Resolve(const CoreLibrary& library)
    {
        MainInitialize = TESSALY_FIND_EXPORT(library, MAIN_Initialize);
        MainUpdate = TESSALY_FIND_EXPORT(library, MAIN_Update);
        MainLateUpdate = TESSALY_FIND_EXPORT(library, MAIN_LateUpdate);
        NextMessageSize = TESSALY_FIND_EXPORT(library, LOG_GetNextMessageSize);
        NextMessage = TESSALY_FIND_EXPORT(library, LOG_GetNextMessage);
        HookOnConfigChanged = TESSALY_FIND_EXPORT(library, DELEGATE_HookOnConfigChanged);
        HookOnProjectSettingsChanged = TESSALY_FIND_EXPORT(library, DELEGATE_HookOnProjectSettingsChanged);
        SetPreset = TESSALY_FIND_EXPORT(library, PKG_SetFrameRatePreset);
        SetOutputColorSpace = TESSALY_FIND_EXPORT(library, PKG_SetOutputColorSpace);
        TrackerSettingsOf = TESSALY_FIND_EXPORT(library, TRACK_GetTrackerSettings);
        ChangeTrackerSettings = TESSALY_FIND_EXPORT(library, TRACK_SetTrackerSettings);
        StartTracker = TESSALY_FIND_EXPORT(library, TRACK_Startup);
        ShutdownTracker = TESSALY_FIND_EXPORT(library, TRACK_Shutdown);
        PushPose = TESSALY_FIND_EXPORT(library, TRACK_UpdateCustomTracker);
        CameraState = TESSALY_FIND_EXPORT(library, CAM_GetCameraState);
        TrackerState = TESSALY_FIND_EXPORT(library, TRACK_GetConnectionState);
        PresetOf = TESSALY_FIND_EXPORT(library, PKG_GetFrameRatePreset);
        PresetIdAt = TESSALY_FIND_EXPORT(library, PKG_GetFrameRateIDByIndex);
        RecordingSettingsOf = TESSALY_FIND_EXPORT(library, REC_GetRecordingSettings);
        ChangeRecordingSettings = TESSALY_FIND_EXPORT(library, REC_SetRecordingSettings);
        StartRecording = TESSALY_FIND_EXPORT(library, REC_StartRecording);
        StopRecording = TESSALY_FIND_EXPORT(library, REC_StopRecording);
        IsRecording = TESSALY_FIND_EXPORT(library, REC_IsRecording);
        VideoSettingsOf = TESSALY_FIND_EXPORT(library, VIDEO_GetVideoRecordingSettings);
        ChangeVideoSettings = TESSALY_FIND_EXPORT(library, VIDEO_SetVideoRecordingSettings);
        WriteVideoFrame = TESSALY_FIND_EXPORT(library, VIDEO_WriteFramesToVideo);
        return MainInitialize && MainUpdate && MainLateUpdate && NextMessageSize && NextMessage &&
               HookOnConfigChanged && HookOnProjectSettingsChanged && SetPreset && SetOutputColorSpace &&
               TrackerSettingsOf && ChangeTrackerSettings && StartTracker && ShutdownTracker && PushPose && CameraState &&
               TrackerState && PresetOf && PresetIdAt && RecordingSettingsOf && ChangeRecordingSettings &&
               StartRecording && StopRecording && IsRecording && VideoSettingsOf && ChangeVideoSettings &&
               WriteVideoFrame;
    }

    // Returns the number of lines drained.
    int DrainLog() const
    {
        int lines = 0;
        std::vector<char> buffer;
        // The size of the next message drives the loop, and zero means the queue is empty. The
        // buffer is shared by all messages and resized to each one.
        while (const uint32_t size = NextMessageSize())
        {
            buffer.resize(size);
            // Passed by address together with the buffer, so the core is told how much room there
            // is and can write a length back.
            uint32_t length = size;
            uint8_t level = 0;
            // Stopping on a failed read matters: the message might still be queued, and asking
            // again could loop forever.
            if (!NextMessage(buffer.data(), &length, &level))
                break;
            // Debug lines are counted, and shown only when asked for.
            if (Verbose || level < FirstDebugLevel)
                std::printf("  [core %s] %s\n", LevelName(level), buffer.data());
            ++lines;
        }
        return lines;
    }
};

void PrintCameraState(int frame, uint8_t trackerState, const Tessaly::AnimationState& state)
{
    std::printf("  [host] frame %d: tracker state %u, camera at (%.1f, %.1f, %.1f), rotation (%.3f, %.3f, %.3f, %.3f), "
                "%.1f mm, f/%.1f, field of view %.2f degrees\n",
                frame, trackerState, state.Position.x, state.Position.y, state.Position.z, state.Rotation.x, state.Rotation.y,
                state.Rotation.z, state.Rotation.w, state.FocalLength, state.FStop, state.FieldOfView);
}

// The runtime module hooks every callback; the host reports the ones it does not count.
void HookEveryCallback(const CoreLibrary& library)
{
    // Each name is appended to DELEGATE_Hook to form the export's name, and one the library lacks
    // is skipped without a word. The config and project settings hooks are absent because main
    // installs its own counters for them.
    static const char* const hooks[] = {"OnRecordingStart",      "OnRecordingStartPreRoll",
                                        "OnCameraSettingsChanged", "OnLensesModified",
                                        "OnSensorsModified",     "OnOverlaysModified",
                                        "OnPlatformSettingsModified", "OnFocusSettingsModified",
                                        "OnAdditiveRecordingSettingsModified", "OnTakeRecorderTriggered"};
    // These callbacks receive an id, so they need the other function type; a name in the wrong
    // list would be called with the wrong signature, since the lookup by string can't check it.
    static const char* const idHooks[] = {"OnSnapshotDataChanged", "OnRecordingDataChanged", "OnRecordingStop"};
    for (const char* name : hooks)
        if (const Hook hook = library.Find<Hook>((std::string("DELEGATE_Hook") + name).c_str()))
            hook([name] { std::printf("  [host] callback %s\n", name); });
    for (const char* name : idHooks)
        if (const IdHook hook = library.Find<IdHook>((std::string("DELEGATE_Hook") + name).c_str()))
            hook([name](uint32_t id) { std::printf("  [host] callback %s(%u)\n", name, id); });
}

// The host records its take with a short pre-roll and the viewport as video.
void PrepareTake(const Core& core, double frameRate)
{
    // The settings are read, changed and written back, so what isn't set here stays as the core
    // had it. The same is done for the video settings below.
    Tessaly::RecordingSettings recording;
    core.RecordingSettingsOf(&recording);
    recording.RecordingName = String("HostTake");
    recording.PreRollSeconds = 0.25f;
    // A fresh per-user store names no frame rate yet; a take needs one.
    Tessaly::FrameRatePreset preset;
    // The lookup is used as a test: if the stored id names no preset, the first preset in the
    // core's list is taken instead.
    if (!core.PresetOf(recording.FrameRatePreset, &preset))
        recording.FrameRatePreset = core.PresetIdAt(0);
    core.ChangeRecordingSettings(&recording, 1);
    Tessaly::VideoRecordingSettings video;
    core.VideoSettingsOf(&video);
    video.Type = 1;
    video.Format = 0;
    // The video rate is a whole number, so a fractional session rate is cut: 59.94 becomes 59.
    video.FrameRate = static_cast<int32_t>(frameRate);
    core.ChangeVideoSettings(&video);
}

// The files whose name starts with the take's id; returns how many there are.
int ListTakeFiles(const std::filesystem::path& folder, uint32_t id)
{
    int count = 0;
    std::error_code error;
    // The underscore keeps ids apart: take 1 looks for "1_" and so doesn't pick up the files of
    // take 12.
    const std::string prefix = std::to_string(id) + "_";
    // With the error code a folder that can't be opened gives an empty range and a count of 0, not
    // an exception. Id 0 stands for no take and matches nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (id != 0 && entry.path().filename().string().rfind(prefix, 0) == 0)
        {
            std::printf("  %s (%ju bytes)\n", entry.path().filename().c_str(), static_cast<uintmax_t>(entry.file_size()));
            ++count;
        }
    return count;
}

// In name order, so an image sequence reads frame by frame.
void ListFiles(const std::filesystem::path& folder)
{
    // A folder that doesn't exist is listed as empty, as the iterator reports the failure here
    // instead of throwing.
    std::error_code error;
    std::vector<std::filesystem::directory_entry> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
            files.push_back(entry);
    // Directory iteration has no defined order; entries compare by path, so the sort makes the
    // listing repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& entry : files)
        std::printf("  %s (%ju bytes)\n", entry.path().c_str(), static_cast<uintmax_t>(entry.file_size()));
}

}

// Runs one session from start to exit code: load, initialise, start the tracker, run the timed
// frame loop with a take in it, export the take and list the files. It returns 2 for bad
// arguments, 1 when a step or a final check fails, and 0 otherwise.
int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: vantor-host --project <folder> [--library <libTessaly.so>] [--seconds 3] [--rate 60] "
                             "[--tracker custom|vive] [--verbose]\n");
        return 2;
    }

    // This must come before the first String is built, because the String members look for their
    // code in the loaded library and abort if it isn't there.
    CoreLibrary library(options.Library);
    if (!library.IsLoaded())
    {
        std::fprintf(stderr, "Could not load the core library '%s': %s\n", options.Library.c_str(), library.Error().c_str());
        return 1;
    }
    Core core{};
    core.Verbose = options.Verbose;
    if (!core.Resolve(library))
    {
        std::fprintf(stderr, "The core library '%s' lacks an export the host needs.\n", options.Library.c_str());
        return 1;
    }

    // The counters are hooked up before MAIN_Initialize, so settings written during start-up are
    // counted as well. The hooks refer to these variables directly.
    int configWrites = 0;
    int projectWrites = 0;
    HookEveryCallback(library);
    core.HookOnConfigChanged([&] { ++configWrites; });
    core.HookOnProjectSettingsChanged([&] { ++projectWrites; });

    const std::filesystem::path project = std::filesystem::absolute(options.ProjectFolder);
    std::printf("Vantor host: core %s, project %s\n", options.Library.c_str(), project.c_str());
    // The project path is made absolute first, so it doesn't depend on how the core treats the
    // working directory. If the call fails, the log is drained before leaving so that the core's
    // own messages are seen.
    if (!core.MainInitialize(String("VantorUnreal"), String(project.c_str()), String(library.Folder().c_str()), 100.0f))
    {
        core.DrainLog();
        std::fprintf(stderr, "MAIN_Initialize refused the project.\n");
        return 1;
    }

    // The Vive tracker starts the tracker service from the core's folder.
    const bool pushesPoses = options.Tracker == "custom";
    Tessaly::TrackerSettings tracker;
    core.TrackerSettingsOf(&tracker);
    tracker.TrackingMode = pushesPoses ? Tessaly::TrackerType::Custom : Tessaly::TrackerType::Vive;
    // The tracker type is stored before the start, and the start is not attempted if the settings
    // are refused.
    if (!core.ChangeTrackerSettings(&tracker) || !core.StartTracker())
    {
        core.DrainLog();
        std::fprintf(stderr, "The %s tracker did not start.\n", options.Tracker.c_str());
        return 1;
    }

    // Has to run before the loop, which starts the take with whatever recording and video settings
    // the core holds by then.
    PrepareTake(core, options.FrameRate);
    // With the defaults this is 3 * 60 = 180 frames, so the take starts at frame 60 and stops at
    // frame 120.
    const int frames = static_cast<int>(options.Seconds * options.FrameRate);
    // The take runs through the middle third of the session.
    const int takeStart = frames / 3;
    const int takeStop = 2 * frames / 3;
    // Stays 0 unless StopRecording returns an id, and 0 is what later skips the export and fails
    // the run.
    uint32_t takeId = 0;
    int videoFrames = 0;
    ViewportRender viewport;
    const double delta = 1.0 / options.FrameRate;
    const auto period = std::chrono::duration<double>(delta);
    int logLines = core.DrainLog();
    Tessaly::AnimationState first;
    // The starting position is read before any frame runs; the loop compares against it to tell
    // whether tracking data reaches the camera.
    core.CameraState(&first);
    bool cameraMoved = false;
    // Adds up only the pose push and the two update calls, so rendering, log printing and waiting
    // don't count towards the time per frame.
    std::chrono::duration<double> busy{0};
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame)
    {
        // A second into the session the operator adds a frame rate and picks a colour space.
        if (frame == static_cast<int>(options.FrameRate))
        {
            Tessaly::FrameRatePreset preset;
            preset.Name = String("25");
            preset.Numerator = 25;
            preset.Denominator = 1;
            // The preset is added by the call inside the print's arguments, so the print can't be
            // removed without moving that call. Starting the take below works the same way.
            std::printf("  [host] frame %d: new frame-rate preset %u, colour space ACEScg\n", frame,
                        core.SetPreset(0, &preset));
            core.SetOutputColorSpace(String("ACEScg"));
        }
        if (frame == takeStart)
            std::printf("  [host] frame %d: start take: %s\n", frame, core.StartRecording() ? "started" : "refused");
        if (frame == takeStop)
        {
            // The video count printed here leaves out the current frame, which is only offered
            // further down if the core is still recording.
            takeId = core.StopRecording();
            std::printf("  [host] frame %d: stop take: id %u, %d video frames\n", frame, takeId, videoFrames);
        }
        const auto start = std::chrono::steady_clock::now();
        // Time comes from the frame number and not from the clock, so the scripted path is the
        // same in each run, however late a frame is.
        const double time = frame * delta;
        // The pose goes in before the update, so the core has this frame's pose when it updates.
        // With the other tracker the host pushes nothing.
        if (pushesPoses)
        {
            Tessaly::Vector position;
            Tessaly::Rotator rotation;
            ScriptedCameraPath(time, position, rotation);
            core.PushPose(&position, &rotation, time);
        }
        core.MainUpdate(time, delta, 0, 0.0, false);
        Tessaly::Timecode timecode;
        // Frame 90 at 60 frames per second has time 1.5, which gives second 1 and frame 30.
        timecode.Seconds = static_cast<int32_t>(time);
        timecode.Frames = frame % static_cast<int32_t>(options.FrameRate);
        core.MainLateUpdate(delta, &timecode);
        busy += std::chrono::steady_clock::now() - start;
        Tessaly::AnimationState state;
        // Read after both updates, so the rendered image, the movement check and the printed line
        // all use this frame's camera.
        core.CameraState(&state);
        // The media capture hands the rendered viewport over while the take records.
        if (core.IsRecording() && core.WriteVideoFrame(&viewport.Render(state)))
            ++videoFrames;
        // Once true it stays true, so a camera that returns to its starting point still counts as
        // moved. Only the position is compared, not the rotation.
        cameraMoved = cameraMoved || state.Position.x != first.Position.x || state.Position.y != first.Position.y ||
                      state.Position.z != first.Position.z;
        // Prints about once a second and at the end: with the defaults, frames 0, 60, 120 and 179.
        if (frame % static_cast<int>(options.FrameRate) == 0 || frame == frames - 1)
            PrintCameraState(frame, core.TrackerState(), state);
        // Draining on each frame keeps the queue short and prints the core's lines close to the
        // frame that caused them.
        logLines += core.DrainLog();
        // The wake-up time advances by a fixed step from the last target, not from now, so a slow
        // frame is made up for by shorter waits and delays don't add up.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        std::this_thread::sleep_until(next);
    }

    core.ShutdownTracker();
    logLines += core.DrainLog();

    std::printf("Export of the take:\n");
    // The id is tested first, so without a take nothing is exported and the run counts as failed.
    const bool exported = takeId != 0 && ExportTake(library, takeId, project / "Exports");
    logLines += core.DrainLog();

    std::printf("Files of the take:\n");
    // Only the recordings folder is counted, not its subfolders or the exports; the exit code
    // needs exactly three files here.
    const int takeFiles = ListTakeFiles(project / "Recordings", takeId);
    std::printf("Files of the session:\n");
    ListFiles(project);
    // The per-user folder is listed only if the environment names one; an unset variable gives
    // null and skips it.
    if (const char* appdata = std::getenv("APPDATA"))
        ListFiles(std::filesystem::path(appdata) / "Corvel" / "Vantor");
    std::printf("Summary: %s tracker, %d frames at %.0f fps, %.2f us per frame in the core, camera %s, %d log "
                "lines, GlobalSettings.cfg written %d times, ProjectSettings.cfg written %d times, take %u with %d "
                "files and %d video frames, export %s\n",
                options.Tracker.c_str(), frames, options.FrameRate, frames ? busy.count() * 1e6 / frames : 0.0,
                cameraMoved ? "moved" : "did not move", logLines, configWrites, projectWrites, takeId, takeFiles,
                videoFrames, exported ? "written" : "failed");
    // The take's recording, metadata and video files, and its exported files.
    return cameraMoved && configWrites > 0 && projectWrites > 0 && takeId != 0 && takeFiles == 3 && exported ? 0 : 1;
}
