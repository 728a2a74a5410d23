/*
 * Decides whether a PNG or JPG request can go ahead, correcting an excessive width in place and
 * refusing values that cannot be corrected.
 */
#include "takes/export/ImageExportChecks.h"

#include "core/Log.h"

namespace Tessaly
{

bool CheckImageExportSettings(ReviewExportSettings& settings)
{
    constexpr uint8_t TypePNG = 1;
    constexpr uint8_t TypeJPG = 2;
    // Leaving first means that a zero width or quality in unused image settings cannot block
    // another export type.
    if (settings.Type != TypePNG && settings.Type != TypeJPG)
        return true;
    if (settings.ImageSettings.Width == 0)
    {
        TESSALY_LOG_AS("Export", Level::Error, "Trying to do image export with width 0! Aborting export!");
        return false;
    }
    if (settings.ImageSettings.Width > MaxExportImageWidth)
    {
        settings.ImageSettings.Width = MaxExportImageWidth;
        TESSALY_LOG_AS("Export", Level::Warning,
                       "Export image width capped at 8192 - excessively large image lead to crashes. ");
    }
    // Quality matters to JPG alone; 1 and 100 pass, 0 and 101 are refused.
    if (settings.Type == TypeJPG && (settings.ImageSettings.JPGQuality == 0 || settings.ImageSettings.JPGQuality > 100))
    {
        TESSALY_LOG_AS("Export", Level::Error,
                       "Trying to do JPG export with invalid quality settings (must be in range [1, 100])! Aborting export!");
        return false;
    }
    return true;
}

}
