#pragma once

#include <string>

namespace Tessaly
{
class ChildProcess;
}

namespace Tessaly::WebRTC
{

// The folder of the node runtime and the signalling script: the deploy folder with its last
// element taken off three times (a trailing separator leaves an empty last element), then
// "Tessaly/Thirdparty/WebRTC/".
std::string SignallingServerBaseFolder(const std::string& deployFolder);

// Starts the signalling script under node on the port, as a child the caller owns and ends.
bool LaunchSignallingServer(const std::string& deployFolder, const std::string& port, ChildProcess& server);

}
