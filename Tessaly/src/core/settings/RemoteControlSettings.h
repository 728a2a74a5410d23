#pragma once

#include "Tessaly/String.h"

namespace Tessaly
{

// Where the OSC server and the capture listener bind, and the senders each hears: numeric
// IPv4 addresses, the lists separated by commas or blanks. Empty: every interface, every sender.
struct RemoteControlSettings
{
    String OSCBindAddress;
    String OSCAllowedSenders;
    String ShogunBindAddress;
    String ShogunAllowedSenders;

    bool operator==(const RemoteControlSettings& other) const = default;
};

}
