/*
 * Turns peer startup results and GUIDs into text.
 */
#include "devices/companion/CompanionPeer.h"

namespace Tessaly
{

const char* StartupResultName(StartupResult result)
{
    // Indexed by the numeric value of StartupResult, so the order must match the enum: 5 gives
    // SOCKET_PORT_ALREADY_IN_USE.
    static constexpr const char* Names[] = {
        "RAKNET_STARTED",          "RAKNET_ALREADY_STARTED",
        "INVALID_SOCKET_DESCRIPTORS", "INVALID_MAX_CONNECTIONS",
        "SOCKET_FAMILY_NOT_SUPPORTED", "SOCKET_PORT_ALREADY_IN_USE",
        "SOCKET_FAILED_TO_BIND",   "SOCKET_FAILED_TEST_SEND",
        "PORT_CANNOT_BE_ZERO",     "FAILED_TO_CREATE_NETWORK_THREAD",
        "COULD_NOT_GENERATE_GUID", "STARTUP_OTHER_FAILURE",
    };
    const auto index = static_cast<size_t>(result);
    // A value outside the table, negative ones included after the cast, gives an empty string.
    return index < std::size(Names) ? Names[index] : "";
}

std::string GuidText(uint64_t guid)
{
    return std::to_string(guid);
}

}
