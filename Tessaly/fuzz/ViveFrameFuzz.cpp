// The tracker service's byte stream through the frame reader and the packet handling of the
// Vive tracker. The frames must come out the same however the stream is split into reads.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LogQueue.h"
#include "devices/trackers/vive/ViveFrameReader.h"
#include "devices/trackers/vive/ViveTrackerList.h"

namespace
{

using Tessaly::Vive::ViveFrameReader;

std::vector<std::string> Frames(const std::vector<std::string_view>& reads)
{
    ViveFrameReader reader;
    std::vector<std::string> frames;
    std::string text;
    for (std::string_view read : reads)
    {
        reader.Append(read);
        while (reader.Next(text))
            frames.push_back(text);
    }
    return frames;
}

// Reads of 1, 2, ... 13 bytes, then again from 1.
std::vector<std::string_view> Split(std::string_view stream)
{
    std::vector<std::string_view> reads;
    for (size_t at = 0, read = 1; at < stream.size(); at += read, read = read % 13 + 1)
        reads.push_back(stream.substr(at, read));
    return reads;
}

void DrainLog()
{
    Tessaly::LogEntry entry;
    while (Tessaly::LogQueue::Front(entry))
        Tessaly::LogQueue::PopFront();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Past this a frame is cut at the read that makes it too long, which depends on the reads.
    if (size > ViveFrameReader::MaxFrameBytes)
        return 0;
    const std::string_view stream(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> frames = Frames({stream});
    if (Frames(Split(stream)) != frames)
        __builtin_trap();

    Tessaly::Vive::ViveTrackerList trackers;
    trackers.SetLinkState(Tessaly::ConnectionState::NotConnected);
    std::chrono::steady_clock::time_point now;
    for (const std::string& frame : frames)
    {
        trackers.ProcessFrame(frame, now += std::chrono::seconds(1));
        if (const std::optional<uint16_t> count = trackers.TrackerCount())
        {
            trackers.TrackerID(static_cast<uint16_t>(*count - 1));
            trackers.SetActiveTrackerIndex(static_cast<uint16_t>(*count - 1));
        }
        trackers.ActiveTrackerIndex();
    }
    DrainLog();
    return 0;
}
