// Encode time per viewport frame: one 1280x720 frame through the stream's encoder (VideoEncoderVPX
// around the library's VP9 encoder) at the stream's limits. main() is in StreamBench.cpp.
#include <benchmark/benchmark.h>

#include <api/video/i420_buffer.h>
#include <api/video/video_bitrate_allocation.h>
#include <modules/video_coding/codecs/vp9/include/vp9.h>
#include <modules/video_coding/include/video_error_codes.h>

#include "MovingBarFrame.h"
#include "VideoEncoderVPX.h"

namespace
{
// Times the encoder alone by feeding it ready-made frames in a loop, with no network or decoder
// involved. StreamSettings gives the codec limits, the benchmark sets the encoder up with them,
// and CountingCallback tallies what comes out. The tallies become the counters reported beside the
// time. Settings, callback and rates must all be in place before the first Encode.
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int FramesPerSecond = 60;
constexpr int StartKbps = 2000;

class CountingCallback : public webrtc::EncodedImageCallback
{
public:
    Result OnEncodedImage(const webrtc::EncodedImage& image, const webrtc::CodecSpecificInfo*) override
    {
        ++Frames;
        Bytes += image.size();
        return Result(Result::OK);
    }
    int64_t Frames = 0;
    int64_t Bytes = 0;
};

webrtc::VideoCodec StreamSettings()
{
    webrtc::VideoCodec codec;
    codec.codecType = webrtc::kVideoCodecVP9;
    codec.width = Width;
    codec.height = Height;
    codec.startBitrate = StartKbps;
    codec.minBitrate = 1000;
    codec.maxBitrate = 4000;
    codec.maxFramerate = FramesPerSecond;
    codec.qpMax = 56;
    codec.mode = webrtc::VideoCodecMode::kRealtimeVideo;
    *codec.VP9() = webrtc::VideoEncoder::GetDefaultVp9Settings();
    // Set after the defaults above, which overwrite the whole VP9 block.
    codec.VP9()->numberOfSpatialLayers = 1;
    codec.VP9()->numberOfTemporalLayers = 1;
    // The single layer covers the full picture and repeats the codec's own limits: at most 4000,
    // target 2000 and at least 1000 kbps.
    codec.spatialLayers[0] = {Width, Height, FramesPerSecond, 1, codec.maxBitrate, StartKbps, codec.minBitrate, codec.qpMax, true};
    return codec;
}

void BM_EncodeViewportFrame(benchmark::State& state)
{
    Tessaly::WebRTC::VideoEncoderVPX encoder(webrtc::VP9Encoder::Create());
    const webrtc::VideoCodec settings = StreamSettings();
    if (encoder.InitEncode(&settings, webrtc::VideoEncoder::Settings(webrtc::VideoEncoder::Capabilities(false), 4, 1200)) !=
        WEBRTC_VIDEO_CODEC_OK)
    {
        state.SkipWithError("the VP9 encoder did not initialise");
        return;
    }
    CountingCallback callback;
    encoder.RegisterEncodeCompleteCallback(&callback);
    webrtc::VideoBitrateAllocation allocation;
    // The allocation counts in bits per second where the codec settings count in kilobits: 2000 *
    // 1000 = 2,000,000.
    allocation.SetBitrate(0, 0, StartKbps * 1000);
    encoder.SetRates(webrtc::VideoEncoder::RateControlParameters(allocation, FramesPerSecond));

    // The frames are drawn before the loop, so that drawing them is not timed.
    std::vector<webrtc::VideoFrame> frames;
    for (int index = 0; index < 32; ++index)
        frames.push_back(Tessaly::WebRTC::Tests::MovingBarFrame(Width, Height, index));
    std::vector<webrtc::VideoFrameType> types = {webrtc::VideoFrameType::kVideoFrameKey};
    int index = 0;
    for (auto _ : state)
    {
        webrtc::VideoFrame frame = frames[index % frames.size()];
        // RTP video time runs at 90 kHz, so each frame is 90000 / 60 = 1500 ticks after the last.
        // The time keeps rising when the 32 pictures start over.
        frame.set_timestamp(static_cast<uint32_t>(index * (90000 / FramesPerSecond)));
        encoder.Encode(frame, &types);
        // Only the first frame is asked for as a key frame; the rest are deltas, as in a running
        // stream.
        types[0] = webrtc::VideoFrameType::kVideoFrameDelta;
        ++index;
    }
    encoder.Release();
    state.counters["encoded"] = static_cast<double>(callback.Frames);
    // The average is over the frames that came out, not the loop's iterations; with none it is 0
    // rather than a division by zero.
    state.counters["bytes_per_frame"] = callback.Frames ? static_cast<double>(callback.Bytes) / static_cast<double>(callback.Frames) : 0;
}
BENCHMARK(BM_EncodeViewportFrame)->Unit(benchmark::kMillisecond);
}
