/*
 * Checks image conversion, PNG and JPEG encoding and file writing against pictures whose colours
 * are computed, so no image files are needed. PictureColour gives the true colour of a pixel,
 * Picture lays it out in a pixel format and row order, and View wraps those bytes for the code
 * under test. A conversion is right when its bytes equal the picture laid out in the expected
 * format. The encoders are checked by decoding their output with OpenCV, which knows nothing of
 * the buffers that went in.
 */
#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/export/ImageHandling.h"

using namespace Tessaly;

namespace
{

struct Rgba
{
    uint8_t R, G, B, A;
};

// The colour of pixel (x, y) of a 4 x 3 test picture, counted from its top row.
Rgba PictureColour(int x, int y)
{
    // The channels differ from one another within a pixel, so a swap shows: (3, 2) gives 130, 125,
    // 110, 155. Red and blue change along x, green and alpha along y, so a mirrored or flipped
    // picture shows too.
    return {static_cast<uint8_t>(40 * x + 10), static_cast<uint8_t>(60 * y + 5), static_cast<uint8_t>(200 - 30 * x),
            static_cast<uint8_t>(255 - 50 * y)};
}

constexpr int Width = 4;
constexpr int Height = 3;

// The picture laid out in a format, bottom row first when flipped.
std::vector<uint8_t> Picture(uint8_t format, bool flipped)
{
    std::vector<uint8_t> pixels;
    for (int row = 0; row < Height; ++row)
        for (int x = 0; x < Width; ++x)
        {
            // Flipped storage starts with the bottom row: with a height of 3, memory row 0 holds
            // picture row 2.
            const Rgba c = PictureColour(x, flipped ? Height - 1 - row : row);
            switch (format)
            {
            case ImageFormat::RGB: pixels.insert(pixels.end(), {c.R, c.G, c.B}); break;
            case ImageFormat::BGR: pixels.insert(pixels.end(), {c.B, c.G, c.R}); break;
            case ImageFormat::RGBA: pixels.insert(pixels.end(), {c.R, c.G, c.B, c.A}); break;
            case ImageFormat::BGRA: pixels.insert(pixels.end(), {c.B, c.G, c.R, c.A}); break;
            case ImageFormat::ARGB: pixels.insert(pixels.end(), {c.A, c.R, c.G, c.B}); break;
            case ImageFormat::ABGR: pixels.insert(pixels.end(), {c.A, c.B, c.G, c.R}); break;
            }
        }
    return pixels;
}

std::vector<uint8_t> PixelsOf(const OwnedImage& image)
{
    return std::vector<uint8_t>(image.View.Data, image.View.Data + image.View.GetByteSize());
}

ImageBuffer View(std::vector<uint8_t>& pixels, uint8_t format, bool flipped)
{
    // The view borrows the vector's memory, so the vector must outlive it and must not grow
    // meanwhile. A fourth field of 0 goes with rows that have no padding; ReadsRowsWithPadding
    // gives the row length in bytes instead.
    return ImageBuffer{pixels.data(), Width, Height, 0, format, static_cast<uint8_t>(flipped)};
}

}

TEST(ImageConversion, TurnsEveryFormatIntoUprightRgbOrRgbaForPng)
{
    const struct
    {
        uint8_t From;
        bool Flipped;
        uint8_t Expected;
    } cases[] = {{ImageFormat::BGRA, false, ImageFormat::RGBA}, {ImageFormat::BGRA, true, ImageFormat::RGBA},
                 {ImageFormat::ARGB, false, ImageFormat::RGBA}, {ImageFormat::ABGR, true, ImageFormat::RGBA},
                 {ImageFormat::RGBA, true, ImageFormat::RGBA},  {ImageFormat::BGR, false, ImageFormat::RGB},
                 {ImageFormat::RGB, true, ImageFormat::RGB}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << int(c.From) << " flipped " << c.Flipped);
        std::vector<uint8_t> source = Picture(c.From, c.Flipped);
        const OwnedImage converted = ConvertImageBufferForPNG(View(source, c.From, c.Flipped));
        EXPECT_EQ(c.Expected, converted.View.Format);
        EXPECT_EQ(0, converted.View.Flipped);
        // The expected bytes are laid out top row first, so a result that only cleared the Flipped
        // mark would fail.
        EXPECT_EQ(Picture(c.Expected, false), PixelsOf(converted));
    }
}

TEST(ImageConversion, CopiesAJpegFrameAsItCame)
{
    std::vector<uint8_t> source = Picture(ImageFormat::BGRA, true);
    const OwnedImage copy = CopyImageBuffer(View(source, ImageFormat::BGRA, true));
    EXPECT_EQ(ImageFormat::BGRA, copy.View.Format);
    EXPECT_EQ(1, copy.View.Flipped);
    EXPECT_EQ(source, PixelsOf(copy));
    EXPECT_NE(source.data(), copy.View.Data);
}

TEST(ImageConversion, WritesOverTheBufferItIsGivenWhenLargeEnough)
{
    std::vector<uint8_t> source = Picture(ImageFormat::BGRA, false);
    OwnedImage spare = CopyImageBuffer(View(source, ImageFormat::BGRA, false));
    // The address is noted before the move, since spare may no longer hold its buffer afterwards.
    const uint8_t* buffer = spare.Pixels.get();
    // Both images need 4 * 3 * 4 = 48 bytes, so the spare buffer is just large enough.
    const OwnedImage converted = ConvertImageBufferForPNG(View(source, ImageFormat::BGRA, false), std::move(spare));
    EXPECT_EQ(buffer, converted.View.Data);
    EXPECT_EQ(Picture(ImageFormat::RGBA, false), PixelsOf(converted));

    // A 1 x 1 image has 4 bytes where 48 are needed, so the copy must come out whole even when the
    // spare starts too small.
    OwnedImage small = CopyImageBuffer(ImageBuffer{source.data(), 1, 1, 0, ImageFormat::BGRA, 0});
    const OwnedImage grown = CopyImageBuffer(View(source, ImageFormat::BGRA, false), std::move(small));
    EXPECT_EQ(source, PixelsOf(grown));
}

TEST(ImageConversion, ReadsRowsWithPadding)
{
    std::vector<uint8_t> packed = Picture(ImageFormat::BGRA, false);
    std::vector<uint8_t> padded;
    for (int row = 0; row < Height; ++row)
    {
        padded.insert(padded.end(), packed.begin() + row * Width * 4, packed.begin() + (row + 1) * Width * 4);
        // Each row is 16 bytes of pixels and 8 of filler, 24 in all; reading the rows as packed
        // would bring 0xee into the result.
        padded.insert(padded.end(), 8, 0xee);
    }
    const ImageBuffer image{padded.data(), Width, Height, Width * 4 + 8, ImageFormat::BGRA, 0};
    EXPECT_EQ(Picture(ImageFormat::RGBA, false), PixelsOf(ConvertImageBufferForPNG(image)));
}

TEST(ImageConversion, RefusesImagesItCannotRead)
{
    std::vector<uint8_t> pixels(Width * Height * 4);
    const struct
    {
        ImageBuffer Image;
        const char* Problem;
    } cases[] = {{ImageBuffer{nullptr, Width, Height, 0, ImageFormat::RGBA, 0}, "no pixels"},
                 {ImageBuffer{pixels.data(), 0, Height, 0, ImageFormat::RGBA, 0}, "no pixels"},
                 {ImageBuffer{pixels.data(), Width, Height, 0, ImageFormat::UYVY, 0}, "pixel format 6"},
                 {ImageBuffer{pixels.data(), Width, Height, Width * 3, ImageFormat::RGBA, 0}, "shorter than its width"}};
    // The last case claims 12 bytes for a row that needs 16. The text is searched for a fragment
    // only, so the wording around it may change.
    for (const auto& c : cases)
    {
        std::string problem;
        EXPECT_FALSE(IsExportableImage(c.Image, problem));
        EXPECT_NE(std::string::npos, problem.find(c.Problem)) << problem;
    }
}

TEST(PngEncoding, WritesAFileOpenCvReadsWithTheRightColours)
{
    TessalyTest::TempFolder folder;
    std::vector<uint8_t> source = Picture(ImageFormat::BGRA, true);
    const OwnedImage upright = ConvertImageBufferForPNG(View(source, ImageFormat::BGRA, true));
    const std::vector<unsigned char> bytes = CompressPNG(upright.View);
    ASSERT_FALSE(bytes.empty());
    // Nothing here creates the folder "deep", so WriteBinaryFile has to do it.
    const std::filesystem::path path = folder / "deep" / "picture.png";
    ASSERT_TRUE(WriteBinaryFile(path, bytes.data(), bytes.size()));

    // Without IMREAD_UNCHANGED OpenCV would drop the alpha channel and the check for 4 channels
    // would fail.
    const cv::Mat read = cv::imread(path.string(), cv::IMREAD_UNCHANGED);
    ASSERT_EQ(Width, read.cols);
    ASSERT_EQ(Height, read.rows);
    ASSERT_EQ(4, read.channels());
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const Rgba expected = PictureColour(x, y);
            const cv::Vec4b pixel = read.at<cv::Vec4b>(y, x); // OpenCV reads blue first
            EXPECT_EQ(cv::Vec4b(expected.B, expected.G, expected.R, expected.A), pixel) << x << "," << y;
        }
}

TEST(PngEncoding, RefusesAFlippedOrBlueFirstImage)
{
    std::vector<uint8_t> source = Picture(ImageFormat::RGBA, true);
    // The first image has the right channel order but is flipped, the second is upright but
    // labelled blue first; both share the same bytes, so only the labels differ.
    for (const ImageBuffer& image : {View(source, ImageFormat::RGBA, true), View(source, ImageFormat::BGRA, false)})
    {
        TessalyTest::DrainLog();
        EXPECT_TRUE(CompressPNG(image).empty());
        EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Invalid Image Buffer Provided.", Level::Error));
    }
}

TEST(JpegEncoding, StoresAFlippedBgraFrameUpright)
{
    // Large flat blocks, so that the lossy encoding keeps each block's colour.
    constexpr int Size = 64;
    std::vector<uint8_t> pixels;
    for (int row = 0; row < Size; ++row)
        for (int x = 0; x < Size; ++x)
        {
            // Stored bottom-up: the first row in memory is the picture's bottom row, which is red.
            const bool bottom = row < Size / 2;
            const uint8_t red = bottom ? 220 : 20, blue = bottom ? 20 : 220;
            pixels.insert(pixels.end(), {blue, 30, red, 255});
        }
    const ImageBuffer image{pixels.data(), Size, Size, 0, ImageFormat::BGRA, 1};
    const JpegBytes bytes = CompressJPEG(90, image);
    ASSERT_NE(bytes.Bytes, nullptr);
    // The matrix only points at the encoded bytes, so they must stay alive until imdecode is done.
    const cv::Mat encoded(1, static_cast<int>(bytes.Size), CV_8UC1, bytes.Bytes.get());
    const cv::Mat read = cv::imdecode(encoded, cv::IMREAD_COLOR);
    ASSERT_EQ(Size, read.cols);
    ASSERT_EQ(Size, read.rows);
    // The samples lie at rows 8 and 56, far from the colour border at row 32, where the
    // compression may blend the two blocks.
    const cv::Vec3b top = read.at<cv::Vec3b>(8, 8), bottom = read.at<cv::Vec3b>(Size - 8, 8);
    EXPECT_NEAR(220, top[0], 8);  // blue on top
    EXPECT_NEAR(20, top[2], 8);
    EXPECT_NEAR(220, bottom[2], 8); // red below
    EXPECT_NEAR(20, bottom[0], 8);
}

TEST(ImageFiles, ReportsAFileThatCannotBeWritten)
{
    TessalyTest::TempFolder folder;
    const unsigned char bytes[] = {1, 2, 3};
    // The folder is taken by a file.
    ASSERT_TRUE(WriteBinaryFile(folder / "taken.png", bytes, sizeof(bytes)));
    EXPECT_FALSE(WriteBinaryFile(folder / "taken.png" / "frame.png", bytes, sizeof(bytes)));
}
