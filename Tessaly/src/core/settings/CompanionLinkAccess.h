#pragma once

#include "Tessaly/String.h"

namespace Tessaly
{

// Who may reach the companion-app server, stored beside its port in the per-user settings.
// The defaults keep the server open on every local address without a secret.
struct CompanionLinkAccess
{
    String BindAddress;   // IPv4 address to listen on; empty for every local address
    String PairingSecret; // the tablet must send it as its connection password; empty asks none

    bool operator==(const CompanionLinkAccess& other) const = default;
};

}
