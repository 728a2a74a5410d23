/*
 * Calls `deliver` with numbered moving-bar frames from its own thread, sleeping between calls.
 */
#include "FramePump.h"

#include <chrono>

#include "MovingBarFrame.h"

namespace Tessaly::WebRTC::Tests
{

FramePump::FramePump(std::function<void(const webrtc::VideoFrame&)> deliver, int width, int height, std::chrono::milliseconds interval)
{
    Thread = std::thread([this, deliver = std::move(deliver), width, height, interval] {
        for (int index = 0; Running; ++index)
        {
            deliver(MovingBarFrame(width, height, index));
            std::this_thread::sleep_for(interval);
        }
    });
}

FramePump::~FramePump()
{
    // Cleared before the join, which may still wait for one delivery and one interval.
    Running = false;
    Thread.join();
}

}
