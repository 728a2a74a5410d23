#include "core/settings/SnapshotEntry.h"

#include <utility>

namespace Tessaly
{

void SnapshotEntry::SetThumbnail(const ImageBuffer& shape, std::unique_ptr<uint8_t[]> pixels, uint64_t byteCount)
{
    Shape = shape;
    Shape.Data = nullptr;
    PixelByteCount = pixels ? byteCount : 0;
    Pixels = std::move(pixels);
}

void SnapshotEntry::ReleaseThumbnailPixels()
{
    Pixels.reset();
    PixelByteCount = 0;
}

ImageBuffer SnapshotEntry::GetThumbnail() const
{
    ImageBuffer view = Shape;
    view.Data = Pixels.get();
    return view;
}

}
