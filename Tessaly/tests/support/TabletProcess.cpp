/*
 * Runs a node script as a child process and hands its result back through a JSON file in the
 * object's own temporary folder.
 */
#include "support/TabletProcess.h"

#include <fstream>
#include <iostream>

namespace TessalyTest
{

TabletProcess::TabletProcess(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {std::string(VANTOR_INTEROP_NODE_DIR) + "/tablet.js", "--result",
                                    (Folder / "result.json").string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::string error;
    Running = Process.Start(VANTOR_NODE_PATH, all, error);
    if (!Running)
        std::cerr << "node could not start (run scripts/deps): " << error << "\n";
}

nlohmann::json TabletProcess::Finish(std::chrono::milliseconds timeout)
{
    if (!Running)
        return nullptr;
    const std::optional<int> status = Process.WaitForExit(timeout);
    // A script still running at the timeout is ended, and its exit code stays -1.
    if (!status)
        Process.End();
    Exit = status.value_or(-1);
    std::ifstream file(Folder / "result.json");
    if (!file)
        return nullptr;
    // With exceptions off, malformed text gives a discarded value instead of throwing.
    return nlohmann::json::parse(file, nullptr, false);
}

}
