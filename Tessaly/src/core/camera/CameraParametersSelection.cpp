#include <algorithm>
#include <iterator>
#include <string>

#include "core/Log.h"
#include "core/camera/CameraParameters.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "core/settings/StoreOwner.h"

// Choosing the lens, output format and camera profile of the project.
namespace Tessaly
{

namespace
{

// A record from the C API may carry any count; only slots that exist are looked at.
bool ListsFormat(const CameraProfile& camera, uint32_t formatId)
{
    const auto& formats = camera.OutputFormats;
    const int32_t count = std::clamp(formats.Count, int32_t{0}, static_cast<int32_t>(std::size(formats.Items)));
    return std::find(formats.Items, formats.Items + count, formatId) != formats.Items + count;
}

// The first slot, also when the list is empty.
uint32_t FirstListedFormat(const CameraProfile& camera)
{
    return camera.OutputFormats.Items[0];
}

}

bool CameraParameters::SetCameraSettings(CameraSettings camera)
{
    if (Owner.IsRecording())
    {
        TESSALY_LOG(Level::Warning, std::string("Cannot change camera while recording."));
        return false;
    }
    if (!camera.LensProfile.IsAssetReference() && Global.GetLensProfile(camera.LensProfile) == nullptr)
    {
        TESSALY_LOG(Level::Warning, std::string("Invalid lens profile provided."));
        return false;
    }
    if (Global.GetOutputFormat(camera.OutputFormat) == nullptr)
        TESSALY_LOG(Level::Warning, std::string("Invalid output format provided."));
    const CameraProfile* profile = Global.GetCameraProfile(camera.CameraProfile);
    if (!camera.CameraProfile.IsAssetReference() && profile == nullptr)
    {
        TESSALY_LOG(Level::Warning, std::string("Invalid camera profile provided."));
        return false;
    }
    if (camera.CameraProfile != Project.GetCameraSettings().CameraProfile && !camera.CameraProfile.IsAssetReference() &&
        !ListsFormat(*profile, camera.OutputFormat))
        camera.OutputFormat = FirstListedFormat(*profile);

    Project.SetCameraSettings(camera);
    ReapplyLensValues();
    return true;
}

void CameraParameters::SanitizeCameraSettings()
{
    CameraSettings camera = Project.GetCameraSettings();
    if (!camera.LensProfile.IsAssetReference() && Global.GetLensProfile(camera.LensProfile) == nullptr)
        camera.LensProfile = Global.GetLensIDByIndex(0);

    const CameraProfile* profile = Global.GetCameraProfile(camera.CameraProfile);
    if (profile == nullptr && !camera.CameraProfile.IsAssetReference())
    {
        camera.CameraProfile = Global.GetCameraIDByIndex(0);
        profile = Global.GetCameraProfile(camera.CameraProfile);
        if (profile != nullptr)
            camera.OutputFormat = FirstListedFormat(*profile);
        // Without any camera profile a format that still exists is kept, else the first one.
        else if (Global.GetOutputFormat(camera.OutputFormat) == nullptr)
            camera.OutputFormat = Global.GetFormatIDByIndex(0);
    }
    else if (profile != nullptr &&
             (Global.GetOutputFormat(camera.OutputFormat) == nullptr || !ListsFormat(*profile, camera.OutputFormat)))
    {
        camera.OutputFormat = FirstListedFormat(*profile);
    }

    // Stores, counts and fires only when the repair changed something.
    Project.SetCameraSettings(camera);
    ReapplyLensValues();
}

}
