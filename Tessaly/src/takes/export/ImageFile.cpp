#include "takes/export/ImageFile.h"

#include <string>
#include <vector>

#include "core/Log.h"
#include "takes/export/ImageHandling.h"

namespace Tessaly
{

bool WriteImageToDisk(const ImageBuffer& image, const std::filesystem::path& path)
{
    std::string problem;
    if (!IsExportableImage(image, problem))
    {
        TESSALY_LOG(Level::Error, "Cannot write the image to '" + path.string() + "': " + problem);
        return false;
    }
    const OwnedImage upright = ConvertImageBufferForPNG(image);
    const std::vector<unsigned char> bytes = CompressPNG(upright.View);
    return !bytes.empty() && WriteBinaryFile(path, bytes.data(), bytes.size());
}

}
