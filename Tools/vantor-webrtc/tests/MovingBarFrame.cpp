/*
 * Draws a bright vertical bar on black, moved by the frame's index so that successive frames
 * differ.
 */
#include "MovingBarFrame.h"

#include <algorithm>

#include <api/video/i420_buffer.h>
#include <rtc_base/time_utils.h>

namespace Tessaly::WebRTC::Tests
{

webrtc::VideoFrame MovingBarFrame(int width, int height, int index)
{
    rtc::scoped_refptr<webrtc::I420Buffer> buffer = webrtc::I420Buffer::Create(width, height);
    webrtc::I420Buffer::SetBlack(buffer.get());
    // At width 320, index 39 starts at 312, where only 8 columns fit; index 40 starts again at 0.
    const int bar = (index * 8) % width;
    for (int y = 0; y < height; ++y)
        std::fill_n(buffer->MutableDataY() + y * buffer->StrideY() + bar, std::min(16, width - bar), 235);
    return webrtc::VideoFrame::Builder().set_video_frame_buffer(buffer).set_timestamp_us(rtc::TimeMicros()).build();
}

}
