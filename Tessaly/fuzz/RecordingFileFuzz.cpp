// The take file reader: any bytes as a ".rec" image. A take it accepts is written again, and that
// image must read back to the same take.
#include <cstddef>
#include <cstdint>

#include "FuzzStores.h"
#include "takes/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TessalyFuzz::Stores stores;
    const Tessaly::Recording take(TessalyFuzz::Text(data, size), stores.Global);
    if (take.ID != 0)
    {
        const std::string written = take.Save();
        const Tessaly::Recording again(written, stores.Global);
        TessalyFuzz::Require(again.ID == take.ID, "the written take reads back");
        TessalyFuzz::Require(again.Raw()->TrackingTimes.size() == take.Raw()->TrackingTimes.size() &&
                                 again.Raw()->CameraKeyFrameCount() == take.Raw()->CameraKeyFrameCount(),
                             "the written take keeps its keyframes");
    }
    TessalyFuzz::DrainLog();
    return 0;
}
