/*
 * Binds the core once per process to a scratch project, starts a tracked take, empties the core's
 * log and waits on conditions. StartCustomTrackedTake and RunFramesUntil do not bind the core
 * themselves, so their callers run InitializeOnce first. RunFramesUntil is SpinUntil with a frame
 * played after each failed check, so both share the five-second limit.
 */
#include "BenchCore.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Main.h"
#include "core/LogQueue.h"

namespace VantorBench
{

std::filesystem::path MakeScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vantor-bench-XXXXXX").string();
    // mkdtemp fills in the six X's in place, which is why the pattern is a writable string.
    return mkdtemp(pattern.data());
}

void InitializeOnce()
{
    static const bool initialized = [] {
        const std::filesystem::path root = MakeScratchFolder();
        // Set ahead of MAIN_Initialize, so a lookup during start-up already finds the scratch
        // folder.
        setenv("APPDATA", (root / "appdata").c_str(), 1);
        std::filesystem::create_directories(root / "project");
        return Tessaly::API::MAIN_Initialize(String("VantorBench"), String((root / "project").c_str()),
                                             String(root.c_str()), 100.0f);
    }();
    (void)initialized;
}

bool StartCustomTrackedTake()
{
    Tessaly::TrackerSettings settings;
    Tessaly::API::TRACK_GetTrackerSettings(&settings);
    settings.TrackingMode = Tessaly::TrackerType::Custom;
    Tessaly::Main::Get().Global().SetTrackerSettings(settings);
    Tessaly::API::TRACK_Startup();
    Tessaly::RecordingSettings recording;
    Tessaly::API::REC_GetRecordingSettings(&recording);
    recording.FrameRatePreset = Tessaly::API::PKG_GetFrameRateIDByIndex(0);
    recording.PreRollSeconds = 0.0f;
    Tessaly::API::REC_SetRecordingSettings(&recording, 0);
    return Tessaly::API::REC_StartRecording();
}

void DrainLog()
{
    Tessaly::LogEntry entry;
    while (Tessaly::LogQueue::Front(entry))
        Tessaly::LogQueue::PopFront();
}

bool SpinUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the clock, so one that already holds succeeds at once.
    while (!condition())
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    return true;
}

bool RunFramesUntil(double& time, long& frames, const std::function<bool()>& condition)
{
    return SpinUntil([&] {
        if (condition())
            return true;
        // Time moves on before the frame: three frames from 0 leave it at 0.05.
        Tessaly::API::MAIN_Update(time += 1.0 / 60.0, 1.0 / 60.0, 0, 0.0, false);
        ++frames;
        return false;
    });
}

}
