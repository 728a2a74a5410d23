#pragma once

#include <api/video_codecs/video_encoder_factory.h>

namespace Tessaly::WebRTC
{

// Offers VP9 only, so the stream's one video codec is VP9; every encoder is a VideoEncoderVPX
// around the library's VP9 encoder.
class FVideoEncoderFactory : public webrtc::VideoEncoderFactory
{
public:
    std::vector<webrtc::SdpVideoFormat> GetSupportedFormats() const override;
    std::unique_ptr<webrtc::VideoEncoder> CreateVideoEncoder(const webrtc::SdpVideoFormat& format) override;
};

}
