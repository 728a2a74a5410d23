#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devices/trackers/ChildProcess.h"
#include "support/TempFolder.h"

namespace TessalyTest
{

// The companion app played by tests/interop/node/tablet.js over real RakNet (raknet-native).
class TabletProcess
{
public:
    explicit TabletProcess(const std::vector<std::string>& arguments);

    // True once the script has started.
    bool Started() const { return Running; }
    // Waits for the script to end; what it saw, or null when it wrote nothing.
    nlohmann::json Finish(std::chrono::milliseconds timeout = std::chrono::seconds(40));
    bool IsRunning() { return Process.IsRunning(); }
    int ExitCode() const { return Exit; }

private:
    TempFolder Folder;
    Tessaly::ChildProcess Process;
    bool Running = false;
    int Exit = -1;
};

}
