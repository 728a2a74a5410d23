#include "Tessaly/API/StreamApi.h"

#include "api/ApiGuard.h"
#include "core/Log.h"
#include "devices/NdiOutputSlot.h"
#include "devices/webrtc/WebRTCOutputSlot.h"

// No core lock here: these run on the render thread. The sender exists only while the
// companion link runs, so "no sender" also covers "no link". Each call keeps the sender alive
// for its duration while the game thread may drop it from the slot.
namespace Tessaly::API
{

bool STREAM_SendViewportWithNDI(const ImageBuffer* image)
try
{
    if (image == nullptr)
    {
        TESSALY_LOG(Level::Error, "The viewport image pointer is null.");
        return false;
    }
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

void STREAM_SetNDITimecode(int32_t timecode)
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
