#pragma once

#include <api/video/video_frame.h>

namespace Tessaly::WebRTC::Tests
{

// A black I420 frame with a bright bar whose place follows `index`, so no two neighbours are the
// same picture; stamped now on the library's clock.
webrtc::VideoFrame MovingBarFrame(int width, int height, int index);

}
