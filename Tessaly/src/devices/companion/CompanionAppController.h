#pragma once

#include <cstdint>
#include <optional>

#include "devices/companion/CompanionAppNetworkManager.h"
#include "devices/companion/CompanionPackageHandler.h"
#include "devices/joysticks/ARKitJoystickController.h"

namespace Tessaly
{

// The companion-app server while it runs: owned by Main, built when the server starts and
// destroyed when it stops. Each HandlePackage takes one message from the transport and carries
// out the tablet's package.
class CompanionAppController
{
public:
    // started tells whether the transport came up; Main drops the controller when it did not.
    CompanionAppController(const CompanionAppSettings& settings, const CompanionLinkAccess& access,
                           CompanionLinkHost& host, bool& started, CompanionLinkOptions options = {});

    // False when nothing was waiting. Watches first for the last client leaving.
    bool HandlePackage();
    // Sends what changed of the operator's state (everything when full) to every tablet.
    void SendUIPackagesIfRequired(bool full);

    CompanionAppNetworkManager& Network() { return NetworkManager; }
    const CompanionAppNetworkManager& Network() const { return NetworkManager; }

    uint8_t Mode = 0; // the companion-app mode, kept for the host
    CompanionPose Pose; // the last pose package, which the ARKit tracker copies
    ARKitJoystickController JoysticksPrimary;   // the joysticks of the joystick package
    ARKitJoystickController JoysticksSecondary; // the one joystick of the secondary package
    // The full refresh goes out once per controller.
    bool UiPackagesSent = false;

private:
    void WatchForLostClients();

    CompanionLinkHost& Host;
    CompanionAppNetworkManager NetworkManager;
    CompanionPackageHandler Packages;
    // Per controller: a server started again must not count the clients of the one before.
    std::optional<uint8_t> PreviousLinkState;
};

}
