/*
 * Turns a packed frame into a newly allocated planar I420 buffer, after checking that its sizes
 * fit the signed integers libyuv takes. The length of the pixel data is not passed in, so the
 * caller must make sure that it covers the height and stride given.
 */
#include "FrameConversion.h"

#include <limits>

#include <libyuv/convert.h>

namespace Tessaly::WebRTC
{

rtc::scoped_refptr<webrtc::I420Buffer> ConvertToI420(uint32_t width, uint32_t height, uint32_t stride, uint8_t format,
                                                     const uint8_t* pixels)
{
    // Keeps width * 4 within an int: 536870911 * 4 is 2147483644.
    constexpr uint32_t largest = std::numeric_limits<int>::max() / 4;
    if (width == 0 || height == 0 || width > largest || height > largest)
        return nullptr;
    const uint32_t rowBytes = stride == 0 ? width * 4 : stride;
    // A width of 100 needs at least 400 bytes a row. A stride above the int range would turn
    // negative in the cast below.
    if (rowBytes < width * 4 || rowBytes > static_cast<uint32_t>(std::numeric_limits<int>::max()))
        return nullptr;
    // libyuv names formats by their 32-bit word, little-endian: bytes B,G,R,A are its "ARGB".
    decltype(&libyuv::ARGBToI420) convert = nullptr;
    if (format == PixelFormat::BGRA)
        convert = &libyuv::ARGBToI420;
    else if (format == PixelFormat::RGBA)
        convert = &libyuv::ABGRToI420;
    else
        return nullptr;
    rtc::scoped_refptr<webrtc::I420Buffer> buffer = webrtc::I420Buffer::Create(static_cast<int>(width), static_cast<int>(height));
    if (convert(pixels, static_cast<int>(rowBytes), buffer->MutableDataY(), buffer->StrideY(), buffer->MutableDataU(), buffer->StrideU(),
                buffer->MutableDataV(), buffer->StrideV(), static_cast<int>(width), static_cast<int>(height)) != 0)
        return nullptr;
    return buffer;
}

}
