#pragma once

#include "Tessaly/Export.h"
#include "Tessaly/GlobalSectionRecords.h"

// The miscellaneous camera settings: clip planes and the camera shape's scale.
namespace Tessaly::API
{

TESSALY_C_API void MISC_GetMiscellaneousSettings(MiscellaneousSettings* out);
TESSALY_C_API void MISC_SetMiscellaneousSettings(const MiscellaneousSettings* in);

}
