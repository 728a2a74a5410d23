#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include <api/video/video_frame.h>

namespace Tessaly::WebRTC::Tests
{

// Plays the renderer: hands a frame of the given size, about 30 a second, to `deliver` from a
// thread of its own until destroyed.
class FramePump
{
public:
    FramePump(std::function<void(const webrtc::VideoFrame&)> deliver, int width, int height);
    ~FramePump();

private:
    std::atomic<bool> Running = true;
    std::thread Thread;
};

}
