/*
 * Reads back facts about a video file, through OpenCV or by running ffprobe and parsing its
 * output, and builds solid-colour images. The readers report failure by value: VideoFacts of -1, a
 * rate of 0 or an empty vector. SolidFrame owns the pixels that its ImageBuffer points to.
 */
#include "support/VideoProbe.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

namespace TessalyTest
{

VideoFacts ReadWithOpenCV(const std::filesystem::path& video)
{
    cv::VideoCapture capture(video.string(), cv::CAP_FFMPEG);
    if (!capture.isOpened())
        return {};
    VideoFacts facts{0, static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH)),
                     static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT))};
    cv::Mat frame;
    // Decodes to the end, as a container's stated frame count can differ from what is readable.
    while (capture.read(frame))
        ++facts.Frames;
    return facts;
}

VideoFacts ReadWithFfprobe(const std::filesystem::path& video)
{
    const std::string command = "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                "stream=width,height,nb_read_frames -of csv=p=0 '" +
                                video.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    VideoFacts facts;
    // A line such as 640,480,30 fills all three fields. Fewer matches reset them together, so no
    // half-read result gets out.
    if (std::fscanf(pipe, "%d,%d,%d", &facts.Width, &facts.Height, &facts.Frames) != 3)
        facts = {};
    pclose(pipe);
    return facts;
}

double FfprobeFrameRate(const std::filesystem::path& video)
{
    const std::string command =
        "ffprobe -v error -select_streams v:0 -show_entries stream=r_frame_rate -of csv=p=0 '" + video.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return 0.0;
    long long numerator = 0;
    long long denominator = 0;
    // The rate comes as a fraction: 30000/1001 gives about 29.97. A zero denominator counts as
    // unreadable.
    const bool read = std::fscanf(pipe, "%lld/%lld", &numerator, &denominator) == 2 && denominator > 0;
    pclose(pipe);
    return read ? static_cast<double>(numerator) / static_cast<double>(denominator) : 0.0;
}

std::vector<int> FirstFrameCentre(const std::filesystem::path& video)
{
    cv::VideoCapture capture(video.string(), cv::CAP_FFMPEG);
    cv::Mat frame;
    if (!capture.isOpened() || !capture.read(frame) || frame.channels() != 3)
        return {};
    const cv::Vec3b pixel = frame.at<cv::Vec3b>(frame.rows / 2, frame.cols / 2);
    return {pixel[0], pixel[1], pixel[2]};
}

SolidFrame::SolidFrame(uint16_t width, uint16_t height, uint8_t blue, uint8_t green, uint8_t red, uint16_t stride)
{
    // Never shorter than the pixels it holds, so filling stays inside the buffer.
    const size_t row = std::max<size_t>(stride, static_cast<size_t>(width) * 4);
    // Bytes past the pixels keep 0x7f: width 3 with stride 16 gives rows of 12 pixel bytes and 4
    // of padding.
    pixels.assign(row * height, 0x7f);
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x)
        {
            uint8_t* pixel = &pixels[y * row + x * 4];
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
            pixel[3] = 255;
        }
    image.Data = pixels.data();
    image.Width = width;
    image.Height = height;
    // Passed on as given, so 0 still means packed rows.
    image.Stride = stride;
    image.Format = Tessaly::ImageFormat::BGRA;
}

}
