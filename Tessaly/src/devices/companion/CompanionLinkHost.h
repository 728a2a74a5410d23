#pragma once

#include <cstdint>

namespace Tessaly
{

// What the companion link asks of the core it serves: values it sends to a client that
// connects, and the two moments the core acts on.
class CompanionLinkHost
{
public:
    virtual ~CompanionLinkHost() = default;

    virtual bool IsHudInteractionDisabled() const = 0;
    virtual uint8_t GetPlatformId() const = 0;
    // The stream mode of the per-user settings as they are now.
    virtual int32_t GetConfiguredStreamMode() const = 0;
    // A client connected; the core starts the ARKit tracker if it is configured and absent.
    virtual void OnCompanionClientConnected() = 0;
    // The last client left while the server runs.
    virtual void OnCompanionClientsLost() = 0;
};

}
