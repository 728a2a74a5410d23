/*
 * Encodes pixels in memory with OpenCV and hands the bytes to the caller's sink, turning a
 * standard exception into error text and a 0.
 */
#include <exception>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "takes/codecs/CodecsInterface.h"
#include "takes/codecs/ErrorText.h"

int TessalyCodecs_EncodeImage(const char* extension, const unsigned char* pixels, int width, int height, int channels,
                              TessalyCodecsBytesSink sink, void* context, TessalyCodecsError* error)
{
    try
    {
        // Wraps the caller's pixels without a copy, rows packed.
        const cv::Mat image(height, width, channels == 4 ? CV_8UC4 : CV_8UC3, const_cast<unsigned char*>(pixels));
        std::vector<unsigned char> bytes;
        if (!cv::imencode(extension, image, bytes) || bytes.empty())
            return 0;
        // The bytes live only during this call.
        sink(context, bytes.data(), bytes.size());
        return 1;
    }
    catch (const std::exception& exception)
    {
        TessalyCodecs::SetErrorText(error, exception.what());
    }
    return 0;
}
