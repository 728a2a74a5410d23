#include "Tessaly/API/VideoApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

void VIDEO_GetVideoRecordingSettings(VideoRecordingSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Global().GetVideoRecordingSettings();
}
TESSALY_API_CATCH_VOID

void VIDEO_SetVideoRecordingSettings(const VideoRecordingSettings* in)
try
{
    CoreLock lock;
    if (in)
        Main::Get().Global().SetVideoRecordingSettings(*in);
}
TESSALY_API_CATCH_VOID

// No core lock: the frame only reaches the video writer, which has its own.
bool VIDEO_WriteFramesToVideo(const ImageBuffer* frame)
try
{
    return frame && Main::Get().VideoWriter().WriteFrame(*frame);
}
TESSALY_API_CATCH(false)

}
