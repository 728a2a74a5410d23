/*
 * Lets AdaptFrame decide whether a frame is dropped or goes out through OnFrame; the crop it works
 * out is not applied.
 */
#include "ImageBufferVideoSourceAdapter.h"

namespace Tessaly::WebRTC
{

void ImageBufferVideoSourceAdapter::PushFrame(const webrtc::VideoFrame& frame)
{
    int adaptedWidth = 0, adaptedHeight = 0, cropWidth = 0, cropHeight = 0, cropX = 0, cropY = 0;
    if (AdaptFrame(frame.width(), frame.height(), frame.timestamp_us(), &adaptedWidth, &adaptedHeight, &cropWidth, &cropHeight, &cropX,
                   &cropY))
        OnFrame(frame);
}

}
