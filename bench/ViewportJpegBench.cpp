// The companion app's viewport image: a 1920x1080 RGBA frame compressed to JPEG at quality 50
// and sent through STREAM_SendViewportImageBuffer to a connected raknet-native tablet, against a
// plain TurboJPEG loop compressing the same frame with the same options and one reused handle.
// compress_ms is the core's encoder alone, so the rest of the core's time is the sending.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include "BenchCore.h"
#include "BenchPairs.h"
#include "TestPortLock.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/StreamApi.h"
#include "devices/trackers/ChildProcess.h"
#include "takes/export/ImageHandling.h"
#include "support/TrackerRig.h"

namespace
{

using namespace Tessaly;
using namespace Tessaly::API;

constexpr uint16_t ViewportWidth = 1920;
constexpr uint16_t ViewportHeight = 1080;

// Gradients with a fine texture, so the encoder has about as much to do as with a rendered view.
std::vector<uint8_t> ViewportPixels()
{
    // Four bytes a pixel, rows without padding: 1920 * 1080 * 4 = 8,294,400 bytes.
    std::vector<uint8_t> pixels(size_t{ViewportWidth} * ViewportHeight * 4);
    for (size_t y = 0; y < ViewportHeight; ++y)
        for (size_t x = 0; x < ViewportWidth; ++x)
        {
            uint8_t* pixel = &pixels[(y * ViewportWidth + x) * 4];
            // Multiplying before the integer division keeps the ramp: x = 960 gives 127 and x =
            // 1919 gives 254.
            pixel[0] = static_cast<uint8_t>(x * 255 / ViewportWidth);
            pixel[1] = static_cast<uint8_t>(y * 255 / ViewportHeight);
            // Steps by 7 per column and 13 per row and wraps at 256: x = 36, y = 1 gives 252 + 13
            // = 265, stored as 9.
            pixel[2] = static_cast<uint8_t>((x * 7 + y * 13) & 0xFF);
            pixel[3] = 255;
        }
    return pixels;
}

// Milliseconds per call of the frame's work, run frames times.
double MillisecondsPerFrame(int frames, const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        work();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    // A mean over the whole run, so frames must be above zero: 200 calls taking 800 ms give 4 ms.
    return elapsed.count() / frames;
}

void ViewportJpegToTablet(benchmark::State& state)
{
    VantorBench::InitializeOnce();
    const uint16_t port = TessalyTest::UnusedUdpPort();
    CompanionAppSettings settings;
    MAIN_GetCompanionAppSettings(&settings);
    // The tablet gets the same port as an argument below, and the setting has to be in place
    // before the server starts.
    settings.Port = port;
    MAIN_SetCompanionAppSettings(&settings);
    const std::string portTaken = VantorBench::TakePortAsTheTestsDo(TessalyTest::CompanionDiscoveryPort);
    if (!portTaken.empty())
    {
        state.SkipWithError(portTaken.c_str());
        return;
    }
    if (!MAIN_StartupCompanionApp())
    {
        state.SkipWithError("the companion-app server did not start");
        return;
    }
    ChildProcess tablet;
    std::string error;
    const std::vector<std::string> arguments = {std::string(VANTOR_INTEROP_NODE_DIR) + "/tablet.js",
                                                "--result", "/dev/null", "--port", std::to_string(port),
                                                "--role", "0", "--linger", "60000", "--timeout", "70000"};
    double time = 0.0;
    long frames = 0;
    // Frames are run only once the tablet process has started. Either failure has to shut the
    // server down again, since it is already up.
    if (!tablet.Start(VANTOR_NODE_PATH, arguments, error) ||
        !VantorBench::RunFramesUntil(time, frames, [] { return MAIN_GetCompanionAppConnectionState() == 2; }))
    {
        MAIN_ShutdownCompanionApp();
        state.SkipWithError("the tablet did not connect (run scripts/deps)");
        return;
    }
    std::vector<uint8_t> pixels = ViewportPixels();
    ImageBuffer image;
    // The image only points into pixels, which must stay alive and unresized until the last
    // CompressJPEG call below.
    image.Data = pixels.data();
    image.Width = ViewportWidth;
    image.Height = ViewportHeight;
    image.Format = ImageFormat::RGBA;
    // A frame the core does not take adds 0, so this falls below the iteration count.
    long sent = 0;
    for (auto _ : state)
        sent += STREAM_SendViewportImageBuffer(&image) ? 1 : 0;
    MAIN_ShutdownCompanionApp();
    VantorBench::DrainLog();
    unsigned long jpegSize = 0;
    // Runs after the timed loop, so it adds nothing to the benchmark's own time. The same frame is
    // compressed as often as the loop sent it, and jpegSize keeps the last result.
    state.counters["compress_ms"] =
        MillisecondsPerFrame(static_cast<int>(state.iterations()), [&] { jpegSize = CompressJPEG(50, image).Size; });
    state.counters["jpeg_kB"] = static_cast<double>(jpegSize) / 1000.0;
    state.counters["sent"] = static_cast<double>(sent);
}

void PlainTurboJpegOfTheFrame(benchmark::State& state)
{
    const std::vector<uint8_t> pixels = ViewportPixels();
    tjhandle compressor = tjInitCompress();
    for (auto _ : state)
    {
        unsigned char* bytes = nullptr;
        unsigned long size = 0;
        // With bytes null, TurboJPEG allocates the output itself, hence the tjFree in each pass.
        // The pitch of 0 means tightly packed rows.
        tjCompress2(compressor, pixels.data(), ViewportWidth, 0, ViewportHeight, TJPF_RGBA, &bytes, &size, TJSAMP_444, 50,
                    TJFLAG_FASTDCT);
        benchmark::DoNotOptimize(size);
        tjFree(bytes);
    }
    tjDestroy(compressor);
}

}

// Real time includes waits and work on other threads, which this thread's CPU time would miss.
BENCHMARK(ViewportJpegToTablet)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTurboJpegOfTheFrame)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

// The suffixes come from Iterations(200) and UseRealTime() above, so a change there has to be
// repeated in both names.
[[maybe_unused]] static const bool JpegPair = VantorBenchPair("ViewportJpegToTablet/iterations:200/real_time",
    "PlainTurboJpegOfTheFrame/iterations:200/real_time", "companion viewport JPEG, full HD");
