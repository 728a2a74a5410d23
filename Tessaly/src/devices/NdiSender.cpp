#include "devices/NdiSender.h"

#include <string>
#include <utility>

#include "core/Log.h"

namespace Tessaly
{

namespace
{

uint32_t FourCCOf(uint8_t format)
{
    switch (format)
    {
    case ImageFormat::RGBA:
        return NdiFourCCRGBA;
    case ImageFormat::BGRA:
        return NdiFourCCBGRA;
    default:
        return NdiFourCCUYVY;
    }
}

size_t RowBytes(uint32_t fourCC, uint16_t width)
{
    return static_cast<size_t>(width) * (fourCC == NdiFourCCUYVY ? 2 : 4);
}

}

NdiSender::NdiSender()
    : VideoFrame{.Width = 0,
                 .Height = 0,
                 .FourCC = NdiFourCCUYVY,
                 .FrameRateNumerator = 30000,
                 .FrameRateDenominator = 1001,
                 .PictureAspectRatio = 0.0f,
                 .FrameFormatType = NdiFrameFormatProgressive,
                 .Timecode = NdiSynthesizeTimecode,
                 .Data = nullptr,
                 .LineStride = 0,
                 .Metadata = nullptr,
                 .Timestamp = 0}
{
    if (NDIlib_initialize())
    {
        const NdiSendSettings settings{SourceNameRequested, nullptr, true, false};
        SendInstance = NDIlib_send_create(&settings);
        VideoFrame.FrameRateNumerator = 60000;
        VideoFrame.FrameRateDenominator = 1000;
    }
    if (SendInstance != nullptr)
    {
        const NdiSource* source = NDIlib_send_get_source_name(SendInstance);
        if (source != nullptr && source->Name != nullptr)
            SourceName = String(source->Name);
    }
}

NdiSender::~NdiSender()
{
    Close();
}

bool NdiSender::SendVideo(const ImageBuffer& image)
{
    if (image.Data == nullptr || image.Width == 0 || image.Height == 0)
    {
        TESSALY_LOG(Level::Error, "The viewport image has no pixels.");
        return false;
    }
    const uint32_t fourCC = FourCCOf(image.Format);
    const size_t rowBytes = RowBytes(fourCC, image.Width);
    const size_t lineStride = image.Stride != 0 ? image.Stride : rowBytes;
    if (lineStride < rowBytes)
    {
        TESSALY_LOG(Level::Error, "The viewport image's stride of " + std::to_string(lineStride) +
                                      " bytes is shorter than its rows of " + std::to_string(rowBytes) + " bytes.");
        return false;
    }

    const std::lock_guard guard(Lock);
    if (SendInstance == nullptr)
        return false;
    VideoFrame.Width = image.Width;
    VideoFrame.Height = image.Height;
    VideoFrame.FourCC = fourCC;
    VideoFrame.LineStride = static_cast<int32_t>(lineStride);
    VideoFrame.Data = image.Data;
    NDIlib_send_send_video_async_v2(SendInstance, &VideoFrame);
    return true;
}

void NdiSender::FlushVideo()
{
    const std::lock_guard guard(Lock);
    if (SendInstance == nullptr)
        return;
    NDIlib_send_send_video_async_v2(SendInstance, nullptr);
    VideoFrame.Data = nullptr;
}

void NdiSender::SetTimecode(int64_t timecode)
{
    const std::lock_guard guard(Lock);
    VideoFrame.Timecode = timecode;
}

int32_t NdiSender::GetNumberOfConnections() const
{
    const std::lock_guard guard(Lock);
    return SendInstance != nullptr ? NDIlib_send_get_no_connections(SendInstance, 0) : -1;
}

void NdiSender::DestroySendInstance()
{
    const std::lock_guard guard(Lock);
    DestroySendInstanceLocked();
}

void NdiSender::Close()
{
    const std::lock_guard guard(Lock);
    DestroySendInstanceLocked();
    if (std::exchange(RuntimeHeld, false))
        NDIlib_destroy();
}

void NdiSender::DestroySendInstanceLocked()
{
    // The runtime lets go of the frame in flight before this returns.
    if (SendInstance != nullptr)
        NDIlib_send_destroy(std::exchange(SendInstance, nullptr));
    VideoFrame.Data = nullptr;
}

}
