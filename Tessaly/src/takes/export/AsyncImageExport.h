#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "Tessaly/ReviewExportSettings.h"
#include "takes/export/ImageHandling.h"

namespace Tessaly
{

enum class ImageExportResult
{
    Running, // frames are still awaited or being written
    Written, // every frame's file is written
    Failed,  // a frame was not written, or the workers could not start
};

struct ImageExportProgress
{
    uint32_t FramesDone = 0; // written or failed
    uint32_t FramesFailed = 0;
    uint32_t FrameCount = 0;
};

// Writes an image sequence, a file per frame, without holding up the thread that renders
// the frames: each frame is copied into a queue bounded by a memory budget, and a pool of
// workers encodes them (PNG or JPEG) and writes the files.
class AsyncImageExport
{
public:
    // outputPaths holds one path per frame index.
    AsyncImageExport(const ReviewExportSettings& settings, uint32_t frameCount,
                     std::vector<std::filesystem::path> outputPaths);
    // Workers finish the frame in hand; frames still queued are dropped.
    ~AsyncImageExport();
    AsyncImageExport(const AsyncImageExport&) = delete;
    AsyncImageExport& operator=(const AsyncImageExport&) = delete;

    // min(maxThreads, max(4, hardware threads - 2)), and 1 for a maximum of 0.
    static uint32_t WorkerCount(uint8_t maxThreads, unsigned hardwareThreads);

    // Queues a copy of frame frameIndex, which must be the next one; waits while the queue
    // holds the budget's worth. The caller may reuse its pixels at once.
    bool ProvideExportFrame(uint32_t frameIndex, const ImageBuffer& image);
    // As the destructor does: the workers finish the frame in hand and are joined, so the
    // progress is final. Only from the thread that provides the frames.
    void Stop() { StopWorkers(); }

    uint32_t GetFramesReceived() const { return FramesReceived; }
    uint32_t GetFrameCount() const { return FrameCount; }
    // Nothing more will be written: every frame is written or has failed, or the workers
    // never started. GetResult tells which.
    bool IsDone() const;
    ImageExportResult GetResult() const;
    ImageExportProgress GetProgress() const;

private:
    struct QueuedFrame
    {
        OwnedImage Image;
        uint64_t SizeKiB = 0;
    };

    void EncodeWorker();
    bool EncodeAndWrite(const ImageBuffer& image, uint32_t index) const;
    void StopWorkers();

    const uint64_t RamBudgetKiB;
    const uint8_t Type;
    const uint8_t JpgQuality;
    const uint32_t FrameCount;
    const std::vector<std::filesystem::path> OutputPaths;
    std::vector<std::thread> Workers;
    size_t SpareLimit = 0; // set before the workers start

    mutable std::mutex Lock;
    std::condition_variable FrameQueued;   // workers wait for a frame
    std::condition_variable SpaceFreed;    // the game thread waits for room in the budget
    uint32_t FramesTaken = 0;
    uint32_t FramesFinished = 0;
    uint32_t FramesFailed = 0;
    bool Abort = false;
    bool StartFailed = false;
    uint64_t RamInUseKiB = 0;
    std::deque<QueuedFrame> Queue;
    // Pixel buffers of written frames, handed to the next frames: a fresh buffer of a large
    // frame costs the game thread more than the copy itself. At most one per worker, and
    // none once every frame is queued.
    std::vector<OwnedImage> SpareBuffers;

    uint32_t FramesReceived = 0; // the game thread's alone
};

}
