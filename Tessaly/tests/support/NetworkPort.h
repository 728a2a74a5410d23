#pragma once

#include <cstdint>
#include <string>

namespace TessalyTest
{

enum class PortProtocol
{
    Udp,
    Tcp
};

// A port on this machine, as a test waits for it.
struct NetworkPort
{
    PortProtocol Protocol;
    uint16_t Number;
};

// The fixed ports the system listens at: the companion-app server's discovery responder on every
// address, the tracker service on 127.0.0.1.
inline constexpr NetworkPort CompanionDiscoveryPort{PortProtocol::Udp, 8880};
inline constexpr NetworkPort TrackerServicePort{PortProtocol::Tcp, 5500};

// "UDP port 8880".
std::string Describe(const NetworkPort& port);

}
