#pragma once

#include <cstdint>

#include "Tessaly/Export.h"

namespace Tessaly::API
{

// The host drains the core's log one line at a time: ask for the size (length + 1,
// 0 when empty), then fetch into a buffer of at least that size.
TESSALY_C_API uint32_t LOG_GetNextMessageSize();
TESSALY_C_API bool LOG_GetNextMessage(char* buffer, uint32_t* length, uint8_t* level);

}
