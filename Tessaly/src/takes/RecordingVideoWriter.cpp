#include "takes/RecordingVideoWriter.h"

#include <array>
#include <system_error>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "core/Log.h"

namespace Tessaly
{

namespace
{

constexpr char RecordingStem[] = "VantorRecording";
constexpr std::array<const char*, 3> VideoExtensions{".mp4", ".avi", ".mov"};

// OpenCV's writer on this system opens each container only with a codec it can hold.
int FourccOf(uint8_t format)
{
    return format == 1 ? cv::VideoWriter::fourcc('M', 'J', 'P', 'G') : cv::VideoWriter::fourcc('m', 'p', '4', 'v');
}

// Rows shorter than the pixels they hold would make OpenCV read past each row.
bool HasPixels(const ImageBuffer& image)
{
    const uint32_t packedRow = static_cast<uint32_t>(image.Width) * 4;
    return image.Data && image.Width > 0 && image.Height > 0 && (image.Stride == 0 || image.Stride >= packedRow);
}

cv::Mat WrapBGRA(const ImageBuffer& image)
{
    return cv::Mat(image.Height, image.Width, CV_8UC4, image.Data, image.Stride == 0 ? static_cast<size_t>(cv::Mat::AUTO_STEP) : static_cast<size_t>(image.Stride));
}

}

struct RecordingVideoWriter::OpenVideo
{
    cv::VideoWriter Writer;
    cv::Size FrameSize;
    cv::Mat Bgr; // reused for every frame
};

RecordingVideoWriter::RecordingVideoWriter() = default;

RecordingVideoWriter::~RecordingVideoWriter()
{
    // A take still running when the core goes is discarded unsaved, its video with it.
    Discard();
}

std::string RecordingVideoWriter::Extension(uint8_t format)
{
    return format < VideoExtensions.size() ? VideoExtensions[format] : "";
}

std::filesystem::path RecordingVideoWriter::RecordingPath() const
{
    return Armed->RecordingsFolder / (RecordingStem + Extension(Armed->Format));
}

void RecordingVideoWriter::Arm(const VideoTarget& target)
{
    std::lock_guard guard(Lock);
    if (Video)
        CloseLocked();
    Armed = target;
    OpenFailed = false;
    SizeMismatchReported = false;
}

bool RecordingVideoWriter::IsArmed() const
{
    std::lock_guard guard(Lock);
    return Armed.has_value();
}

bool RecordingVideoWriter::Open(const ImageBuffer& first)
{
    std::lock_guard guard(Lock);
    return OpenLocked(first);
}

bool RecordingVideoWriter::OpenLocked(const ImageBuffer& first)
{
    if (Video)
        return true;
    if (!Armed || OpenFailed)
        return false;
    OpenFailed = true;
    if (Extension(Armed->Format).empty())
    {
        TESSALY_LOG_AS("Open", Level::Error,
                       "Unknown video format " + std::to_string(Armed->Format) + ": the take records no video.");
        return false;
    }
    if (!HasPixels(first))
    {
        TESSALY_LOG_AS("Open", Level::Error, "The first video frame holds no pixels: the take records no video.");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directory(Armed->RecordingsFolder, error);
    auto video = std::make_unique<OpenVideo>();
    video->FrameSize = cv::Size(first.Width, first.Height);
    const std::filesystem::path path = RecordingPath();
    try
    {
        video->Writer.open(path.string(), cv::CAP_FFMPEG, FourccOf(Armed->Format), static_cast<double>(Armed->FrameRate),
                           video->FrameSize, true);
    }
    catch (const cv::Exception& exception)
    {
        TESSALY_LOG_AS("Open", Level::Error, std::string("The video writer failed: ") + exception.what());
    }
    if (!video->Writer.isOpened())
    {
        TESSALY_LOG_AS("Open", Level::Error, "Could not open the take's video file '" + path.string() + "'.");
        std::filesystem::remove(path, error);
        return false;
    }
    OpenFailed = false;
    Video = std::move(video);
    return true;
}

bool RecordingVideoWriter::WriteFrame(const ImageBuffer& frame)
{
    std::lock_guard guard(Lock);
    if (!OpenLocked(frame) || !HasPixels(frame))
        return false;
    if (cv::Size(frame.Width, frame.Height) != Video->FrameSize)
    {
        // Once per take: the capture keeps its size, so one line says all.
        if (!SizeMismatchReported)
            TESSALY_LOG_AS("WriteFrame", Level::Warning,
                           "A video frame of " + std::to_string(frame.Width) + "x" + std::to_string(frame.Height) +
                               " does not fit the take's video; such frames are left out.");
        SizeMismatchReported = true;
        return false;
    }
    try
    {
        // The encoder takes three-channel BGR whatever the container, AVI included.
        cv::cvtColor(WrapBGRA(frame), Video->Bgr, cv::COLOR_BGRA2BGR);
        Video->Writer.write(Video->Bgr);
    }
    catch (const cv::Exception& exception)
    {
        TESSALY_LOG_AS("WriteFrame", Level::Error, std::string("The video writer failed: ") + exception.what());
        return false;
    }
    return true;
}

void RecordingVideoWriter::CloseLocked()
{
    Video->Writer.release();
    Video.reset();
}

bool RecordingVideoWriter::FinishAndMove(const std::string& stem)
{
    std::lock_guard guard(Lock);
    if (!Armed)
        return false;
    const std::filesystem::path recorded = RecordingPath();
    const std::filesystem::path target = Armed->RecordingsFolder / (stem + Extension(Armed->Format));
    const bool wasOpen = Video != nullptr;
    if (wasOpen)
        CloseLocked();
    Armed.reset();
    if (!wasOpen)
        return false;
    std::error_code error;
    std::filesystem::rename(recorded, target, error);
    if (error)
    {
        TESSALY_LOG_AS("FinishAndMove", Level::Error,
                       "Could not move the take's video to '" + target.string() + "': " + error.message());
        return false;
    }
    return true;
}

void RecordingVideoWriter::Discard()
{
    std::lock_guard guard(Lock);
    if (!Armed)
        return;
    if (Video)
    {
        CloseLocked();
        std::error_code error;
        std::filesystem::remove(RecordingPath(), error);
    }
    Armed.reset();
}

}
