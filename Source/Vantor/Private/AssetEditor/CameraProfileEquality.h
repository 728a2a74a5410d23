// Whether a camera working copy still matches its saved copy: texts ignore case, formats compare
// one by one in order, the package identifier compares whole.
#pragma once

#include "Records/VantorCameraStructs.h"

bool CameraProfileSettingsEqual(const FCameraProfileSettings& A, const FCameraProfileSettings& B);
