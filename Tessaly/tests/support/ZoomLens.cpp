/*
 * Picks the first lens profile covering 24 to 84 mm and sets it on the project's camera.
 */
#include "support/ZoomLens.h"

#include "core/Main.h"

namespace TessalyTest
{

bool EquipZoomLens()
{
    Tessaly::Main& main = Tessaly::Main::Get();
    for (const auto& [id, lens] : main.Global().LensProfiles())
        if (lens.MinFocalLength <= 24.0f && lens.MaxFocalLength >= 84.0f)
        {
            // A copy, so the other camera settings carry over unchanged.
            Tessaly::CameraSettings camera = main.Project().GetCameraSettings();
            camera.LensProfile = id;
            return main.CameraParams().SetCameraSettings(camera);
        }
    return false;
}

}
