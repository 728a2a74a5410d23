// The take file reader: any bytes as a ".rec" image, and as a file read as it is built, which
// must take the same take or refuse it the same. A take it accepts is written again, and that
// image must read back to the same take.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <limits>

#include "FuzzStores.h"
#include "core/settings/FrameRateTerms.h"
#include "takes/FileByteReader.h"
#include "takes/Recording.h"

namespace
{

// The bytes as an open file, read from its start.
int FileOf(const uint8_t* data, size_t size)
{
    const int descriptor = memfd_create("take", MFD_CLOEXEC);
    TessalyFuzz::Require(descriptor >= 0 && (size == 0 || ::write(descriptor, data, size) == static_cast<ssize_t>(size)) &&
                             ::lseek(descriptor, 0, SEEK_SET) == 0,
                         "the fuzz input becomes a file");
    return descriptor;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TessalyFuzz::Stores stores;
    const Tessaly::Recording take(TessalyFuzz::Text(data, size), stores.Global);
    Tessaly::FileByteReader file(FileOf(data, size), size);
    const Tessaly::Recording fromFile(file, stores.Global);
    TessalyFuzz::Require(fromFile.ID == take.ID, "the file reader takes what the image reader takes");
    if (take.ID != 0)
    {
        // A take is read only with a rate and a speed every frame rule can use, and every frame
        // it counts lies within its duration.
        TessalyFuzz::Require(take.FrameRate.Numerator >= 1 && take.FrameRate.Numerator <= Tessaly::MaxFrameRateTerm &&
                                 take.FrameRate.Denominator >= 1 &&
                                 take.FrameRate.Denominator <= Tessaly::MaxFrameRateTerm,
                             "the take's rate has usable terms");
        TessalyFuzz::Require(Tessaly::PlayableSpeed(take.Settings.RecordingSpeed) == take.Settings.RecordingSpeed,
                             "the take's speed plays");
        const uint32_t frames = take.GetNumFrames();
        TessalyFuzz::Require(frames == 0 || frames == std::numeric_limits<uint32_t>::max() ||
                                 take.GetFrameTime(frames - 1) <= take.GetDuration() * (1.0 + 1e-5) + 1e-6,
                             "the take's frames fit its duration");
        const std::string written = take.Save();
        TessalyFuzz::Require(fromFile.Save() == written, "the file reader builds the same take");
        const Tessaly::Recording again(written, stores.Global);
        TessalyFuzz::Require(again.ID == take.ID, "the written take reads back");
        TessalyFuzz::Require(again.Raw()->TrackingTimes.size() == take.Raw()->TrackingTimes.size() &&
                                 again.Raw()->CameraKeyFrameCount() == take.Raw()->CameraKeyFrameCount(),
                             "the written take keeps its keyframes");
    }
    TessalyFuzz::DrainLog();
    return 0;
}
