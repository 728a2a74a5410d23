/*
 * Checks the two parts that plug VP9 into the library: the factory that advertises it, and the
 * wrapper that passes frames to an inner encoder and hides that encoder's failures from the
 * caller.
 */
#include <gtest/gtest.h>

#include <api/video/i420_buffer.h>
#include <media/base/media_constants.h>
#include <modules/video_coding/codecs/vp9/include/vp9.h>
#include <modules/video_coding/include/video_error_codes.h>

#include "VideoEncoderFactory.h"
#include "VideoEncoderVPX.h"

namespace Tessaly::WebRTC::Tests
{

TEST(FVideoEncoderFactory, OffersVp9Only)
{
    const std::vector<webrtc::SdpVideoFormat> formats = FVideoEncoderFactory().GetSupportedFormats();
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0].name, cricket::kVp9CodecName);
    EXPECT_TRUE(formats[0].parameters.empty());
    // The requested format isn't a condition: even H264 gets an encoder, not null.
    EXPECT_NE(FVideoEncoderFactory().CreateVideoEncoder(webrtc::SdpVideoFormat(cricket::kH264CodecName)), nullptr);
}

TEST(VideoEncoderVPX, ReportsSuccessWhenTheInnerEncoderFails)
{
    // Not initialised, the VP9 encoder refuses every frame.
    VideoEncoderVPX encoder(webrtc::VP9Encoder::Create());
    const webrtc::VideoFrame frame = webrtc::VideoFrame::Builder().set_video_frame_buffer(webrtc::I420Buffer::Create(64, 64)).build();
    const std::vector<webrtc::VideoFrameType> types = {webrtc::VideoFrameType::kVideoFrameKey};
    // A bare encoder must refuse this same frame; otherwise the success below would prove nothing
    // about the wrapper.
    ASSERT_NE(webrtc::VP9Encoder::Create()->Encode(frame, &types), WEBRTC_VIDEO_CODEC_OK);
    EXPECT_EQ(encoder.Encode(frame, &types), WEBRTC_VIDEO_CODEC_OK);
    EXPECT_TRUE(encoder.GetEncoderInfo().supports_native_handle);
}

}
