/*
 * Writes BGRA frames into a video file through FFmpeg. Open builds the chain of container,
 * encoder, file and pixel converter, all held by one TessalyVideoEncoder. Each frame is then
 * converted to the encoder's YUV format, stamped with its frame number and sent to the encoder,
 * after which WritePackets moves the packets that are ready to the muxer. Closing drains the
 * encoder and writes the trailer, so the file is complete only after TessalyCodecs_CloseVideo. No
 * lock guards this state, so calls for one video must not overlap.
 */
#include <cstdint>
#include <memory>
#include <string>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "takes/codecs/CodecsInterface.h"
#include "takes/codecs/ErrorText.h"

// FFmpeg's own muxers and encoders, so that the file's time base is the take's rate as a fraction:
// 30000/1001 stays 30000/1001.
struct TessalyVideoEncoder
{
    // Also runs on an encoder that Open left half built: the FFmpeg free functions accept null,
    // and only the file handle, reached through Format, needs a check. It must be closed before
    // Format is freed.
    ~TessalyVideoEncoder()
    {
        sws_freeContext(Scaler);
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        avcodec_free_context(&Codec);
        if (Format != nullptr && Format->pb != nullptr)
            avio_closep(&Format->pb);
        avformat_free_context(Format);
    }

    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    // Owned by Format and freed with it, so the destructor leaves it alone.
    AVStream* Stream = nullptr;
    AVFrame* Frame = nullptr;
    AVPacket* Packet = nullptr;
    SwsContext* Scaler = nullptr;
    // Timestamp of the next frame, in ticks of the encoder's time base, where one tick is one
    // frame.
    int64_t NextFrame = 0;
    bool HeaderWritten = false;
};

namespace
{

void SetFfmpegError(TessalyCodecsError* error, const char* what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    TessalyCodecs::SetErrorText(error, (std::string(what) + ": " + text).c_str());
}

// Hands every packet the encoder has ready to the muxer; false on a failure other than "no more".
bool WritePackets(TessalyVideoEncoder& video, TessalyCodecsError* error)
{
    for (;;)
    {
        // One frame sent can yield no packet or several. EAGAIN means the encoder wants another
        // frame first, AVERROR_EOF that it has been drained.
        const int received = avcodec_receive_packet(video.Codec, video.Packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
        {
            SetFfmpegError(error, "encoding a frame", received);
            return false;
        }
        // The muxer may have replaced the stream's time base when the header was written. With
        // 1/30 in the encoder and 1/15360 in the stream, timestamp 2 becomes 1024.
        av_packet_rescale_ts(video.Packet, video.Codec->time_base, video.Stream->time_base);
        video.Packet->stream_index = video.Stream->index;
        // Takes over the packet's data and leaves the packet blank, so the loop can reuse it
        // without an unref.
        const int written = av_interleaved_write_frame(video.Format, video.Packet);
        if (written < 0)
        {
            SetFfmpegError(error, "writing a frame", written);
            return false;
        }
    }
}

bool Open(TessalyVideoEncoder& video, const char* path, int codec, int rateNumerator, int rateDenominator, int width,
          int height, TessalyCodecsError* error)
{
    // With no format named, FFmpeg picks the container from the path's extension.
    int result = avformat_alloc_output_context2(&video.Format, nullptr, nullptr, path);
    if (result < 0 || video.Format == nullptr)
    {
        SetFfmpegError(error, "choosing the container", result);
        return false;
    }
    // Every codec value other than Motion JPEG selects MPEG-4.
    const bool motionJpeg = codec == TessalyVideoCodec_MotionJpeg;
    const AVCodec* encoder = avcodec_find_encoder(motionJpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MPEG4);
    // Without an encoder both stay null, so the one check below covers this and the failed
    // allocations.
    video.Stream = encoder ? avformat_new_stream(video.Format, nullptr) : nullptr;
    video.Codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    video.Frame = av_frame_alloc();
    video.Packet = av_packet_alloc();
    if (!video.Stream || !video.Codec || !video.Frame || !video.Packet)
    {
        TessalyCodecs::SetErrorText(error, "the encoder is not available");
        return false;
    }
    AVCodecContext& context = *video.Codec;
    context.width = width;
    context.height = height;
    // The inverse of the rate: 30000/1001 frames a second gives ticks of 1001/30000 second.
    context.time_base = AVRational{rateDenominator, rateNumerator};
    context.framerate = AVRational{rateNumerator, rateDenominator};
    // Motion JPEG uses full-range samples, MPEG-4 the limited video range; format and range must
    // agree or the colours shift.
    context.pix_fmt = motionJpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    context.color_range = motionJpeg ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    context.gop_size = 12;
    // A bit a pixel a frame, as OpenCV's writer asked of the same encoders.
    const double bitRate = static_cast<double>(width) * height * rateNumerator / rateDenominator;
    // 1920 x 1080 at 30 frames a second asks for 62208000 bits a second; 7680 x 4320 at 60 would
    // be 1990656000 and is held to 1000000000.
    context.bit_rate = static_cast<int64_t>(bitRate < 1e9 ? bitRate : 1e9);
    // Such containers keep the codec's headers once, outside the packets. The encoder must know
    // this before it is opened.
    if (video.Format->oformat->flags & AVFMT_GLOBALHEADER)
        context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((result = avcodec_open2(video.Codec, encoder, nullptr)) < 0)
    {
        SetFfmpegError(error, "opening the encoder", result);
        return false;
    }
    // Has to follow avcodec_open2, which fills in the codec headers copied here, and precede the
    // file header, which is written from them.
    if ((result = avcodec_parameters_from_context(video.Stream->codecpar, video.Codec)) < 0)
    {
        SetFfmpegError(error, "describing the stream", result);
        return false;
    }
    video.Stream->time_base = context.time_base;
    video.Stream->avg_frame_rate = context.framerate;
    video.Stream->r_frame_rate = context.framerate;
    if ((result = avio_open(&video.Format->pb, path, AVIO_FLAG_WRITE)) < 0)
    {
        SetFfmpegError(error, "opening the file", result);
        return false;
    }
    if ((result = avformat_write_header(video.Format, nullptr)) < 0)
    {
        SetFfmpegError(error, "writing the header", result);
        return false;
    }
    video.HeaderWritten = true;
    // av_frame_get_buffer sizes the planes from these fields, so they are set first.
    video.Frame->format = context.pix_fmt;
    video.Frame->width = width;
    video.Frame->height = height;
    video.Frame->color_range = context.color_range;
    if ((result = av_frame_get_buffer(video.Frame, 0)) < 0)
    {
        SetFfmpegError(error, "allocating a frame", result);
        return false;
    }
    // Source and target size are equal: only the pixel format changes.
    video.Scaler = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, context.pix_fmt, SWS_BILINEAR, nullptr,
                                  nullptr, nullptr);
    if (video.Scaler == nullptr)
    {
        TessalyCodecs::SetErrorText(error, "the pixel converter is not available");
        return false;
    }
    return true;
}

}

TessalyVideoEncoder* TessalyCodecs_OpenVideo(const char* path, int codec, int rateNumerator, int rateDenominator,
                                             int width, int height, TessalyCodecsError* error)
{
    if (rateNumerator <= 0 || rateDenominator <= 0 || width <= 0 || height <= 0)
    {
        TessalyCodecs::SetErrorText(error, "a video needs a positive size and frame rate");
        return nullptr;
    }
    // The library's own lines would go to the host's standard error; failures come back as text.
    av_log_set_level(AV_LOG_ERROR);
    // Owns the encoder until Open has succeeded, so each failure frees what was built; afterwards
    // the caller owns it until TessalyCodecs_CloseVideo.
    auto video = std::make_unique<TessalyVideoEncoder>();
    if (!Open(*video, path, codec, rateNumerator, rateDenominator, width, height, error))
        return nullptr;
    return video.release();
}

int TessalyCodecs_WriteVideoFrame(TessalyVideoEncoder* video, const unsigned char* bgra, int width, int height,
                                  size_t stride, TessalyCodecsError* error)
{
    if (width != video->Codec->width || height != video->Codec->height)
    {
        TessalyCodecs::SetErrorText(error, "the frame's size is not the video's");
        return 0;
    }
    // The encoder may still hold a reference to the last frame's buffer. This gives the frame a
    // new one in that case, so the conversion below cannot overwrite pixels not yet encoded.
    int result = av_frame_make_writable(video->Frame);
    if (result < 0)
    {
        SetFfmpegError(error, "reusing the frame", result);
        return 0;
    }
    const uint8_t* const source[] = {bgra};
    // A stride of 0 means packed rows: 1920 pixels give 7680 bytes.
    const int sourceStride[] = {static_cast<int>(stride == 0 ? static_cast<size_t>(width) * 4 : stride)};
    sws_scale(video->Scaler, source, sourceStride, 0, height, video->Frame->data, video->Frame->linesize);
    // The number is used up even when the encoder then refuses the frame.
    video->Frame->pts = video->NextFrame++;
    if ((result = avcodec_send_frame(video->Codec, video->Frame)) < 0)
    {
        SetFfmpegError(error, "encoding a frame", result);
        return 0;
    }
    return WritePackets(*video, error) ? 1 : 0;
}

void TessalyCodecs_CloseVideo(TessalyVideoEncoder* video)
{
    // Frees the encoder on every way out, after the trailer has been written, since the destructor
    // closes the file.
    const std::unique_ptr<TessalyVideoEncoder> owned(video);
    if (owned == nullptr || !owned->HeaderWritten)
        return;
    // The frames the encoder still holds, then the index: the file is as complete as it gets.
    TessalyCodecsError ignored{};
    // A null frame tells the encoder that no more will come, so WritePackets runs until
    // AVERROR_EOF. A failure here does not stop the trailer.
    if (avcodec_send_frame(owned->Codec, nullptr) >= 0)
        WritePackets(*owned, &ignored);
    av_write_trailer(owned->Format);
}
