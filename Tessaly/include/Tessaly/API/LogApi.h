#pragma once

#include <cstdint>

#include "Tessaly/Export.h"

namespace Tessaly::API
{

// The host drains the core's log one line at a time: ask for the size (length + 1,
// 0 when empty), then fetch into a buffer of at least that size.
TESSALY_C_API uint32_t LOG_GetNextMessageSize();
TESSALY_C_API bool LOG_GetNextMessage(char* buffer, uint32_t* length, uint8_t* level);
// The most verbose level the host shows (0 error to 4 very verbose): the core neither makes nor
// queues lines above it. Every level until the host says otherwise.
TESSALY_C_API void LOG_SetMostVerboseLevel(uint8_t level);

}
