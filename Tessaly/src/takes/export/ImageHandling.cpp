/*
 * Converts pixel buffers between layouts and encodes them as PNG or JPEG in memory.
 * ConvertImageBuffer is the core: it yields packed rows in the requested order and orientation,
 * and the PNG and copy variants only choose its arguments. CompressPNG accepts just what
 * ConvertImageBufferForPNG produces, while CompressJPEG reads any exportable image directly.
 * Failures come back as empty results, so callers must test for them.
 */
#include "takes/export/ImageHandling.h"

#include <cstdlib>
#include <cstring>
#include <lodepng.h>
#include <sys/mman.h>
#include <string>
#include <turbojpeg.h>
#include <zlib.h>

#include "core/FileSystem.h"
#include "core/Log.h"

namespace Tessaly
{
namespace
{

// LodePNG's image data compressed by zlib: the same files' size in half the time of LodePNG's own
// deflate. LodePNG frees the buffer with free().
unsigned DeflateWithZlib(unsigned char** out, size_t* outSize, const unsigned char* in, size_t inSize,
                         const LodePNGCompressSettings*)
{
    // compressBound gives the worst case, so the output always fits. The variable then goes in as
    // the capacity and comes out as the compressed size.
    uLongf size = compressBound(inSize);
    auto* buffer = static_cast<unsigned char*>(std::malloc(size));
    if (buffer == nullptr)
        return 83; // LodePNG's "memory allocation failed"
    if (compress2(buffer, &size, in, inSize, Z_DEFAULT_COMPRESSION) != Z_OK)
    {
        std::free(buffer);
        return 111; // LodePNG's "custom zlib or deflate compression failed"
    }
    *out = buffer;
    *outSize = size;
    return 0;
}

constexpr bool IsRedFirst(uint8_t format)
{
    return format == ImageFormat::RGB || format == ImageFormat::RGBA || format == ImageFormat::ARGB;
}

// Where a pixel's three colour bytes start and where its alpha byte is (-1: none).
constexpr int ColourOffset(uint8_t format)
{
    return format == ImageFormat::ARGB || format == ImageFormat::ABGR ? 1 : 0;
}

constexpr int AlphaOffset(uint8_t format)
{
    if (format == ImageFormat::RGBA || format == ImageFormat::BGRA)
        return 3;
    return format == ImageFormat::ARGB || format == ImageFormat::ABGR ? 0 : -1;
}

// Any format other than RGB and BGR counts as four bytes here, so it suits known formats only;
// BytesPerPixel is the one that detects unknown values.
constexpr int PixelSize(uint8_t format)
{
    return format == ImageFormat::RGB || format == ImageFormat::BGR ? 3 : 4;
}

// One row from format From to format To of the same pixel size, with every offset known
// at compile time so that the loop is vectorised: a full-size frame is converted on the
// game thread.
template <uint8_t From, uint8_t To>
void ConvertRow(const uint8_t* in, uint8_t* out, size_t width)
{
    // From ARGB to BGRA the colours start at byte 1 and are swapped: output bytes 0 to 3 come from
    // input bytes 3, 2, 1 and 0. The output is written while the input is still being read, so the
    // two rows must not overlap.
    constexpr int size = PixelSize(To);
    constexpr bool swap = IsRedFirst(From) != IsRedFirst(To);
    constexpr int fromColour = ColourOffset(From), toColour = ColourOffset(To);
    constexpr int fromAlpha = AlphaOffset(From), toAlpha = AlphaOffset(To);
    for (size_t x = 0; x < width; ++x, in += size, out += size)
    {
        out[toColour] = in[fromColour + (swap ? 2 : 0)];
        out[toColour + 1] = in[fromColour + 1];
        out[toColour + 2] = in[fromColour + (swap ? 0 : 2)];
        // Both formats have the same size, so a target with alpha implies a source with alpha and
        // fromAlpha is never -1 here.
        if constexpr (toAlpha >= 0)
            out[toAlpha] = in[fromAlpha];
    }
}

using RowConversion = void (*)(const uint8_t*, uint8_t*, size_t);

// The branch is taken at compile time, so ConvertRow is never instantiated for a pair of different
// pixel sizes.
template <uint8_t From, uint8_t To>
constexpr RowConversion RowConversionOf()
{
    if constexpr (PixelSize(From) == PixelSize(To))
        return &ConvertRow<From, To>;
    else
        return nullptr;
}

// The table is indexed by the format's number, so its order must follow the ImageFormat values.
// There is no bounds check: the format must be below 6.
template <uint8_t From>
constexpr RowConversion RowConversionFrom(uint8_t to)
{
    constexpr RowConversion conversions[] = {RowConversionOf<From, 0>(), RowConversionOf<From, 1>(),
                                             RowConversionOf<From, 2>(), RowConversionOf<From, 3>(),
                                             RowConversionOf<From, 4>(), RowConversionOf<From, 5>()};
    return conversions[to];
}

// Null for formats of different pixel sizes.
RowConversion RowConversionFor(uint8_t from, uint8_t to)
{
    constexpr RowConversion (*byFrom[])(uint8_t) = {&RowConversionFrom<0>, &RowConversionFrom<1>, &RowConversionFrom<2>,
                                                    &RowConversionFrom<3>, &RowConversionFrom<4>, &RowConversionFrom<5>};
    return byFrom[from](to);
}

// A stride of 0 means packed rows: 1920 RGB pixels take 5760 bytes. Widening first keeps the
// product from overflowing 32 bits.
size_t RowPitch(const ImageBuffer& image)
{
    return image.Stride != 0 ? image.Stride : static_cast<size_t>(image.Width) * BytesPerPixel(image.Format);
}

// RGB takes the default branch. An unknown format would too, so the image is checked before this
// is called.
int TurboJpegFormat(uint8_t format)
{
    switch (format)
    {
    case ImageFormat::BGR: return TJPF_BGR;
    case ImageFormat::RGBA: return TJPF_RGBA;
    case ImageFormat::BGRA: return TJPF_BGRA;
    case ImageFormat::ARGB: return TJPF_ARGB;
    case ImageFormat::ABGR: return TJPF_ABGR;
    default: return TJPF_RGB;
    }
}

// Not zeroed: the conversion writes every byte. A full-size frame is first touched by the
// game thread, and faulting its memory in by 4 KiB pages costs more than the copy: large
// buffers are aligned for transparent huge pages.
uint8_t* AllocatePixels(size_t size)
{
    constexpr size_t HugePage = size_t{2} << 20;
    if (size < HugePage)
        return static_cast<uint8_t*>(std::malloc(size));
    void* pixels = nullptr;
    // Rounds up to whole 2 MiB pages, so 3 MiB becomes 4 MiB. The advice that follows is only a
    // hint, and its result is ignored because the memory is usable either way.
    const size_t rounded = (size + HugePage - 1) / HugePage * HugePage;
    if (::posix_memalign(&pixels, HugePage, rounded) != 0)
        return nullptr;
    ::madvise(pixels, rounded, MADV_HUGEPAGE);
    return static_cast<uint8_t*>(pixels);
}

}

// Memory from malloc and from posix_memalign are both released by free, so one deleter serves both
// paths of AllocatePixels.
void PixelsFree::operator()(uint8_t* pixels) const
{
    std::free(pixels);
}

// The 0 for an unknown format doubles as the validity test in IsExportableImage and
// ConvertImageBuffer.
uint32_t BytesPerPixel(uint8_t format)
{
    if (format == ImageFormat::RGB || format == ImageFormat::BGR)
        return 3;
    return format <= ImageFormat::ABGR ? 4 : 0;
}

// The format is tested before the stride because the shortest valid row depends on the pixel size:
// 100 RGB pixels need at least 300 bytes. The problem text is left alone on success.
bool IsExportableImage(const ImageBuffer& image, std::string& problem)
{
    if (image.Data == nullptr || image.Width == 0 || image.Height == 0)
        problem = "it has no pixels";
    else if (BytesPerPixel(image.Format) == 0)
        problem = "its pixel format " + std::to_string(image.Format) + " is not one of RGB, BGR, RGBA, BGRA, ARGB, ABGR";
    else if (image.Stride != 0 && image.Stride < static_cast<size_t>(image.Width) * BytesPerPixel(image.Format))
        problem = "its rows of " + std::to_string(image.Stride) + " bytes are shorter than its width";
    else
        return true;
    return false;
}

// Returns an empty image for an unknown format, a change of pixel size or a failed allocation. A
// reuse buffer is consumed in every case, kept if large enough and freed otherwise. The source
// must not point into it, since rows are copied while others are still to be read.
OwnedImage ConvertImageBuffer(const ImageBuffer& source, bool flipped, uint8_t format, OwnedImage reuse)
{
    OwnedImage result;
    const uint32_t pixelSize = BytesPerPixel(format);
    if (pixelSize == 0 || pixelSize != BytesPerPixel(source.Format))
        return result;
    const size_t rowBytes = static_cast<size_t>(source.Width) * pixelSize;
    const size_t size = rowBytes * source.Height;
    // Capacity keeps the buffer's real size even when a smaller image is stored, so a later larger
    // frame can still fit without allocating.
    if (reuse.Capacity >= size)
        result = std::move(reuse);
    else
    {
        result.Pixels.reset(AllocatePixels(size));
        result.Capacity = result.Pixels != nullptr ? size : 0;
        if (result.Pixels == nullptr)
            return result;
    }
    result.View = ImageBuffer{result.Pixels.get(), source.Width, source.Height, 0, format, static_cast<uint8_t>(flipped)};

    const size_t sourcePitch = RowPitch(source);
    // Rows are reversed only when the stored and wanted orientation differ. For a flipped source
    // of 1080 rows wanted upright, output row 0 reads source row 1079.
    const bool reverseRows = (source.Flipped & 1) != static_cast<uint8_t>(flipped);
    // The sizes were found equal above, so this is never null.
    const RowConversion convert = RowConversionFor(source.Format, format);
    for (size_t row = 0; row < source.Height; ++row)
    {
        const uint8_t* in = source.Data + (reverseRows ? source.Height - 1 - row : row) * sourcePitch;
        uint8_t* out = result.Pixels.get() + row * rowBytes;
        if (format == source.Format)
            std::memcpy(out, in, rowBytes);
        else
            convert(in, out, source.Width);
    }
    return result;
}

// Picks the red-first format of the same pixel size, so BGR becomes RGB and ARGB becomes RGBA,
// with alpha kept.
OwnedImage ConvertImageBufferForPNG(const ImageBuffer& source, OwnedImage reuse)
{
    const uint8_t format = BytesPerPixel(source.Format) == 3 ? ImageFormat::RGB : ImageFormat::RGBA;
    return ConvertImageBuffer(source, false, format, std::move(reuse));
}

// Asking for the source's own format and orientation reduces the conversion to row copies that
// drop any padding.
OwnedImage CopyImageBuffer(const ImageBuffer& source, OwnedImage reuse)
{
    return ConvertImageBuffer(source, (source.Flipped & 1) != 0, source.Format, std::move(reuse));
}

std::vector<unsigned char> CompressPNG(const ImageBuffer& image)
{
    std::vector<unsigned char> bytes;
    // LodePNG reads packed rows from the top down, so anything flipped, padded or in another byte
    // order is refused here instead of being encoded wrongly.
    if ((image.Flipped & 1) != 0 || (image.Format != ImageFormat::RGB && image.Format != ImageFormat::RGBA) ||
        image.Data == nullptr || (image.Stride != 0 && image.Stride != image.Width * BytesPerPixel(image.Format)))
    {
        TESSALY_LOG(Level::Error, "Invalid Image Buffer Provided.");
        return bytes;
    }
    const LodePNGColorType type = image.Format == ImageFormat::RGB ? LCT_RGB : LCT_RGBA;
    lodepng::State state;
    // The raw side describes the input and the png side the file. They must agree, because
    // automatic conversion is switched off below.
    state.info_raw.colortype = type;
    state.info_raw.bitdepth = 8;
    state.info_png.color.colortype = type;
    state.info_png.color.bitdepth = 8;
    // The file keeps the colour type given instead of one LodePNG would pick by scanning the image.
    state.encoder.auto_convert = 0;
    state.encoder.zlibsettings.custom_zlib = DeflateWithZlib;
    const unsigned error = lodepng::encode(bytes, image.Data, image.Width, image.Height, state);
    if (error != 0)
    {
        TESSALY_LOG(Level::Error, lodepng_error_text(error));
        // Dropping partial output lets callers take an empty vector as failure.
        bytes.clear();
    }
    return bytes;
}

// TurboJPEG allocates the output itself, and such a buffer has to go back through tjFree.
void TurboJpegFree::operator()(unsigned char* bytes) const
{
    tjFree(bytes);
}

// Needs no converted copy: orientation, stride and byte order are passed to the encoder, and alpha
// is left out of the file. TurboJPEG expects a quality from 1 to 100, the range
// CheckImageExportSettings enforces.
JpegBytes CompressJPEG(uint8_t quality, const ImageBuffer& image)
{
    JpegBytes result;
    std::string problem;
    if (!IsExportableImage(image, problem))
    {
        TESSALY_LOG(Level::Error, "Cannot encode a JPEG image: " + problem);
        return result;
    }
    const tjhandle compressor = tjInitCompress();
    if (compressor == nullptr)
    {
        TESSALY_LOG(Level::Error, std::string("Cannot start the JPEG encoder: ") + tjGetErrorStr2(nullptr));
        return result;
    }
    unsigned char* bytes = nullptr;
    const int flags = TJFLAG_FASTDCT | ((image.Flipped & 1) != 0 ? TJFLAG_BOTTOMUP : 0);
    // The null output pointer makes the library allocate the buffer, and a stride of 0 means
    // packed rows to it as well.
    const int status = tjCompress2(compressor, image.Data, image.Width, image.Stride, image.Height,
                                   TurboJpegFormat(image.Format), &bytes, &result.Size, TJSAMP_444, quality, flags);
    // Ownership is taken before the status is looked at, so a buffer left by a failed call is
    // freed too.
    result.Bytes.reset(bytes);
    if (status != 0)
    {
        // The message belongs to the compressor and has to be read before tjDestroy.
        TESSALY_LOG(Level::Error, std::string("The JPEG encoder failed: ") + tjGetErrorStr2(compressor));
        result.Bytes.reset();
        result.Size = 0;
    }
    tjDestroy(compressor);
    return result;
}

// Encoded images contain zero bytes, so the string is built from the count and not from a
// terminator.
bool WriteBinaryFile(const std::filesystem::path& path, const unsigned char* bytes, size_t count)
{
    const std::string content(reinterpret_cast<const char*>(bytes), count);
    return FileSystem::Write(FolderSet{}, path, content, FileSystem::Location::AsGiven);
}

}
