// The reader of "ProjectSettings.cfg": any bytes as the file's text, read into the project
// store and the live camera. What it loads is written and must read back.
#include <cstddef>
#include <cstdint>

#include "FuzzStores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TessalyFuzz::Stores stores;
    if (Tessaly::Serialization::LoadProjectSettings(TessalyFuzz::Text(data, size), stores.Project, stores.Camera()))
    {
        const std::string written = Tessaly::Serialization::WriteProjectSettings(stores.Project, stores.Camera());
        TessalyFuzz::Stores again;
        TessalyFuzz::Require(Tessaly::Serialization::LoadProjectSettings(written, again.Project, again.Camera()),
                             "the written project settings read back");
    }
    TessalyFuzz::DrainLog();
    return 0;
}
