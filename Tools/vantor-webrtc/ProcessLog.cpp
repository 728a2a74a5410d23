/*
 * Passes log lines to the current sink, or to stderr, under one lock, which the sink must not take
 * again by logging.
 */
#include "ProcessLog.h"

#include <cstdio>
#include <mutex>

namespace Tessaly::WebRTC
{
namespace
{
std::mutex SinkLock;
LogSink Sink;
}

void SetLogSink(LogSink sink)
{
    std::lock_guard lock(SinkLock);
    Sink = std::move(sink);
}

void Log(uint8_t level, const std::string& text)
{
    std::lock_guard lock(SinkLock);
    if (Sink)
        Sink(level, text);
    else
        std::fprintf(stderr, "vantor-webrtc: %s\n", text.c_str());
}

}
