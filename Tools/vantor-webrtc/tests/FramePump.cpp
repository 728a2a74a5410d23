#include "FramePump.h"

#include <chrono>

#include <api/video/i420_buffer.h>
#include <rtc_base/time_utils.h>

namespace Tessaly::WebRTC::Tests
{

FramePump::FramePump(std::function<void(const webrtc::VideoFrame&)> deliver, int width, int height)
{
    Thread = std::thread([this, deliver = std::move(deliver), width, height] {
        for (int index = 0; Running; ++index)
        {
            rtc::scoped_refptr<webrtc::I420Buffer> buffer = webrtc::I420Buffer::Create(width, height);
            webrtc::I420Buffer::SetBlack(buffer.get());
            // A moving bar, so every frame differs from the one before.
            const int bar = (index * 8) % width;
            for (int y = 0; y < height; ++y)
                for (int x = bar; x < std::min(bar + 16, width); ++x)
                    buffer->MutableDataY()[y * buffer->StrideY() + x] = 235;
            deliver(webrtc::VideoFrame::Builder().set_video_frame_buffer(buffer).set_timestamp_us(rtc::TimeMicros()).build());
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        }
    });
}

FramePump::~FramePump()
{
    Running = false;
    Thread.join();
}

}
