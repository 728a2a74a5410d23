/*
 * Connects the companion transport to the package handler: each call checks whether the last
 * client left, takes one message and passes on its package, if it carries one.
 */
#include "devices/companion/CompanionAppController.h"

#include "core/Log.h"
#include "core/Main.h"

namespace Tessaly
{

CompanionAppController::CompanionAppController(const CompanionAppSettings& settings,
                                               const CompanionLinkAccess& access, CompanionLinkHost& host,
                                               bool& started, CompanionLinkOptions options)
    : Mode(settings.Mode), JoysticksPrimary(Main::Get().Bindings()), JoysticksSecondary(Main::Get().Bindings()),
      Host(host), NetworkManager(host, options),
      Packages(Main::Get(), Pose, JoysticksPrimary, JoysticksSecondary)
{
    TESSALY_LOG(Level::Info, "Companion App Controller Started");
    started = NetworkManager.Startup(settings, access);
    if (started)
        TESSALY_LOG(Level::Info, "Companion App Network Manager Started");
}

bool CompanionAppController::HandlePackage()
{
    WatchForLostClients();
    const uint8_t* data = nullptr;
    uint8_t type = 0;
    uint32_t length = 0;
    if (!NetworkManager.Update(data, type, length))
        return false;
    // Null data means the transport dealt with the message itself; the result is still true, so a
    // caller can keep draining. The bytes are only valid until the next Update.
    if (data)
        Packages.Handle({data, length});
    return true;
}

void CompanionAppController::WatchForLostClients()
{
    const uint8_t current = NetworkManager.GetLinkState();
    // Only the step from connected (2) to listening without clients (1) counts. The first call has
    // no previous state and cannot report a loss.
    if (PreviousLinkState == 2 && current == 1)
        Host.OnCompanionClientsLost();
    PreviousLinkState = current;
}

}
