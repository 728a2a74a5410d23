// The files the core writes for its user and for a project. A test program that runs several
// cases against its one core removes them between cases, so that each case's initialisation
// finds none, as in a fresh home.
#pragma once

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "Tessaly/API/CfgApi.h"

namespace TessalyTest
{

// The core writes its settings files on a thread of its own, and a frame only hands their state
// over; a forced save returns once both files hold the newest state. For a test that reads them.
inline void AwaitCoreSettingsFiles()
{
    Tessaly::API::CFG_ForceSaveAll(false);
}

// Runs the host's frames, a millisecond apart, until the condition holds: a settings callback
// comes in a frame after the write. False when it still does not hold after five seconds.
template <typename FrameType, typename ConditionType>
bool FramesUntil(FrameType&& Frame, ConditionType&& Condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline void RemoveCoreFiles(const std::filesystem::path& UserDataFolder, const std::filesystem::path& ProjectFolder)
{
    std::error_code Ignored;
    for (const std::filesystem::path& Written : {UserDataFolder / "Corvel", ProjectFolder / "ProjectSettings.cfg",
                                                 ProjectFolder / "Recordings", ProjectFolder / "Snapshots"})
        std::filesystem::remove_all(Written, Ignored);
}

// Runs Initialise, the fixture's initialisation of the core, so that every case of the process
// finds the core as a fresh process would: from the fixture's second case on, the core's files an
// earlier case wrote go first and its settings are put back to the defaults after. The first case
// keeps everything, as a second editor process shares its parent's home. False when either fails.
template <typename InitialiseType>
bool InitialiseAsInAFreshProcess(const std::filesystem::path& UserDataFolder, const std::filesystem::path& ProjectFolder,
                                 InitialiseType&& Initialise)
{
    static bool earlierCase = false;
    const bool afterAnEarlierCase = std::exchange(earlierCase, true);
    if (afterAnEarlierCase)
        RemoveCoreFiles(UserDataFolder, ProjectFolder);
    return std::forward<InitialiseType>(Initialise)() && (!afterAnEarlierCase || Tessaly::API::CFG_ResetAllSettingsToDefault());
}

}
