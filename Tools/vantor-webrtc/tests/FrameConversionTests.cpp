/*
 * Checks ConvertToI420 from both sides: flat-colour frames in both byte orders must give the
 * expected Y, U and V values, and descriptions with a bad format, size or stride must give null.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "FrameConversion.h"

namespace Tessaly::WebRTC::Tests
{
namespace
{
// A frame of one colour, 4 bytes a pixel, rows `stride` bytes apart.
std::vector<uint8_t> Filled(uint32_t width, uint32_t height, uint32_t stride, std::array<uint8_t, 4> pixel)
{
    // The filler stays in the padding after each row, so a conversion that ignored the stride
    // would mix it into the picture and miss the expected colour.
    std::vector<uint8_t> bytes(static_cast<size_t>(stride) * height, 0xAB);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            std::copy(pixel.begin(), pixel.end(), bytes.begin() + y * stride + x * 4);
    return bytes;
}

struct ColourCase
{
    uint8_t Format;
    std::array<uint8_t, 4> Pixel;
    int Y, U, V;
};
}

// Cases of the same colour differ only in byte order: red is {0, 0, 255, 255} in BGRA and {255, 0,
// 0, 255} in RGBA, and both must give 82, 90, 240.
TEST(FrameConversion, ConvertsBgraAndRgbaToTheSameI420)
{
    // Studio-range BT.601, as the encoder expects; the stride is padded past the row.
    const std::vector<ColourCase> cases = {
        {PixelFormat::BGRA, {0, 0, 255, 255}, 82, 90, 240},   {PixelFormat::RGBA, {255, 0, 0, 255}, 82, 90, 240},
        {PixelFormat::BGRA, {255, 0, 0, 255}, 41, 240, 110},  {PixelFormat::RGBA, {0, 0, 255, 255}, 41, 240, 110},
        {PixelFormat::BGRA, {255, 255, 255, 255}, 235, 128, 128}, {PixelFormat::RGBA, {0, 0, 0, 255}, 16, 128, 128},
    };
    for (const ColourCase& colour : cases)
    {
        // Six pixels take 24 bytes, so a stride of 32 leaves 8 bytes of padding in each row.
        const std::vector<uint8_t> pixels = Filled(6, 4, 32, colour.Pixel);
        const auto buffer = ConvertToI420(6, 4, 32, colour.Format, pixels.data());
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->width(), 6);
        EXPECT_EQ(buffer->height(), 4);
        // Samples the last pixel of the second row, past the first row's padding. The chroma
        // planes are 3 by 2, so the V sample below is their last one. The tolerance of 2 allows
        // for rounding.
        EXPECT_NEAR(buffer->DataY()[buffer->StrideY() + 5], colour.Y, 2) << int(colour.Format);
        EXPECT_NEAR(buffer->DataU()[0], colour.U, 2) << int(colour.Format);
        EXPECT_NEAR(buffer->DataV()[buffer->StrideV() + 2], colour.V, 2) << int(colour.Format);
    }
}

TEST(FrameConversion, RefusesUnsoundDescriptions)
{
    const std::vector<uint8_t> pixels(64 * 4 * 4);
    // A stride of 0 is accepted, so the refusals below that also pass 0 come from the format or
    // the size.
    EXPECT_NE(ConvertToI420(4, 4, 0, PixelFormat::BGRA, pixels.data()), nullptr);
    EXPECT_EQ(ConvertToI420(4, 4, 0, 1, pixels.data()), nullptr);
    EXPECT_EQ(ConvertToI420(0, 4, 0, PixelFormat::BGRA, pixels.data()), nullptr);
    EXPECT_EQ(ConvertToI420(4, 0, 0, PixelFormat::RGBA, pixels.data()), nullptr);
    // Four pixels need 16 bytes, so this stride is one byte short.
    EXPECT_EQ(ConvertToI420(4, 4, 15, PixelFormat::RGBA, pixels.data()), nullptr);
    // 0x40000000 pixels of 4 bytes make 2^32, which wraps to 0 in 32 bits; the row size has to be
    // worked out in a wider type to be refused.
    EXPECT_EQ(ConvertToI420(0x40000000u, 1, 0, PixelFormat::RGBA, pixels.data()), nullptr);
}

}
