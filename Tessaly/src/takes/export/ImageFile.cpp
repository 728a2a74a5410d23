#include "takes/export/ImageFile.h"

#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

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
    // OpenCV takes blue-first pixels; the copy is upright and packed.
    const bool alpha = BytesPerPixel(image.Format) == 4;
    const OwnedImage converted = ConvertImageBuffer(image, false, alpha ? ImageFormat::BGRA : ImageFormat::BGR);
    if (converted.View.Data == nullptr)
    {
        TESSALY_LOG(Level::Error, "Cannot write the image to '" + path.string() + "': out of memory");
        return false;
    }
    const cv::Mat pixels(converted.View.Height, converted.View.Width, alpha ? CV_8UC4 : CV_8UC3, converted.View.Data);
    std::vector<unsigned char> bytes;
    try
    {
        if (!cv::imencode(path.extension().string(), pixels, bytes))
            bytes.clear();
    }
    catch (const cv::Exception& error)
    {
        TESSALY_LOG(Level::Error, "Cannot write the image to '" + path.string() + "': " + error.what());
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
