#pragma once

#include "Tessaly/Export.h"

// The engine's multi-user recording flag.
namespace Tessaly::API
{

// While set, the core counts as recording: no take starts and equipment in use stays.
TESSALY_C_API void UEMU_SetIsRecording(bool recording);
TESSALY_C_API bool UEMU_GetIsRecording();

}
