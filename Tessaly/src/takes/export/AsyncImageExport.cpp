/*
 * Writes an image sequence as PNG or JPG files on worker threads. ProvideExportFrame copies each
 * frame into a queue held to a memory budget; a worker takes the front frame, encodes it and
 * writes it to the path of its index. Lock guards the queue, the budget, the spare buffers and the
 * workers' counters, while FrameQueued wakes workers and SpaceFreed the provider. Frames must
 * arrive in order and from one thread, because a frame's index is counted rather than stored and
 * FramesReceived is used outside the lock.
 */
#include "takes/export/AsyncImageExport.h"

#include <algorithm>
#include <system_error>

#include "core/Log.h"

namespace Tessaly
{
namespace
{

constexpr uint8_t TypePNG = 1;
constexpr uint8_t TypeJPG = 2;

}

// The setting, capped at the hardware threads less two, the cap being at least 4. With 16 hardware
// threads a setting of 8 gives 8 and 32 gives 14; with 4 hardware threads 32 gives 4. A setting of
// 0 gives one worker.
uint32_t AsyncImageExport::WorkerCount(uint8_t maxThreads, unsigned hardwareThreads)
{
    if (maxThreads == 0)
        return 1;
    // The test for less than 2 keeps the unsigned subtraction from wrapping; hardware_concurrency
    // may return 0.
    const unsigned hardwareTerm = std::max(4u, hardwareThreads < 2 ? 0u : hardwareThreads - 2);
    return std::min<uint32_t>(maxThreads, hardwareTerm);
}

AsyncImageExport::AsyncImageExport(const ReviewExportSettings& settings, uint32_t frameCount,
                                   std::vector<std::filesystem::path> outputPaths)
    : RamBudgetKiB(uint64_t{settings.MaxExportRamUseMB} * 1024), Type(settings.Type),
      JpgQuality(settings.ImageSettings.JPGQuality), FrameCount(frameCount), OutputPaths(std::move(outputPaths))
{
    if (Type != TypePNG && Type != TypeJPG)
    {
        TESSALY_LOG(Level::Error, "An image sequence is written as PNG (1) or JPG (2), not as type " +
                                      std::to_string(Type));
        StartFailed = true;
        return;
    }
    // EncodeAndWrite indexes OutputPaths by frame number without a check of its own and relies on
    // this one.
    if (OutputPaths.size() != FrameCount)
    {
        TESSALY_LOG(Level::Error, "An image sequence of " + std::to_string(FrameCount) + " frames was given " +
                                      std::to_string(OutputPaths.size()) + " file names");
        StartFailed = true;
        return;
    }
    const uint32_t count = WorkerCount(settings.MaxNumExportThreads, std::thread::hardware_concurrency());
    TESSALY_LOG(Level::Info, "Spawning " + std::to_string(count) + " Threads for encoding images");
    // Set before the first thread starts, because the workers read it.
    SpareLimit = count;
    try
    {
        for (uint32_t i = 0; i < count; ++i)
            Workers.emplace_back(&AsyncImageExport::EncodeWorker, this);
    }
    catch (const std::system_error& error)
    {
        TESSALY_LOG(Level::Error, std::string("Could not start the image encoding threads: ") + error.what());
        {
            // Workers started before the failure may already be running, hence the lock. It is
            // released before StopWorkers, which takes it again.
            const std::lock_guard guard(Lock);
            StartFailed = true;
        }
        StopWorkers();
    }
}

AsyncImageExport::~AsyncImageExport()
{
    StopWorkers();
}

// Frames still queued are dropped, while those being encoded are finished first; whoever wants all
// files waits for IsDone before destroying the export. A second call, from the destructor after a
// failed start, finds no thread joinable.
void AsyncImageExport::StopWorkers()
{
    {
        const std::lock_guard guard(Lock);
        Abort = true;
    }
    FrameQueued.notify_all();
    for (std::thread& worker : Workers)
        if (worker.joinable())
            worker.join();
}

bool AsyncImageExport::ProvideExportFrame(uint32_t frameIndex, const ImageBuffer& image)
{
    if (FramesReceived >= FrameCount)
    {
        TESSALY_LOG(Level::Error, "Invalid Frame provided while export was finished.");
        return false;
    }
    // A refused frame does not advance FramesReceived, so the same index can be offered again.
    if (frameIndex != FramesReceived)
    {
        TESSALY_LOG(Level::Error, "Invalid frame provided: " + std::to_string(frameIndex) +
                                      " expected: " + std::to_string(FramesReceived));
        return false;
    }
    std::string problem;
    if (!IsExportableImage(image, problem))
    {
        TESSALY_LOG(Level::Error, "Invalid frame provided: " + std::to_string(frameIndex) + " cannot be exported, " + problem);
        return false;
    }
    // Whole KiB, rounded down: 1920 x 1080 pixels of 4 bytes count as 8100.
    const uint64_t sizeKiB = image.GetByteSize() / 1024;
    OwnedImage spare;
    {
        std::unique_lock lock(Lock);
        if (StartFailed)
        {
            TESSALY_LOG(Level::Error, "The image encoding threads are not running");
            return false;
        }
        // A frame is always taken into an empty queue, so one larger than the budget still goes.
        SpaceFreed.wait(lock, [&] { return RamInUseKiB + sizeKiB <= RamBudgetKiB || Queue.empty(); });
        if (!SpareBuffers.empty())
        {
            spare = std::move(SpareBuffers.back());
            SpareBuffers.pop_back();
        }
    }
    QueuedFrame frame;
    // Copying happens outside the lock, so workers go on taking frames meanwhile.
    frame.Image = Type == TypePNG ? ConvertImageBufferForPNG(image, std::move(spare))
                                  : CopyImageBuffer(image, std::move(spare));
    // The queued copy's own size is charged, and the worker subtracts this same number.
    frame.SizeKiB = frame.Image.View.GetByteSize() / 1024;
    ++FramesReceived;
    {
        const std::lock_guard guard(Lock);
        RamInUseKiB += frame.SizeKiB;
        Queue.push_back(std::move(frame));
    }
    FrameQueued.notify_one();
    return true;
}

void AsyncImageExport::EncodeWorker()
{
    while (true)
    {
        QueuedFrame frame;
        uint32_t index = 0;
        bool lastTaken = false;
        {
            std::unique_lock lock(Lock);
            FrameQueued.wait(lock, [this] { return Abort || !Queue.empty() || FramesTaken >= FrameCount; });
            // Reached with an empty queue once the last frame is taken, or on abort, when emptying
            // the queue also lets a waiting provider through.
            if (Abort || Queue.empty())
            {
                Queue.clear();
                RamInUseKiB = 0;
                break;
            }
            frame = std::move(Queue.front());
            Queue.pop_front();
            // The budget covers queued frames only; one being encoded no longer counts.
            RamInUseKiB -= frame.SizeKiB;
            // Counted under the lock that popped the frame, so the index matches the order of
            // arrival.
            index = FramesTaken++;
            lastTaken = FramesTaken >= FrameCount;
        }
        SpaceFreed.notify_one();
        // The idle workers have nothing left to wait for.
        if (lastTaken)
            FrameQueued.notify_all();

        // Runs without the lock, so files may be finished out of order.
        const bool written = EncodeAndWrite(frame.Image.View, index);
        // The frame's buffer, when not kept, is released after the lock.
        const std::lock_guard guard(Lock);
        // Failed frames count as finished too, otherwise IsDone would never become true after one.
        ++FramesFinished;
        if (!written)
            ++FramesFailed;
        // Buffers are kept only while frames are still to come: of 100 frames, with 98 taken and 2
        // queued, none is kept.
        if (SpareBuffers.size() < SpareLimit && FramesTaken + Queue.size() < FrameCount)
            SpareBuffers.push_back(std::move(frame.Image));
    }
    SpaceFreed.notify_all();
}

bool AsyncImageExport::EncodeAndWrite(const ImageBuffer& image, uint32_t index) const
{
    const std::filesystem::path& path = OutputPaths[index];
    bool written = false;
    if (Type == TypePNG)
    {
        const std::vector<unsigned char> bytes = CompressPNG(image);
        written = !bytes.empty() && WriteBinaryFile(path, bytes.data(), bytes.size());
    }
    else
    {
        const JpegBytes bytes = CompressJPEG(JpgQuality, image);
        written = bytes.Bytes != nullptr && WriteBinaryFile(path, bytes.Bytes.get(), bytes.Size);
    }
    if (!written)
        TESSALY_LOG(Level::Error, "Frame " + std::to_string(index) + " of the image sequence was not written to " +
                                      path.string());
    return written;
}

bool AsyncImageExport::IsDone() const
{
    const std::lock_guard guard(Lock);
    return StartFailed || FramesFinished >= FrameCount;
}

// One failed frame gives Failed at once, even while others are still being written; IsDone tells
// when the work has ended.
ImageExportResult AsyncImageExport::GetResult() const
{
    const std::lock_guard guard(Lock);
    if (StartFailed || FramesFailed > 0)
        return ImageExportResult::Failed;
    return FramesFinished >= FrameCount ? ImageExportResult::Written : ImageExportResult::Running;
}

ImageExportProgress AsyncImageExport::GetProgress() const
{
    const std::lock_guard guard(Lock);
    return {FramesFinished, FramesFailed, FrameCount};
}

}
