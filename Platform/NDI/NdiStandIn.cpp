#include "NdiStandIn.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

// The pixels of the frame last sent on an instance, which the runtime may still be reading.
struct InFlightFrame
{
    const uint8_t* Data = nullptr;
    size_t Size = 0;
    uint64_t Checksum = 0;
};

}

struct NdiSendInstance
{
    std::string Name;
    std::string Url;
    NdiSource Source{};
    InFlightFrame InFlight;
};

namespace
{

constexpr int32_t DefaultKeptFrames = 1024;

struct RuntimeState
{
    std::mutex Lock;
    std::vector<std::unique_ptr<NdiSendInstance>> Instances; // in creation order
    // The newest frames sent, at most KeptFrames of them: an editor sends frames for as long as
    // it runs.
    std::deque<NdiStandInFrame> Frames;
    int32_t FramesSent = 0;
    int32_t KeptFrames = DefaultKeptFrames;
    std::map<std::string, int32_t, std::less<>> Calls;
    int32_t Connections = 0;
    int32_t ChangedInFlight = 0;
    bool Missing = false;
};

// At namespace scope, so it is built when the library loads and outlives the function-local
// statics of callers that still hold a sender at exit.
RuntimeState state;

// A call the real runtime would not survive: stop loudly instead of pretending.
[[noreturn]] void Breach(const char* function, const char* what)
{
    std::fprintf(stderr, "NDI stand-in: %s: %s\n", function, what);
    std::abort();
}

void Count(const char* function) { ++state.Calls[function]; }

NdiSendInstance& Find(NdiSendHandle handle, const char* function)
{
    for (const auto& instance : state.Instances)
        if (instance.get() == handle)
            return *instance;
    Breach(function, "unknown or destroyed send instance");
}

// FNV-1a over 8-byte words: any change within the bytes changes the hash.
uint64_t Checksum(const uint8_t* data, size_t size)
{
    constexpr uint64_t prime = 1099511628211ull;
    uint64_t hash = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8)
    {
        uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        hash = (hash ^ word) * prime;
    }
    for (; i < size; ++i)
        hash = (hash ^ data[i]) * prime;
    return hash;
}

// What a send records of a frame is read whole up to SampledFrameBytes; of a larger one, in
// SampleCount blocks spread evenly from its first byte to its last, so a send costs the same
// whatever the frame's size. Block gets each block's offset and size.
constexpr size_t SampledFrameBytes = 16 * 1024;
constexpr size_t SampleCount = 256;
constexpr size_t SampleBytes = SampledFrameBytes / SampleCount;

template <typename BlockType>
void ForEachSampledBlock(size_t size, BlockType&& block)
{
    if (size <= SampledFrameBytes)
    {
        block(size_t{0}, size);
        return;
    }
    for (size_t sample = 0; sample < SampleCount; ++sample)
        block(sample * (size - SampleBytes) / (SampleCount - 1), SampleBytes);
}

uint64_t FrameChecksum(const uint8_t* data, size_t size)
{
    uint64_t hash = 0;
    ForEachSampledBlock(size, [&](size_t offset, size_t bytes) { hash = hash * 31 + Checksum(data + offset, bytes); });
    return hash;
}

// The bytes a receiver reads: every row but the last in full stride, the last row's pixels.
size_t FrameExtent(const NdiVideoFrame& frame)
{
    if (frame.Width <= 0 || frame.Height <= 0)
        return 0;
    const size_t rowBytes = static_cast<size_t>(frame.Width) * (frame.FourCC == NdiFourCCUYVY ? 2 : 4);
    if (frame.LineStride < 0 || static_cast<size_t>(frame.LineStride) < rowBytes)
        Breach("NDIlib_send_send_video_async_v2", "line stride shorter than a row");
    return static_cast<size_t>(frame.LineStride) * (frame.Height - 1) + rowBytes;
}

// The runtime is done with the frame in flight: its pixels must still be what was sent.
void Release(NdiSendInstance& instance)
{
    InFlightFrame& frame = instance.InFlight;
    if (frame.Data != nullptr && FrameChecksum(frame.Data, frame.Size) != frame.Checksum)
        ++state.ChangedInFlight;
    frame = InFlightFrame{};
}

// Enough to tell a picture from a flat colour.
constexpr size_t MaxDistinctWords = 64;

// Adds the words between begin and end, at the frame's word boundaries, to words, up to
// MaxDistinctWords of them.
void AddDistinctWords(const uint8_t* data, size_t begin, size_t end, std::vector<uint32_t>& words)
{
    size_t offset = (begin + 3) / 4 * 4;
    while (offset + 4 <= end && words.size() < MaxDistinctWords)
    {
        uint32_t word;
        std::memcpy(&word, data + offset, sizeof word);
        if (std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
        offset += 4;
        // A run of the same word, as in a flat colour, is passed over against the run's start, in
        // blocks that double while it lasts (up to a size the cache holds) and halve where it ends.
        constexpr size_t largestBlock = 4096;
        const size_t runStart = offset - 4;
        for (size_t block = 4; block >= 4;)
        {
            if (offset + block <= end && std::memcmp(data + offset, data + runStart, block) == 0)
            {
                offset += block;
                block = std::min(2 * block, largestBlock);
            }
            else
                block /= 2;
        }
    }
}

int32_t CountDistinctWords(const uint8_t* data, size_t extent)
{
    std::vector<uint32_t> words;
    ForEachSampledBlock(extent, [&](size_t offset, size_t bytes) { AddDistinctWords(data, offset, offset + bytes, words); });
    return static_cast<int32_t>(words.size());
}

NdiStandInFrame Describe(const NdiVideoFrame& frame, size_t extent)
{
    NdiStandInFrame seen{frame.FourCC, frame.Width, frame.Height, frame.LineStride, frame.FrameRateNumerator,
                         frame.FrameRateDenominator, frame.Timecode, {}, 0};
    if (extent > 0)
    {
        std::memcpy(seen.FirstBytes, frame.Data, std::min(extent, sizeof seen.FirstBytes));
        seen.DistinctWords = CountDistinctWords(frame.Data, extent);
    }
    return seen;
}

std::string HostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

}

bool NDIlib_initialize()
{
    const std::lock_guard guard(state.Lock);
    Count(__func__);
    return !state.Missing;
}

void NDIlib_destroy()
{
    const std::lock_guard guard(state.Lock);
    Count(__func__);
}

NdiSendHandle NDIlib_send_create(const NdiSendSettings* settings)
{
    const std::lock_guard guard(state.Lock);
    Count(__func__);
    if (state.Missing)
        return nullptr;
    auto instance = std::make_unique<NdiSendInstance>();
    const std::string requested = settings != nullptr && settings->Name != nullptr ? settings->Name : "";
    instance->Name = HostName() + " (" + requested + ")";
    instance->Url = "127.0.0.1:5961";
    instance->Source = {instance->Name.c_str(), instance->Url.c_str()};
    state.Instances.push_back(std::move(instance));
    return state.Instances.back().get();
}

void NDIlib_send_destroy(NdiSendHandle handle)
{
    const std::lock_guard guard(state.Lock);
    Count(__func__);
    Release(Find(handle, __func__));
    std::erase_if(state.Instances, [handle](const auto& instance) { return instance.get() == handle; });
}

void NDIlib_send_send_video_async_v2(NdiSendHandle handle, const NdiVideoFrame* frame)
{
    const std::lock_guard guard(state.Lock);
    Count(__func__);
    NdiSendInstance& instance = Find(handle, __func__);
    Release(instance);
    if (frame == nullptr) // a flush: the runtime only lets go of the frame in flight
        return;
    const size_t extent = FrameExtent(*frame);
    if (extent > 0 && frame->Data == nullptr)
        Breach(__func__, "frame without pixels");
    state.Frames.push_back(Describe(*frame, extent));
    ++state.FramesSent;
    while (state.Frames.size() > static_cast<size_t>(state.KeptFrames))
        state.Frames.pop_front();
    instance.InFlight = {frame->Data, extent, FrameChecksum(frame->Data, extent)};
}

int NDIlib_send_get_no_connections(NdiSendHandle handle, uint32_t)
{
    const std::lock_guard guard(state.Lock);
    Count(__func__);
    Find(handle, __func__);
    return state.Connections;
}

const NdiSource* NDIlib_send_get_source_name(NdiSendHandle handle)
{
    const std::lock_guard guard(state.Lock);
    Count(__func__);
    return &Find(handle, __func__).Source;
}

int32_t NdiStandIn_FrameCount()
{
    const std::lock_guard guard(state.Lock);
    return state.FramesSent;
}

bool NdiStandIn_GetFrame(int32_t index, NdiStandInFrame* frame)
{
    const std::lock_guard guard(state.Lock);
    const int32_t firstKept = state.FramesSent - static_cast<int32_t>(state.Frames.size());
    if (frame == nullptr || index < firstKept || index >= state.FramesSent)
        return false;
    *frame = state.Frames[index - firstKept];
    return true;
}

void NdiStandIn_KeepFrames(int32_t count)
{
    const std::lock_guard guard(state.Lock);
    state.KeptFrames = std::max<int32_t>(count, 1);
    while (state.Frames.size() > static_cast<size_t>(state.KeptFrames))
        state.Frames.pop_front();
}

int32_t NdiStandIn_FramesChangedInFlight()
{
    const std::lock_guard guard(state.Lock);
    return state.ChangedInFlight;
}

int32_t NdiStandIn_FramesInFlight()
{
    const std::lock_guard guard(state.Lock);
    return static_cast<int32_t>(std::count_if(state.Instances.begin(), state.Instances.end(),
                                              [](const auto& instance) { return instance->InFlight.Data != nullptr; }));
}

int32_t NdiStandIn_CallCount(const char* functionName)
{
    const std::lock_guard guard(state.Lock);
    const auto found = state.Calls.find(std::string_view(functionName != nullptr ? functionName : ""));
    return found == state.Calls.end() ? 0 : found->second;
}

const char* NdiStandIn_SourceName()
{
    // A copy, so the text stays valid after the instance is gone.
    thread_local std::string name;
    const std::lock_guard guard(state.Lock);
    name = state.Instances.empty() ? "" : state.Instances.back()->Name;
    return name.c_str();
}

void NdiStandIn_SetConnections(int32_t count)
{
    const std::lock_guard guard(state.Lock);
    state.Connections = count;
}

void NdiStandIn_SetRuntimeMissing(bool missing)
{
    const std::lock_guard guard(state.Lock);
    state.Missing = missing;
}

void NdiStandIn_Reset()
{
    const std::lock_guard guard(state.Lock);
    state.Frames.clear();
    state.FramesSent = 0;
    state.KeptFrames = DefaultKeptFrames;
    state.Calls.clear();
    state.Connections = 0;
    state.ChangedInFlight = 0;
    state.Missing = false;
}
