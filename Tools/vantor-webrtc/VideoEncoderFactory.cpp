/*
 * Answers the library's questions about video codecs with one format and one kind of wrapped
 * encoder.
 */
#include "VideoEncoderFactory.h"

#include <media/base/media_constants.h>
#include <modules/video_coding/codecs/vp9/include/vp9.h>

#include "VideoEncoderVPX.h"

namespace Tessaly::WebRTC
{

std::vector<webrtc::SdpVideoFormat> FVideoEncoderFactory::GetSupportedFormats() const
{
    return {webrtc::SdpVideoFormat(cricket::kVp9CodecName)};
}

// The format is ignored because GetSupportedFormats names a single codec.
std::unique_ptr<webrtc::VideoEncoder> FVideoEncoderFactory::CreateVideoEncoder(const webrtc::SdpVideoFormat&)
{
    return std::make_unique<VideoEncoderVPX>(webrtc::VP9Encoder::Create());
}

}
