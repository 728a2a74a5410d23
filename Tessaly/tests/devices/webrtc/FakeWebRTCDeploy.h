#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/LogQueue.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TrackerRig.h"

namespace TessalyTest
{

// A deploy folder whose vantor-webrtc is the fake WebRTC process, told what to do (see
// FakeWebRTCProcess.cpp). The signalling server is not there, so its start fails.
class FakeWebRTCDeploy
{
public:
    explicit FakeWebRTCDeploy(const std::string& behaviour)
    {
        std::filesystem::create_symlink(FAKE_WEBRTC_PROCESS_PATH, folder / "vantor-webrtc");
        std::ofstream(folder / "fake-behaviour") << behaviour << "\n";
    }

    std::string Path() const { return folder.Path().string() + "/"; }

private:
    TempFolder folder;
};

// Drains the core's log into lines until one ends with the message at the level.
inline bool WaitForLine(std::vector<Tessaly::LogEntry>& lines, const std::string& message, Tessaly::LogLevel level)
{
    return WaitUntil([&] {
        for (Tessaly::LogEntry& line : DrainLog())
            lines.push_back(std::move(line));
        return HasLine(lines, message, level);
    });
}

}
