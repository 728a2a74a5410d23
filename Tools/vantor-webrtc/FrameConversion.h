#pragma once

#include <cstdint>

#include <api/scoped_refptr.h>
#include <api/video/i420_buffer.h>

namespace Tessaly::WebRTC
{

// Pixel formats of the core's ImageBuffer, 4 bytes a pixel.
namespace PixelFormat
{
constexpr uint8_t RGBA = 2;
constexpr uint8_t BGRA = 3;
}

// The I420 form of a 4-byte-a-pixel frame (stride in bytes, 0 for width * 4); null for another
// format, an empty size or a stride shorter than a row.
rtc::scoped_refptr<webrtc::I420Buffer> ConvertToI420(uint32_t width, uint32_t height, uint32_t stride, uint8_t format,
                                                     const uint8_t* pixels);

}
