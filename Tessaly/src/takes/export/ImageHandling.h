#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "Tessaly/ImageBuffer.h"

namespace Tessaly
{

struct PixelsFree
{
    void operator()(uint8_t* pixels) const;
};

// An image with its own packed pixels; View points into Pixels, which may be larger.
struct OwnedImage
{
    ImageBuffer View;
    std::unique_ptr<uint8_t, PixelsFree> Pixels;
    size_t Capacity = 0; // bytes
};

// Bytes per pixel of the export formats RGB to ABGR; 0 for any other format.
uint32_t BytesPerPixel(uint8_t format);

// A copy in the given row order and format; colour bytes are swapped between red-first and
// blue-first formats and alpha moves to where the result keeps it. Both formats must have
// the same pixel size (else the result has no pixels), and the source valid pixels (see
// IsExportableImage). The pixels of reuse are written over when they are large enough, which
// spares a large frame a fresh allocation.
OwnedImage ConvertImageBuffer(const ImageBuffer& source, bool flipped, uint8_t format, OwnedImage reuse = {});
// Upright RGB or RGBA, as the PNG encoder takes it.
OwnedImage ConvertImageBufferForPNG(const ImageBuffer& source, OwnedImage reuse = {});
OwnedImage CopyImageBuffer(const ImageBuffer& source, OwnedImage reuse = {});

// Pixels, a size, an export format and rows at least as long as the width; else false and why.
bool IsExportableImage(const ImageBuffer& image, std::string& problem);

// The PNG file's bytes; empty, with a log line, for an unusable image or an encoder error.
std::vector<unsigned char> CompressPNG(const ImageBuffer& image);

struct TurboJpegFree
{
    void operator()(unsigned char* bytes) const;
};
struct JpegBytes
{
    std::unique_ptr<unsigned char, TurboJpegFree> Bytes;
    unsigned long Size = 0;
};
// The JPEG file's bytes at quality 1..100 (4:4:4, fast DCT); empty, with a log line, on failure.
JpegBytes CompressJPEG(uint8_t quality, const ImageBuffer& image);

// Replaces the file, creating its folder; false, with a log line, when it was not written.
bool WriteBinaryFile(const std::filesystem::path& path, const unsigned char* bytes, size_t count);

}
