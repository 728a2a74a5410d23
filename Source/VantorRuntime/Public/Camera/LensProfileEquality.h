// Whether two lens records describe the same lens, so that the assets loaded for one serve the
// other. Texts compare ignoring case, floats by value (NaN never matches); loaded assets are not
// compared, except the curve assets a pair holds.
#pragma once

#include "Records/VantorLensStructs.h"

VANTORRUNTIME_API bool LensProfileSettingsEqual(const FLensProfileSettings& A, const FLensProfileSettings& B);
