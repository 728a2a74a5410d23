#include "core/settings/SnapshotEntry.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Log.h"

namespace Tessaly
{

namespace
{

// Never 0, which stands for no pixels.
uint64_t HashOf(const ImageBuffer& shape, const uint8_t* pixels, uint64_t byteCount)
{
    const uint64_t layout = uint64_t{shape.Width} | uint64_t{shape.Height} << 16 | uint64_t{shape.Format} << 32 |
                            uint64_t{shape.Flipped} << 40 | uint64_t{shape.Stride} << 48;
    const std::hash<std::string_view> hash;
    const uint64_t bytes = hash(std::string_view(reinterpret_cast<const char*>(pixels), static_cast<size_t>(byteCount)));
    const uint64_t joined = bytes ^ (hash(std::string_view(reinterpret_cast<const char*>(&layout), sizeof(layout))) + 0x9e3779b97f4a7c15ull + (bytes << 6) + (bytes >> 2));
    return joined != 0 ? joined : 1;
}

}

void SnapshotEntry::SetThumbnail(const ImageBuffer& shape, std::unique_ptr<uint8_t[]> pixels, uint64_t byteCount)
{
    Shape = shape;
    Shape.Data = nullptr;
    PixelByteCount = pixels ? byteCount : 0;
    Pixels = std::move(pixels);
    ThumbnailHash = Pixels ? HashOf(Shape, Pixels.get(), PixelByteCount) : 0;
}

void SnapshotEntry::ReleaseThumbnailPixels()
{
    Pixels.reset();
    PixelByteCount = 0;
    ThumbnailHash = 0;
}

bool SnapshotEntry::SetThumbnailImage(const ImageBuffer& image)
{
    if (image.Data == nullptr || image.Width == 0 || image.Height == 0)
    {
        SetThumbnail(ImageBuffer(), nullptr, 0);
        return true;
    }
    const bool threeChannels = image.Format == ImageFormat::RGB || image.Format == ImageFormat::BGR;
    const bool fourChannels = image.Format >= ImageFormat::RGBA && image.Format <= ImageFormat::ABGR;
    const size_t sourcePixel = threeChannels ? 3 : 4;
    const size_t sourceRow = image.Stride != 0 ? image.Stride : image.Width * sourcePixel;
    if ((!threeChannels && !fourChannels) || sourceRow < image.Width * sourcePixel)
    {
        TESSALY_LOG_AS("SNAP_SetThumbnailBuffer", Level::Error,
                       "Thumbnails take RGB, BGR, RGBA, BGRA, ARGB or ABGR pixels with rows of at least the "
                       "image's width; format " + std::to_string(image.Format) + " with stride " +
                           std::to_string(image.Stride) + " is refused.");
        return false;
    }
    ImageBuffer shape = image;
    shape.Stride = 0;
    if (threeChannels)
        shape.Format = image.Format == ImageFormat::RGB ? ImageFormat::RGBA : ImageFormat::BGRA;
    const uint64_t count = shape.GetByteSize();
    auto pixels = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(count));
    const size_t row = image.Width * size_t{4};
    for (size_t y = 0; y < image.Height; ++y)
    {
        const uint8_t* from = image.Data + y * sourceRow;
        uint8_t* to = pixels.get() + y * row;
        if (!threeChannels)
        {
            std::memcpy(to, from, row);
            continue;
        }
        for (size_t x = 0; x < image.Width; ++x, from += 3, to += 4)
        {
            std::memcpy(to, from, 3);
            to[3] = 0xff;
        }
    }
    SetThumbnail(shape, std::move(pixels), count);
    return true;
}

ImageBuffer SnapshotEntry::GetThumbnail() const
{
    ImageBuffer view = Shape;
    view.Data = Pixels.get();
    return view;
}

}
