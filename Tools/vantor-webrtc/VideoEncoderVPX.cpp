/*
 * Passes each call to the inner encoder it owns and changes two answers on the way back: the
 * result of Encode and one flag of the encoder info. The constructor must be given a non-null
 * encoder, since the other methods all call through it.
 */
#include "VideoEncoderVPX.h"

#include <modules/video_coding/include/video_error_codes.h>

namespace Tessaly::WebRTC
{

VideoEncoderVPX::VideoEncoderVPX(std::unique_ptr<webrtc::VideoEncoder> inner) : Inner(std::move(inner)) {}

void VideoEncoderVPX::SetFecControllerOverride(webrtc::FecControllerOverride* fecControllerOverride)
{
    Inner->SetFecControllerOverride(fecControllerOverride);
}

int32_t VideoEncoderVPX::InitEncode(const webrtc::VideoCodec* codecSettings, int32_t numberOfCores, size_t maxPayloadSize)
{
    return Inner->InitEncode(codecSettings, numberOfCores, maxPayloadSize);
}

int32_t VideoEncoderVPX::RegisterEncodeCompleteCallback(webrtc::EncodedImageCallback* callback)
{
    return Inner->RegisterEncodeCompleteCallback(callback);
}

int32_t VideoEncoderVPX::Release()
{
    return Inner->Release();
}

int32_t VideoEncoderVPX::Encode(const webrtc::VideoFrame& frame, const std::vector<webrtc::VideoFrameType>* frameTypes)
{
    // The inner result is discarded, so the caller learns of a finished frame only through the
    // registered callback.
    Inner->Encode(frame, frameTypes);
    return WEBRTC_VIDEO_CODEC_OK;
}

void VideoEncoderVPX::SetRates(const RateControlParameters& parameters)
{
    Inner->SetRates(parameters);
}

void VideoEncoderVPX::OnPacketLossRateUpdate(float packetLossRate)
{
    Inner->OnPacketLossRateUpdate(packetLossRate);
}

void VideoEncoderVPX::OnRttUpdate(int64_t rttMs)
{
    Inner->OnRttUpdate(rttMs);
}

void VideoEncoderVPX::OnLossNotification(const LossNotification& lossNotification)
{
    Inner->OnLossNotification(lossNotification);
}

webrtc::VideoEncoder::EncoderInfo VideoEncoderVPX::GetEncoderInfo() const
{
    EncoderInfo info = Inner->GetEncoderInfo();
    // Tells the library to pass native frame buffers as they are, instead of converting them to
    // I420 first.
    info.supports_native_handle = true;
    return info;
}

}
