/*
 * Saves an image in the format its path's extension names: the pixels are checked, converted to
 * the encoder's layout, encoded in memory and only then written. A failure before the write
 * therefore leaves an existing file untouched.
 */
#include "takes/export/ImageFile.h"

#include <string>
#include <vector>

#include "core/Log.h"
#include "takes/CodecLibrary.h"
#include "takes/export/ImageHandling.h"

namespace Tessaly
{

namespace
{

// The context is the caller's vector. Assigning replaces its content, so the encoder has to
// deliver the whole file in one call.
void KeepBytes(void* context, const unsigned char* bytes, size_t size)
{
    static_cast<std::vector<unsigned char>*>(context)->assign(bytes, bytes + size);
}

}

bool WriteImageToDisk(const ImageBuffer& image, const std::filesystem::path& path)
{
    std::string problem;
    // The conversion below does not check the data pointer or the stride, so this must come first.
    if (!IsExportableImage(image, problem))
    {
        TESSALY_LOG(Level::Error, "Cannot write the image to '" + path.string() + "': " + problem);
        return false;
    }
    const CodecFunctions* codecs = LoadCodecLibrary(problem);
    if (codecs == nullptr)
    {
        TESSALY_LOG(Level::Error, "Cannot write the image to '" + path.string() + "': " + problem);
        return false;
    }
    // The encoder takes blue-first pixels; the copy is upright and packed.
    const bool alpha = BytesPerPixel(image.Format) == 4;
    // The pixel size has to stay the same, as ConvertImageBuffer gives nothing otherwise: RGB
    // becomes BGR, ARGB becomes BGRA.
    const OwnedImage converted = ConvertImageBuffer(image, false, alpha ? ImageFormat::BGRA : ImageFormat::BGR);
    if (converted.View.Data == nullptr)
    {
        TESSALY_LOG(Level::Error, "Cannot write the image to '" + path.string() + "': out of memory");
        return false;
    }
    std::vector<unsigned char> bytes;
    TessalyCodecsError encoderError{};
    // A failure without an error text passes this test and is caught by the empty check below.
    if (!codecs->EncodeImage(path.extension().c_str(), converted.View.Data, converted.View.Width,
                             converted.View.Height, alpha ? 4 : 3, KeepBytes, &bytes, &encoderError) &&
        encoderError.Text[0] != '\0')
    {
        TESSALY_LOG(Level::Error, "Cannot write the image to '" + path.string() + "': " + encoderError.Text);
        return false;
    }
    if (bytes.empty())
    {
        TESSALY_LOG(Level::Error, "Cannot write the image to '" + path.string() + "': the encoder gave nothing");
        return false;
    }
    // Written whole to a temporary file and renamed, as every file of the core.
    return WriteBinaryFile(path, bytes.data(), bytes.size());
}

}
