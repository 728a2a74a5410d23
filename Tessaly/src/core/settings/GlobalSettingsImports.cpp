/*
 * Imports a profile or format by erasing the entry under its id and then adding the new one, since
 * the lens and format adders leave an existing entry as it is.
 */
#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

void GlobalSettings::ImportLensProfile(const AssetIdentifier& id, const LensProfile& profile)
{
    LensProfile copy = profile;
    copy.AssetIdentifier = id;
    Lenses.erase(id);
    AddLensProfile(id, copy);
}

void GlobalSettings::ImportCameraProfile(const AssetIdentifier& id, const CameraProfile& profile)
{
    CameraProfile copy = profile;
    copy.AssetIdentifier = id;
    Cameras.erase(id);
    AddCameraProfile(id, copy);
}

void GlobalSettings::ImportOutputFormat(uint32_t id, OutputFormat& format)
{
    Formats.erase(id);
    AddOutputFormat(&format);
}

}
