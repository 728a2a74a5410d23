/*
 * Derives the place of the node runtime and the signalling script from the deploy folder and
 * starts the script as a child process. Paths are cut as plain text, without looking at the disk,
 * so ".." counts as an element like any other.
 */
#include "devices/webrtc/SignallingServer.h"

#include "core/Log.h"
#include "devices/trackers/ChildProcess.h"

namespace Tessaly::WebRTC
{

namespace
{

constexpr char ThirdPartyFolder[] = "Tessaly/Thirdparty/WebRTC/";
constexpr char NodeProgram[] = "NodeJS/node";
constexpr char SignallingScript[] = "NodeJS/meetpoint-nodejs/meetpoint.js";
constexpr int ElementsAboveTheDeployFolder = 3;

// The root separator of an absolute path stays.
std::string WithoutLastElement(const std::string& path)
{
    const size_t separator = path.rfind('/');
    if (separator == std::string::npos)
        return "";
    return separator == 0 ? "/" : path.substr(0, separator);
}

}

std::string SignallingServerBaseFolder(const std::string& deployFolder)
{
    // "/opt/app/bin/deploy" shrinks to "/opt/app/bin", "/opt/app" and "/opt", which gives
    // "/opt/Tessaly/Thirdparty/WebRTC/".
    std::string base = deployFolder;
    for (int step = 0; step < ElementsAboveTheDeployFolder; ++step)
        base = WithoutLastElement(base);
    // An empty base stays empty, keeping the result relative, and the root does not get a second
    // separator.
    if (!base.empty() && base.back() != '/')
        base += '/';
    return base + ThirdPartyFolder;
}

bool LaunchSignallingServer(const std::string& deployFolder, const std::string& port, ChildProcess& server)
{
    const std::string base = SignallingServerBaseFolder(deployFolder);
    std::string error;
    if (!server.Start(base + NodeProgram, {base + SignallingScript, port}, error))
    {
        TESSALY_LOG(Level::Error, "CreateProcess failed.");
        return false;
    }
    TESSALY_LOG(Level::Info, "Successfully created Signalling Server.");
    return true;
}

}
