/*
 * Starts the OSC server and the Shogun listener on the caller's port, each with its own bind
 * address and allowed senders from the remote control settings, read at the time of the call.
 */
#include "core/Main.h"

namespace Tessaly
{

namespace
{

ListenOptions Options(const String& bindAddress, const String& allowedSenders)
{
    return {bindAddress.c_str(), SenderAllowList::Parse(allowedSenders.c_str(), "Startup")};
}

}

bool Main::StartOSCServer(int32_t port)
{
    const RemoteControlSettings& remote = Global().GetRemoteControlSettings();
    return OscServer->Startup(port, Options(remote.OSCBindAddress, remote.OSCAllowedSenders));
}

bool Main::StartViconShogunListener(int32_t port)
{
    const RemoteControlSettings& remote = Global().GetRemoteControlSettings();
    return Shogun->Startup(port, Options(remote.ShogunBindAddress, remote.ShogunAllowedSenders));
}

}
