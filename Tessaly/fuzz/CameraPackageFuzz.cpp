// The camera package reader: any bytes as the "CameraProfile" package of the per-user settings,
// each camera read then imported as ImportExternalCameraAsset imports an engine asset.
#include <cstddef>
#include <cstdint>

#include "FuzzStores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TessalyFuzz::FuzzPackage("CameraProfile", data, size, [](const Tessaly::GlobalSettings& read, Tessaly::GlobalSettings& into) {
        for (int32_t index = 0; index < read.GetNumCameraProfiles(); ++index)
        {
            const Tessaly::AssetIdentifier id = read.GetCameraIDByIndex(index);
            if (const Tessaly::CameraProfile* camera = read.GetCameraProfile(id))
                into.ImportCameraProfile(id, *camera);
        }
    });
    return 0;
}
