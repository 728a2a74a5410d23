#pragma once

#include <cstdint>

#include "Tessaly/Export.h"
#include "Tessaly/ImageBuffer.h"
#include "Tessaly/ViewportImage.h"
#include "Tessaly/ViewportSize.h"

// The viewport streams of the companion link. The NDI and WebRTC functions are called on the
// engine's render thread and touch only the NDI sender or the WebRTC controller, never the rest
// of the core.
namespace Tessaly::API
{

// The viewport as one JPEG image (quality 50) to every connected tablet; false, without
// encoding, while no tablet is connected, and when the image cannot be encoded or sent.
TESSALY_C_API bool STREAM_SendViewportImage(const ViewportImage* image);
TESSALY_C_API bool STREAM_SendViewportImageBuffer(const ImageBuffer* image);

// Hands the caller's pixels, not a copy, to the NDI runtime, which reads them until the next
// frame is handed over, a flush, or the end of the send instance (STREAM_DestroyNDI, the link's
// stop): the caller keeps them unchanged until then and prepares the next frame in another
// buffer. False without pixels or without a sender that has a send instance; in the latter case
// the runtime holds none of the caller's frames. Pixel format 2 goes out as "RGBA", 3 as "BGRA",
// any other as "UYVY".
TESSALY_C_API bool STREAM_SendViewportWithNDI(const ImageBuffer* image);
// Hands the frame (RGBA or BGRA, format 2 or 3) with its capture time to the WebRTC stream
// while it serves at least one client; nothing without a WebRTC controller. A frame arriving
// while the stream is still busy with the earlier ones is dropped.
TESSALY_C_API void STREAM_SendViewportWithWebRTC(const ImageBuffer* frame, const int64_t* timestampMicroseconds);
// Stores the streamed size in the NDI sender, or without one in the WebRTC controller, and
// marks it changed when it differs from the stored one.
TESSALY_C_API void STREAM_SetViewportWidthHeight(ViewportSize size);
// The timecode of the frames that follow, in 100-ns ticks (the runtime module gives the time of
// day, which needs more than 32 bits after seven minutes).
TESSALY_C_API void STREAM_SetNDITimecode(int64_t timecode);
// Hands the NDI runtime a null frame and returns once the runtime has let go of the last frame
// sent; nothing without a send instance.
TESSALY_C_API void STREAM_FlushNDIViewportBuffer();
// NDI receivers connected now; -1 without a send instance.
TESSALY_C_API int32_t STREAM_GetNumberOfNDIConnections();
// Destroys the NDI send instance; the sender stays, without one, until the link stops.
TESSALY_C_API void STREAM_DestroyNDI();

}
