#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <api/video/video_frame.h>

namespace Tessaly::WebRTC::Tests
{

// Plays the renderer: hands a frame of the given size to `deliver` every `interval`, from a thread
// of its own until destroyed.
class FramePump
{
public:
    FramePump(std::function<void(const webrtc::VideoFrame&)> deliver, int width, int height,
              std::chrono::milliseconds interval = std::chrono::milliseconds(33));
    ~FramePump();

private:
    std::atomic<bool> Running = true;
    std::thread Thread;
};

}
