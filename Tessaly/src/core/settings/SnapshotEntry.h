#pragma once

#include <cstdint>
#include <memory>

#include "Tessaly/ImageBuffer.h"
#include "Tessaly/SnapshotData.h"

namespace Tessaly
{

// One snapshot of the project: its record and the thumbnail beside it. The entry owns the
// thumbnail's pixels; the view it hands out is valid until the pixels are replaced or released.
class SnapshotEntry
{
public:
    SnapshotData Data;

    // Width, height, stride, format and flags come from shape; its pixel pointer is ignored.
    // No pixels (null) keeps the shape but leaves the thumbnail without an image.
    void SetThumbnail(const ImageBuffer& shape, std::unique_ptr<uint8_t[]> pixels, uint64_t byteCount);
    void ReleaseThumbnailPixels();
    // Stores a packed copy in a four-channel format, channel order kept: RGB and BGR gain an
    // opaque alpha as RGBA and BGRA. Rows may have any stride of at least the packed row.
    // No pixels, or a width or height of 0, clears the thumbnail. Other formats, and strides
    // shorter than a row, are refused with a line and the stored thumbnail stays.
    bool SetThumbnailImage(const ImageBuffer& image);

    ImageBuffer GetThumbnail() const;
    // A hash of the thumbnail's shape and pixels, made when they are set: the same for the same
    // thumbnail, also once loaded again; 0 without pixels.
    uint64_t GetThumbnailHash() const { return ThumbnailHash; }
    // Consumers size their reads by the shape; this says how many bytes really exist.
    uint64_t GetThumbnailByteCount() const { return PixelByteCount; }

private:
    ImageBuffer Shape;
    std::unique_ptr<uint8_t[]> Pixels;
    uint64_t PixelByteCount = 0;
    uint64_t ThumbnailHash = 0;
};

}
