#include <exception>
#include <memory>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "takes/codecs/CodecsInterface.h"
#include "takes/codecs/ErrorText.h"

struct TessalyVideoEncoder
{
    cv::VideoWriter Writer;
    cv::Mat Bgr; // reused for every frame
};

namespace
{

// OpenCV's writer on this system opens each container only with a codec it can hold.
int FourccOf(int codec)
{
    return codec == TessalyVideoCodec_MotionJpeg ? cv::VideoWriter::fourcc('M', 'J', 'P', 'G')
                                                 : cv::VideoWriter::fourcc('m', 'p', '4', 'v');
}

}

TessalyVideoEncoder* TessalyCodecs_OpenVideo(const char* path, int codec, double fps, int width, int height,
                                             TessalyCodecsError* error)
{
    try
    {
        auto video = std::make_unique<TessalyVideoEncoder>();
        video->Writer.open(path, cv::CAP_FFMPEG, FourccOf(codec), fps, cv::Size(width, height), true);
        return video->Writer.isOpened() ? video.release() : nullptr;
    }
    catch (const std::exception& exception)
    {
        TessalyCodecs::SetErrorText(error, exception.what());
    }
    return nullptr;
}

int TessalyCodecs_WriteVideoFrame(TessalyVideoEncoder* video, const unsigned char* bgra, int width, int height,
                                  size_t stride, TessalyCodecsError* error)
{
    try
    {
        const cv::Mat frame(height, width, CV_8UC4, const_cast<unsigned char*>(bgra),
                            stride == 0 ? static_cast<size_t>(cv::Mat::AUTO_STEP) : stride);
        // The encoder takes three-channel BGR whatever the container, AVI included.
        cv::cvtColor(frame, video->Bgr, cv::COLOR_BGRA2BGR);
        video->Writer.write(video->Bgr);
        return 1;
    }
    catch (const std::exception& exception)
    {
        TessalyCodecs::SetErrorText(error, exception.what());
    }
    return 0;
}

void TessalyCodecs_CloseVideo(TessalyVideoEncoder* video)
{
    const std::unique_ptr<TessalyVideoEncoder> owned(video);
    if (owned == nullptr)
        return;
    try
    {
        owned->Writer.release();
    }
    catch (const std::exception&)
    {
        // The file is as complete as it gets; the encoder is freed all the same.
    }
}
