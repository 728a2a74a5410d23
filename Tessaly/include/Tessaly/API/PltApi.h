#pragma once

#include <cstdint>
#include "Tessaly/Export.h"

// The platform the host runs on.
namespace Tessaly::API
{

// The host platform byte the companion link reports to the app.
TESSALY_C_API void PLT_SetPlatformID(const uint8_t* id);

}
