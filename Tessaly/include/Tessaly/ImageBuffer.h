#pragma once

#include <cstddef>
#include <cstdint>

namespace Tessaly
{

// Pixel layouts, by byte order in memory. UYVY is 4:2:2 and only the NDI path takes it.
namespace ImageFormat
{
inline constexpr uint8_t RGB = 0;
inline constexpr uint8_t BGR = 1;
inline constexpr uint8_t RGBA = 2;
inline constexpr uint8_t BGRA = 3;
inline constexpr uint8_t ARGB = 4;
inline constexpr uint8_t ABGR = 5;
inline constexpr uint8_t UYVY = 6;
}

// A view of pixels owned by someone else; it never frees them.
struct ImageBuffer
{
    uint8_t* Data = nullptr; // null: no image
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint16_t Stride = 0; // bytes per row; 0 means packed rows
    uint8_t Format = ImageFormat::RGB;
    uint8_t Flipped = 0; // bit 0: rows stored bottom-up

    // Size of packed rows. Every format other than RGB and BGR counts four bytes a pixel,
    // which is what the export pipeline sizes its frame copies with.
    uint64_t GetByteSize() const
    {
        if (Data == nullptr)
            return 0;
        const uint64_t bytesPerPixel = (Format == ImageFormat::RGB || Format == ImageFormat::BGR) ? 3 : 4;
        return static_cast<uint64_t>(Width) * Height * bytesPerPixel;
    }
};

static_assert(sizeof(ImageBuffer) == 16);
static_assert(offsetof(ImageBuffer, Data) == 0);
static_assert(offsetof(ImageBuffer, Width) == 8);
static_assert(offsetof(ImageBuffer, Height) == 10);
static_assert(offsetof(ImageBuffer, Stride) == 12);
static_assert(offsetof(ImageBuffer, Format) == 14);
static_assert(offsetof(ImageBuffer, Flipped) == 15);

}
