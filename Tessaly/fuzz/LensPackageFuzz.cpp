// The lens package reader: any bytes as the "LensPackage" of the per-user settings, each lens
// read then imported as ImportExternalLensAsset imports an engine asset.
#include <cstddef>
#include <cstdint>

#include "FuzzStores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TessalyFuzz::FuzzPackage("LensPackage", data, size, [](const Tessaly::GlobalSettings& read, Tessaly::GlobalSettings& into) {
        for (int32_t index = 0; index < read.GetNumLensProfiles(); ++index)
        {
            const Tessaly::AssetIdentifier id = read.GetLensIDByIndex(index);
            if (const Tessaly::LensProfile* lens = read.GetLensProfile(id))
                into.ImportLensProfile(id, *lens);
        }
    });
    return 0;
}
