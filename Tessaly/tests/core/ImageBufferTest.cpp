/*
 * Checks that an image's byte size follows from its dimensions and format, is zero for a null
 * pixel pointer and is computed in 64 bits.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "Tessaly/ImageBuffer.h"

namespace
{

TEST(ImageBuffer, ByteSizeCountsThreeBytesForRgbAndBgrOnly)
{
    uint8_t pixel = 0;
    // 1920 x 1080 is 2,073,600 pixels: three bytes each give 6,220,800 and four give 8,294,400.
    const struct
    {
        uint8_t format;
        uint64_t expected;
    } cases[] = {
        {Tessaly::ImageFormat::RGB, 6'220'800},  {Tessaly::ImageFormat::BGR, 6'220'800},
        {Tessaly::ImageFormat::RGBA, 8'294'400}, {Tessaly::ImageFormat::BGRA, 8'294'400},
        {Tessaly::ImageFormat::ARGB, 8'294'400}, {Tessaly::ImageFormat::ABGR, 8'294'400},
        {Tessaly::ImageFormat::UYVY, 8'294'400},
    };
    for (const auto& c : cases)
    {
        // The cast makes the trace show a number; a uint8_t would print as a character.
        SCOPED_TRACE(static_cast<int>(c.format));
        Tessaly::ImageBuffer image{&pixel, 1920, 1080, 0, c.format, 0};
        EXPECT_EQ(c.expected, image.GetByteSize());
    }
}

TEST(ImageBuffer, ByteSizeIsZeroWithoutPixels)
{
    const Tessaly::ImageBuffer image{nullptr, 1920, 1080, 0, Tessaly::ImageFormat::BGRA, 0};
    EXPECT_EQ(0u, image.GetByteSize());
}

TEST(ImageBuffer, ByteSizeDoesNotOverflow32Bits)
{
    uint8_t pixel = 0;
    // The product is 17,179,344,900, beyond 32 bits. Only one byte backs the pointer, so
    // GetByteSize must not read the pixels.
    const Tessaly::ImageBuffer image{&pixel, 65535, 65535, 0, Tessaly::ImageFormat::RGBA, 0};
    EXPECT_EQ(uint64_t{65535} * 65535 * 4, image.GetByteSize());
}

}
