// The reader of "GlobalSettings.cfg": any bytes as the file's text. What it loads is written
// and must read back.
#include <cstddef>
#include <cstdint>

#include "FuzzStores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TessalyFuzz::Stores stores;
    if (Tessaly::Serialization::LoadGlobalSettings(TessalyFuzz::Text(data, size), stores.Global, stores.Peers()))
    {
        const std::string written = Tessaly::Serialization::WriteGlobalSettings(stores.Global, stores.Peers());
        TessalyFuzz::Stores again;
        TessalyFuzz::Require(Tessaly::Serialization::LoadGlobalSettings(written, again.Global, again.Peers()),
                             "the written global settings read back");
    }
    TessalyFuzz::DrainLog();
    return 0;
}
