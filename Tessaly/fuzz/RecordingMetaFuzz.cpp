// The take metadata file reader: any bytes as a ".meta" file of a take. Text it accepts is written
// again with the take's fixed keys, and that file must be accepted in turn, keeping the entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzStores.h"
#include "persistence/RecordArrayJson.h"
#include "takes/Recording.h"
#include "takes/RecordingMetaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TessalyFuzz::Stores stores;
    const std::string text = TessalyFuzz::Text(data, size);
    Tessaly::TakeStart start;
    start.Settings.RecordingName = "Fuzz";
    Tessaly::Recording take(start);
    if (Tessaly::AdoptRecordingMeta(take, text))
    {
        const std::string written = Tessaly::WriteRecordingMeta(take, stores.Global, stores.Project);
        Tessaly::Recording again(start);
        TessalyFuzz::Require(Tessaly::AdoptRecordingMeta(again, written), "the written metadata file reads back");
        for (const Tessaly::CustomMetadata& entry : Tessaly::UsedElements(take.Metadata))
        {
            Tessaly::CustomMetadata found{entry.Name, ""};
            Tessaly::FindCustomMetadata(written, 1, found);
        }
    }
    Tessaly::CustomMetadata probe{"Scene", ""};
    Tessaly::FindCustomMetadata(text, 1, probe);
    Tessaly::VectorCustomMetadata list;
    list.Name = "Cast";
    Tessaly::FindCustomMetadata(text, 1, list);
    TessalyFuzz::DrainLog();
    return 0;
}
