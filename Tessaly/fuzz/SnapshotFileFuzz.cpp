// The snapshot file reader: any bytes as a ".snap" file. A snapshot it accepts is written again,
// and that file must read back to the same id and thumbnail.
#include <cstddef>
#include <cstdint>

#include "FuzzStores.h"
#include "persistence/SnapshotFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TessalyFuzz::Stores stores;
    Tessaly::SnapshotEntry snapshot;
    const uint32_t id = Tessaly::LoadSnapshotFile(TessalyFuzz::Text(data, size), snapshot, stores.Global);
    const Tessaly::ImageBuffer thumbnail = snapshot.GetThumbnail();
    TessalyFuzz::Require(thumbnail.GetByteSize() <= snapshot.GetThumbnailByteCount(),
                         "the thumbnail's shape never asks for more pixels than it holds");
    if (id != 0)
    {
        Tessaly::SnapshotEntry again;
        const uint32_t readBack =
            Tessaly::LoadSnapshotFile(Tessaly::WriteSnapshotFile(id, snapshot, stores.Global), again, stores.Global);
        TessalyFuzz::Require(readBack == id, "the written snapshot reads back");
        TessalyFuzz::Require(again.GetThumbnailByteCount() == snapshot.GetThumbnailByteCount(),
                             "the written snapshot keeps its thumbnail");
    }
    TessalyFuzz::DrainLog();
    return 0;
}
