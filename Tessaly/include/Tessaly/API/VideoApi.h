#pragma once

#include "Tessaly/Export.h"
#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/ImageBuffer.h"

// The viewport video of a take. The host's media capture hands every frame it renders while a
// take records; the core writes them to the take's video file.
namespace Tessaly::API
{

TESSALY_C_API void VIDEO_GetVideoRecordingSettings(VideoRecordingSettings* out);
// A frame rate below 1 becomes 1. A change counts for the next take, not the running one.
TESSALY_C_API void VIDEO_SetVideoRecordingSettings(const VideoRecordingSettings* in);
// Called on the render thread without the core lock. Pixels are four 8-bit channels in BGRA
// order. False when no take is recording video, or the frame could not be written.
TESSALY_C_API bool VIDEO_WriteFramesToVideo(const ImageBuffer* frame);

}
