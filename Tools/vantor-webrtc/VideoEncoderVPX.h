#pragma once

#include <memory>

#include <api/video_codecs/video_encoder.h>

namespace Tessaly::WebRTC
{

// Forwards everything to an inner encoder, except that encode always reports success (a frame
// the inner encoder rejects is dropped, not an error for the stream) and that the encoder takes
// native buffers itself, asking them for their I420 form.
class VideoEncoderVPX : public webrtc::VideoEncoder
{
public:
    explicit VideoEncoderVPX(std::unique_ptr<webrtc::VideoEncoder> inner);

    void SetFecControllerOverride(webrtc::FecControllerOverride* fecControllerOverride) override;
    // The newer form stays the library's, which calls the older one.
    using webrtc::VideoEncoder::InitEncode;
    int32_t InitEncode(const webrtc::VideoCodec* codecSettings, int32_t numberOfCores, size_t maxPayloadSize) override;
    int32_t RegisterEncodeCompleteCallback(webrtc::EncodedImageCallback* callback) override;
    int32_t Release() override;
    int32_t Encode(const webrtc::VideoFrame& frame, const std::vector<webrtc::VideoFrameType>* frameTypes) override;
    void SetRates(const RateControlParameters& parameters) override;
    void OnPacketLossRateUpdate(float packetLossRate) override;
    void OnRttUpdate(int64_t rttMs) override;
    void OnLossNotification(const LossNotification& lossNotification) override;
    EncoderInfo GetEncoderInfo() const override;

private:
    std::unique_ptr<webrtc::VideoEncoder> Inner;
};

}
