#pragma once

#include <media/base/adapted_video_track_source.h>

namespace Tessaly::WebRTC
{

// The one source of the viewport track: frames pushed in are broadcast to every sender's encoder.
// Made with rtc::make_ref_counted.
class ImageBufferVideoSourceAdapter : public rtc::AdaptedVideoTrackSource
{
public:
    // Passes the frame on, unchanged, when the adaptation wants a frame of its size at its time.
    void PushFrame(const webrtc::VideoFrame& frame);

    SourceState state() const override { return kLive; }
    bool remote() const override { return false; }
    bool is_screencast() const override { return false; }
    absl::optional<bool> needs_denoising() const override { return false; }
};

}
