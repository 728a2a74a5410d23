#pragma once

#include "Tessaly/ReviewExportSettings.h"

namespace Tessaly
{

constexpr uint16_t MaxExportImageWidth = 8192;

// The checks of a PNG or JPG export request, made on the request's own copy of the
// settings: false, with the reason logged, when the export cannot go ahead. A width above
// the maximum is capped in the copy with a warning. Other export types pass unchanged.
bool CheckImageExportSettings(ReviewExportSettings& settings);

}
