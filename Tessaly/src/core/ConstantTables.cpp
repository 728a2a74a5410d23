/*
 * Defines the constant name tables that the header declares.
 */
#include "core/ConstantTables.h"

namespace Tessaly
{

const std::array<std::string_view, 3> VideoFileExtensions = {".mp4", ".avi", ".mov"};

// Order is meaning here: code 5 must find SOCKET_PORT_ALREADY_IN_USE, so an entry inserted midway
// shifts all later names.
const std::array<std::string_view, 12> StartupResultNames = {
    "RAKNET_STARTED",
    "RAKNET_ALREADY_STARTED",
    "INVALID_SOCKET_DESCRIPTORS",
    "INVALID_MAX_CONNECTIONS",
    "SOCKET_FAMILY_NOT_SUPPORTED",
    "SOCKET_PORT_ALREADY_IN_USE",
    "SOCKET_FAILED_TO_BIND",
    "SOCKET_FAILED_TEST_SEND",
    "PORT_CANNOT_BE_ZERO",
    "FAILED_TO_CREATE_NETWORK_THREAD",
    "COULD_NOT_GENERATE_GUID",
    "STARTUP_OTHER_FAILURE",
};

}
