#pragma once

#include <cstdint>

#include "Tessaly/Export.h"

// The remote-control servers: the OSC command server and the capture listener of the
// motion-capture application. Each binds the per-user "RemoteControl" bind address (every
// interface when empty) and hears only the senders listed there (every sender when empty).
namespace Tessaly::API
{

// False when already running ("OSC Server already running."), when the port is outside 0 to
// 65535 or when it cannot be bound.
TESSALY_C_API bool NET_StartOSCServer(int32_t port);
// False when it was not running. Called from an OSC hook it returns at once; the receive thread
// ends after the hook.
TESSALY_C_API bool NET_StopOSCServer();
TESSALY_C_API bool NET_IsOSCServerRunning();
// False when already running or when the port cannot be bound.
TESSALY_C_API bool NET_StartViconShogunListener(int32_t port);
// Always true.
TESSALY_C_API bool NET_StopViconShogunListener();
TESSALY_C_API bool NET_IsViconShogunListenerRunning();

}
