#include "Tessaly/API/StreamApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Log.h"
#include "core/Main.h"
#include "devices/NdiOutputSlot.h"
#include "devices/webrtc/WebRTCOutputSlot.h"

namespace Tessaly::API
{

namespace
{

// False, with a line in the caller's name, for a null image pointer.
bool ImageGiven(const void* image, const char* function)
{
    if (image == nullptr)
        TESSALY_LOG_AS(function, Level::Error, "The viewport image pointer is null.");
    return image != nullptr;
}

}

// The JPEG images go through the companion link itself, under the core lock.
bool STREAM_SendViewportImage(const ViewportImage* image)
try
{
    if (!ImageGiven(image, __func__))
        return false;
    ImageBuffer buffer;
    buffer.Data = image->Data;
    buffer.Width = image->Width;
    buffer.Height = image->Height;
    buffer.Format = ImageFormat::RGBA;
    buffer.Flipped = image->Flipped;
    CoreLock lock;
    return Main::Get().SendViewportImageBuffer(buffer);
}
TESSALY_API_CATCH(false)

bool STREAM_SendViewportImageBuffer(const ImageBuffer* image)
try
{
    if (!ImageGiven(image, __func__))
        return false;
    CoreLock lock;
    return Main::Get().SendViewportImageBuffer(*image);
}
TESSALY_API_CATCH(false)

// No core lock from here on: these run on the render thread. The sender exists only while the
// companion link runs, so "no sender" also covers "no link". Each call keeps the sender alive
// for its duration while the game thread may drop it from the slot.
bool STREAM_SendViewportWithNDI(const ImageBuffer* image)
try
{
    if (!ImageGiven(image, __func__))
        return false;
    const auto sender = GetNdiOutput().Get();
    return sender != nullptr && sender->SendVideo(*image);
}
TESSALY_API_CATCH(false)

void STREAM_SendViewportWithWebRTC(const ImageBuffer* frame, const int64_t* timestampMicroseconds)
try
{
    const auto controller = WebRTC::GetWebRTCOutput().Get();
    if (controller == nullptr)
        return;
    if (frame == nullptr || frame->Data == nullptr || timestampMicroseconds == nullptr)
    {
        TESSALY_LOG(Level::Error, "The viewport frame or its timestamp pointer is null.");
        return;
    }
    controller->SendFrame({frame->Width, frame->Height, frame->Stride, frame->Format, *timestampMicroseconds},
                          frame->Data);
}
TESSALY_API_CATCH_VOID

void STREAM_SetViewportWidthHeight(ViewportSize size)
try
{
    if (const auto sender = GetNdiOutput().Get())
        sender->SetViewportSize(size);
    else if (const auto controller = WebRTC::GetWebRTCOutput().Get())
        controller->SetViewportSize(size);
}
TESSALY_API_CATCH_VOID

void STREAM_SetNDITimecode(int64_t timecode)
try
{
    if (const auto sender = GetNdiOutput().Get())
        sender->SetTimecode(timecode);
}
TESSALY_API_CATCH_VOID

void STREAM_FlushNDIViewportBuffer()
try
{
    if (const auto sender = GetNdiOutput().Get())
        sender->FlushVideo();
}
TESSALY_API_CATCH_VOID

int32_t STREAM_GetNumberOfNDIConnections()
try
{
    const auto sender = GetNdiOutput().Get();
    return sender != nullptr ? sender->GetNumberOfConnections() : -1;
}
TESSALY_API_CATCH(-1)

void STREAM_DestroyNDI()
try
{
    if (const auto sender = GetNdiOutput().Get())
        sender->DestroySendInstance();
}
TESSALY_API_CATCH_VOID

}
