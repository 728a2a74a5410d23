/*
 * Times exports at two depths: the FBX writer and the image encoders called directly, and whole
 * requests through the EXP calls. The image benchmarks share four prepared pictures, the same size
 * and 24 frames per run, so the pool, the plain loop and the protocol can be compared by items per
 * second. The request benchmarks first store their settings with UseExportSettings, then name only
 * the take, LongTake, in each request. Each benchmark writes under its own folder names.
 */
#include <benchmark/benchmark.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "BenchCore.h"
#include "BenchTakes.h"
#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/RevApi.h"
#include "core/Main.h"
#include "takes/Recording.h"
#include "takes/export/AsyncImageExport.h"
#include "takes/export/FbxExport.h"
#include "takes/export/ImageSequencePaths.h"

namespace
{

namespace fs = std::filesystem;

// The benchmarks' files, removed when the program ends.
struct BenchFiles
{
    const fs::path Root = fs::temp_directory_path() / ("vantor-bench-" + std::to_string(::getpid()));
    ~BenchFiles()
    {
        // The overload with an error code does not throw on a failed removal, which would end the
        // program from inside a destructor.
        std::error_code error;
        fs::remove_all(Root, error);
    }
};

// A folder of its own under the system temp folder, emptied between runs.
fs::path BenchFolder(const char* name)
{
    // Made on the first call and destroyed at program exit, so the files outlive every benchmark
    // that uses them.
    static const BenchFiles files;
    const fs::path folder = files.Root / name;
    // Whatever lies under this name is deleted, so two benchmarks must not share a name. The
    // library may call a benchmark function several times while it settles the iteration count,
    // and each call starts with an empty folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Ten minutes at 60 frames a second: a moving camera with a focus pull.
void BM_FbxExportTenMinuteTake(benchmark::State& state)
{
    constexpr size_t Frames = 36000;
    Tessaly::FbxTakeInfo take;
    take.TakeName = "Long take";
    std::vector<double> times(Frames);
    std::vector<Tessaly::AnimationState> frames(Frames);
    for (size_t i = 0; i < Frames; ++i)
    {
        const float t = static_cast<float>(i) / 60.0f;
        // Computed from the index rather than by adding up steps, so no rounding error builds up;
        // the last frame, 35999, lies at about 599.98 s.
        times[i] = i / 60.0;
        frames[i].Position = {100.0f * std::sin(t), 160.0f, 50.0f * t};
        frames[i].Rotation = Tessaly::Quaternion::FromAxisAngle(0.01f * t, Tessaly::Vector{0.0f, 1.0f, 0.0f});
        frames[i].FocalLength = 35.0f;
        // Runs from 200 to just under 800 over the take, so the focus differs from frame to frame
        // while focal length and sensor stay constant.
        frames[i].FocusDistance = 200.0f + t;
        frames[i].SensorWidth = 36.0f;
        frames[i].SensorHeight = 24.0f;
    }
    const bool ascii = state.range(0) != 0;
    const fs::path path = BenchFolder(ascii ? "fbx-ascii" : "fbx-binary") / "long.fbx";
    Tessaly::ReviewExportSettings settings;
    for (auto _ : state)
    {
        // A new writer for each iteration carries nothing over from the last one, and its
        // construction counts in the time.
        Tessaly::FbxExport writer(ascii);
        if (!writer.ExportRecording(take, 0.0, times, frames, path.c_str(), settings))
            state.SkipWithError("the FBX file was not written");
        // Drained inside the loop so the log cannot grow with the iteration count; the small cost
        // is part of the time.
        VantorBench::DrainLog();
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(BM_FbxExportTenMinuteTake)->Arg(0)->Arg(1)->ArgName("ascii")->Unit(benchmark::kMillisecond);

constexpr int ImageWidth = 1920;
constexpr int ImageHeight = 1080;
constexpr uint32_t FramesPerRun = 24;

// A rendered-looking BGRA frame: gradients with some fine detail, different for every frame.
std::vector<uint8_t> RenderedFrame(uint32_t index)
{
    // Widened before multiplying; one frame takes 1920 * 1080 * 4 = 8,294,400 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(ImageWidth) * ImageHeight * 4);
    // State of a xorshift generator, which would stay at zero forever if it started there; the
    // seeds for indices 0 to 3 do not. A fixed seed gives the same pixels in every program run.
    uint32_t noise = 2463534242u + index;
    for (int y = 0; y < ImageHeight; ++y)
        for (int x = 0; x < ImageWidth; ++x)
        {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            uint8_t* pixel = &pixels[(static_cast<size_t>(y) * ImageWidth + x) * 4];
            // At the right edge 1919 / 8 is 239, so index 3 gives 242 and still fits the byte.
            pixel[0] = static_cast<uint8_t>(x / 8 + index);
            pixel[1] = static_cast<uint8_t>(y / 5);
            // Three random bits add 0 to 7, so the encoders do not meet a perfectly smooth
            // gradient.
            pixel[2] = static_cast<uint8_t>((x + y) / 12 + (noise & 7));
            pixel[3] = 255;
        }
    return pixels;
}

// Built on the first call and kept until the program ends. Four pictures take about 33 MB, where
// one for each of the 24 frames would take about 199 MB.
const std::vector<std::vector<uint8_t>>& Frames()
{
    static const std::vector<std::vector<uint8_t>> frames = [] {
        std::vector<std::vector<uint8_t>> made;
        for (uint32_t i = 0; i < 4; ++i)
            made.push_back(RenderedFrame(i));
        return made;
    }();
    return frames;
}

// Picks a picture by remainder, so frame 5 shows picture 1. The buffer points into the shared
// pictures without copying them: it stays valid for worker threads, but nothing may write through
// it despite the const_cast.
Tessaly::ImageBuffer View(uint32_t index)
{
    const std::vector<uint8_t>& pixels = Frames()[index % Frames().size()];
    return {const_cast<uint8_t*>(pixels.data()), ImageWidth, ImageHeight, 0, Tessaly::ImageFormat::BGRA, 1};
}

// The pool as an export drives it: frames handed over one after another, then the wait for the last file.
void BM_ImageSequencePool(benchmark::State& state)
{
    Tessaly::ReviewExportSettings settings;
    settings.Type = static_cast<uint8_t>(state.range(0));
    const char* extension = settings.Type == 1 ? ".png" : ".jpg";
    const fs::path folder = BenchFolder(settings.Type == 1 ? "pool-png" : "pool-jpg");
    // Called only to build the pictures here, outside the timed loop; otherwise the first
    // iteration would pay for them.
    Frames();
    for (auto _ : state)
    {
        // The last frame number is inclusive, so 0 to 23 gives the 24 paths the encoder expects.
        Tessaly::AsyncImageExport encoder(settings, FramesPerRun,
                                          Tessaly::ImageSequencePaths(folder, "", "Take", 0, FramesPerRun - 1, extension));
        for (uint32_t i = 0; i < FramesPerRun; ++i)
            encoder.ProvideExportFrame(i, View(i));
        // Polling adds up to about a millisecond of waiting to each run.
        while (!encoder.IsDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (encoder.GetResult() != Tessaly::ImageExportResult::Written)
            state.SkipWithError("a frame was not written");
        VantorBench::DrainLog();
    }
    // An item is one image, so 10 iterations count as 240.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FramesPerRun);
    // Recorded with the result because the speed depends on how many workers this machine's thread
    // count allows.
    state.counters["workers"] = Tessaly::AsyncImageExport::WorkerCount(settings.MaxNumExportThreads,
                                                                      std::thread::hardware_concurrency());
}
// Wall-clock time is needed: the calling thread mostly sleeps while workers encode, so its
// processor time would say little.
BENCHMARK(BM_ImageSequencePool)->Arg(1)->Arg(2)->ArgName("type")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same conversion, encoder and file writing, one frame after another on one thread.
void BM_ImageSequencePlainLoop(benchmark::State& state)
{
    const bool png = state.range(0) == 1;
    const fs::path folder = BenchFolder(png ? "loop-png" : "loop-jpg");
    const std::vector<fs::path> paths =
        Tessaly::ImageSequencePaths(folder, "", "Take", 0, FramesPerRun - 1, png ? ".png" : ".jpg");
    Frames();
    for (auto _ : state)
        for (uint32_t i = 0; i < FramesPerRun; ++i)
        {
            bool written = false;
            if (png)
            {
                // Each branch first makes an image of its own from the shared view, so that cost
                // is counted here as well.
                const Tessaly::OwnedImage upright = Tessaly::ConvertImageBufferForPNG(View(i));
                const std::vector<unsigned char> bytes = Tessaly::CompressPNG(upright.View);
                written = Tessaly::WriteBinaryFile(paths[i], bytes.data(), bytes.size());
            }
            else
            {
                const Tessaly::OwnedImage copy = Tessaly::CopyImageBuffer(View(i));
                const Tessaly::JpegBytes bytes = Tessaly::CompressJPEG(50, copy.View);
                written = Tessaly::WriteBinaryFile(paths[i], bytes.Bytes.get(), bytes.Size);
            }
            if (!written)
                state.SkipWithError("a frame was not written");
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FramesPerRun);
}
// Wall-clock time again, to match the pool's figures.
BENCHMARK(BM_ImageSequencePlainLoop)->Arg(1)->Arg(2)->ArgName("type")->Unit(benchmark::kMillisecond)->UseRealTime();

// The export settings of a request of the long take's first frames to the folder.
void UseExportSettings(uint8_t type, uint32_t frameEnd, const fs::path& folder)
{
    Tessaly::ReviewExportSettings settings;
    settings.Type = type;
    settings.FilePath = folder.c_str();
    settings.FilePolicy = 1;
    settings.FrameEnd = frameEnd;
    settings.ImageSettings.Width = ImageWidth;
    Tessaly::API::REV_SetExportSettings(&settings);
}

// The whole request of a ten-minute take at 60 fps: its frames evaluated, the FBX file written.
void BM_ExportTenMinuteTakeToFbx(benchmark::State& state)
{
    uint32_t id = VantorBench::LongTake();
    const fs::path folder = BenchFolder("request-fbx");
    const uint32_t frames = Tessaly::Main::Get().FindTake(static_cast<int32_t>(id))->GetNumFrames();
    UseExportSettings(0, frames - 1, folder);
    for (auto _ : state)
    {
        if (!Tessaly::API::EXP_Export(&id, 1))
            state.SkipWithError("the request was refused");
        // The result is fetched with no wait after the request, unlike the image sequence below,
        // which has to be fed and polled first.
        Tessaly::ExportTaskResult result;
        if (!Tessaly::API::EXP_GetNextTaskResult(&result) || !result.bSucceeded)
            state.SkipWithError("the FBX file was not written");
        VantorBench::DrainLog();
    }
    state.counters["frames"] = frames;
    // Depends on the take's name given in LongTake; file_size throws if no file has this name.
    state.counters["bytes"] = static_cast<double>(fs::file_size(folder / "LongTake_v1.fbx"));
}
BENCHMARK(BM_ExportTenMinuteTakeToFbx)->Unit(benchmark::kMillisecond);

// An image sequence as the runtime module drives it: the request, every rendered frame pushed
// in order, then the ticks until the last file is written.
void BM_ImageSequenceThroughTheProtocol(benchmark::State& state)
{
    uint32_t id = VantorBench::LongTake();
    const auto type = static_cast<uint8_t>(state.range(0));
    const fs::path folder = BenchFolder(type == 1 ? "request-png" : "request-jpg");
    UseExportSettings(type, FramesPerRun - 1, folder);
    Frames();
    for (auto _ : state)
    {
        if (!Tessaly::API::EXP_Export(&id, 1))
            state.SkipWithError("the request was refused");
        for (uint32_t i = 0; i < FramesPerRun; ++i)
        {
            // Only the view is made anew for each push; the pixels are the prepared ones.
            const Tessaly::ImageBuffer frame = View(i);
            Tessaly::API::EXP_NextTaskPushRenderedImage(static_cast<int32_t>(i), &frame);
        }
        bool correction = false, choice = false, native = false, images = false;
        int32_t task = 0;
        uint32_t done = 0, total = 0;
        // Progress is asked for only once no task has requirements left, and the result is read
        // when both calls return false. The values they fill in are not used.
        while (Tessaly::API::EXP_GetNextTaskRequirements(&correction, &choice, &native, &images) ||
               Tessaly::API::EXP_GetExportProgress(&task, &done, &total))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Tessaly::ExportTaskResult result;
        if (!Tessaly::API::EXP_GetNextTaskResult(&result) || !result.bSucceeded)
            state.SkipWithError("a frame was not written");
        VantorBench::DrainLog();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FramesPerRun);
}
BENCHMARK(BM_ImageSequenceThroughTheProtocol)->Arg(1)->Arg(2)->ArgName("type")->Unit(benchmark::kMillisecond)->UseRealTime();

}
