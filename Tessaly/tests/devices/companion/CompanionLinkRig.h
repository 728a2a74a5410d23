#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devices/companion/CompanionAppNetworkManager.h"

namespace TessalyTest
{

// Stands in for Main: what the link asks of it, and what it was told.
class RecordingLinkHost : public Tessaly::CompanionLinkHost
{
public:
    bool IsHudInteractionDisabled() const override { return HudDisabled; }
    uint8_t GetPlatformId() const override { return Platform; }
    int32_t GetConfiguredStreamMode() const override { return StreamMode; }
    void OnCompanionClientConnected() override { ++Connected; }
    void OnCompanionClientsLost() override { ++Lost; }

    bool HudDisabled = false;
    uint8_t Platform = 3;
    int32_t StreamMode = 0;
    int Connected = 0;
    int Lost = 0;
};

// A server on free ports (its discovery responder too), with a short timeout.
struct CompanionLinkRig
{
    CompanionLinkRig();
    bool Start(const Tessaly::CompanionLinkAccess& access = {});
    // Runs the game thread's updates until the condition holds; the user packages handed out
    // are kept in Packages. False when it still does not hold after a long while.
    bool PumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30));
    uint16_t ServerPort() const { return Network.GetServerPort(); }
    uint16_t DiscoveryPort() const { return Network.GetDiscoveryPort(); }

    RecordingLinkHost Host;
    Tessaly::CompanionAppSettings Settings;
    Tessaly::CompanionAppNetworkManager Network;
    std::vector<std::vector<uint8_t>> Packages;
};

// The bytes of a big package as the tablet script builds them: type, then the pattern.
std::vector<uint8_t> PatternPayload(size_t size);
bool IsPatternPackage(const std::vector<uint8_t>& package, size_t size);

// An offline ping from a plain socket; the pong's bytes after the magic, or nothing.
std::vector<uint8_t> PingForReply(uint16_t port);

}
