/*
 * Writes a take's viewport video through the codec library, under a fixed name until the take's
 * stem is known. Arm stores the target, the first frame opens the encoder and sets the video's
 * size, and FinishAndMove or Discard closes it and disarms. The public operations take the lock
 * and the private helpers expect it held, because the mutex is not recursive. Video is open only
 * while Armed holds a target, which RecordingPath relies on.
 */
#include "takes/RecordingVideoWriter.h"

#include <array>
#include <system_error>

#include "core/Log.h"
#include "takes/CodecLibrary.h"

namespace Tessaly
{

namespace
{

constexpr char RecordingStem[] = "VantorRecording";

// The encoder on this system opens each container only with a codec it can hold.
int CodecOf(uint8_t format)
{
    // Format 1 is ".avi" in VideoExtensions and gets Motion JPEG; ".mp4" and ".mov" get MPEG-4.
    return format == 1 ? TessalyVideoCodec_MotionJpeg : TessalyVideoCodec_Mpeg4;
}

// Rows shorter than the pixels they hold would make the encoder read past each row.
bool HasPixels(const ImageBuffer& image)
{
    // Four bytes a pixel: a frame 1920 wide needs rows of at least 7680 bytes. A stride of 0
    // passes too and is handed to the encoder as it is.
    const uint32_t packedRow = static_cast<uint32_t>(image.Width) * 4;
    return image.Data && image.Width > 0 && image.Height > 0 && (image.Stride == 0 || image.Stride >= packedRow);
}

}

// An open file of the codec library's encoder; closing finishes the file.
struct RecordingVideoWriter::OpenVideo
{
    OpenVideo(const CodecFunctions& codecs, TessalyVideoEncoder* encoder, uint16_t width, uint16_t height)
        : Codecs(codecs), Encoder(encoder), Width(width), Height(height)
    {
    }
    ~OpenVideo() { Codecs.CloseVideo(Encoder); }
    OpenVideo(const OpenVideo&) = delete;
    OpenVideo& operator=(const OpenVideo&) = delete;

    // Held by reference, so the function table must outlive the open video: the destructor still
    // calls CloseVideo through it.
    const CodecFunctions& Codecs;
    TessalyVideoEncoder* const Encoder;
    const uint16_t Width;
    const uint16_t Height;
};

RecordingVideoWriter::RecordingVideoWriter() = default;

RecordingVideoWriter::~RecordingVideoWriter()
{
    // A take still running when the core goes is discarded unsaved, its video with it.
    Discard();
}

std::string RecordingVideoWriter::Extension(uint8_t format)
{
    return format < VideoExtensions.size() ? std::string(VideoExtensions[format]) : std::string();
}

std::filesystem::path RecordingVideoWriter::RecordingPath() const
{
    // Reads Armed without a check, so callers make sure a target is set and build the path before
    // they reset it.
    return Armed->RecordingsFolder / (RecordingStem + Extension(Armed->Format));
}

void RecordingVideoWriter::Arm(const VideoTarget& target)
{
    std::lock_guard guard(Lock);
    if (Video)
        CloseLocked();
    // Both flags belong to one take: clearing them gives the new take its own attempt to open and
    // its own size warning.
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
    // Set ahead of the checks so that each failing return below leaves it set; only a successful
    // open clears it. Without it, a failure would be tried and logged again on each frame.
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
    const std::filesystem::path path = RecordingPath();
    std::string problem;
    const CodecFunctions* codecs = LoadCodecLibrary(problem);
    if (codecs == nullptr)
    {
        TESSALY_LOG_AS("Open", Level::Error,
                       "Could not open the take's video file '" + path.string() + "': " + problem + ".");
        return false;
    }
    std::error_code error;
    // The result is not checked here: if the folder cannot be used, opening the file in it fails
    // and is reported below.
    std::filesystem::create_directory(Armed->RecordingsFolder, error);
    TessalyCodecsError encoderError{};
    TessalyVideoEncoder* encoder =
        codecs->OpenVideo(path.c_str(), CodecOf(Armed->Format), Armed->FrameRateNumerator, Armed->FrameRateDenominator,
                          first.Width, first.Height, &encoderError);
    if (encoderError.Text[0] != '\0')
        TESSALY_LOG_AS("Open", Level::Error, std::string("The video writer failed: ") + encoderError.Text);
    if (encoder == nullptr)
    {
        TESSALY_LOG_AS("Open", Level::Error, "Could not open the take's video file '" + path.string() + "'.");
        // A failed open may have created the file already; this removes it.
        std::filesystem::remove(path, error);
        return false;
    }
    OpenFailed = false;
    Video = std::make_unique<OpenVideo>(*codecs, encoder, first.Width, first.Height);
    return true;
}

bool RecordingVideoWriter::WriteFrame(const ImageBuffer& frame)
{
    std::lock_guard guard(Lock);
    // The first frame is tested while opening, so this test matters for later ones: a later frame
    // without pixels is skipped without a log line and the video stays open.
    if (!OpenLocked(frame) || !HasPixels(frame))
        return false;
    if (frame.Width != Video->Width || frame.Height != Video->Height)
    {
        // Once per take: the capture keeps its size, so one line says all.
        if (!SizeMismatchReported)
            TESSALY_LOG_AS("WriteFrame", Level::Warning,
                           "A video frame of " + std::to_string(frame.Width) + "x" + std::to_string(frame.Height) +
                               " does not fit the take's video; such frames are left out.");
        SizeMismatchReported = true;
        return false;
    }
    TessalyCodecsError encoderError{};
    if (!Video->Codecs.WriteVideoFrame(Video->Encoder, frame.Data, frame.Width, frame.Height, frame.Stride,
                                       &encoderError))
    {
        // The video stays open after a failed write, so the next frame is tried again.
        TESSALY_LOG_AS("WriteFrame", Level::Error, std::string("The video writer failed: ") + encoderError.Text);
        return false;
    }
    return true;
}

void RecordingVideoWriter::CloseLocked()
{
    Video.reset();
}

bool RecordingVideoWriter::FinishAndMove(const std::string& stem)
{
    std::lock_guard guard(Lock);
    if (!Armed)
        return false;
    // Both paths are built before Armed is reset, since they need its folder and format. With
    // format 0 and the stem "12_Walk", "VantorRecording.mp4" becomes "12_Walk.mp4".
    const std::filesystem::path recorded = RecordingPath();
    const std::filesystem::path target = Armed->RecordingsFolder / (stem + Extension(Armed->Format));
    const bool wasOpen = Video != nullptr;
    // Closing finishes the file, so it comes before the rename.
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
    // The file is removed only when this writer has it open; with no frame opened, whatever lies
    // under the fixed name is left alone.
    if (Video)
    {
        CloseLocked();
        std::error_code error;
        std::filesystem::remove(RecordingPath(), error);
    }
    Armed.reset();
}

}
