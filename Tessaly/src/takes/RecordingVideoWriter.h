#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Tessaly/ImageBuffer.h"

namespace Tessaly
{

// A take's video file extension, by its format number.
inline constexpr std::array<std::string_view, 3> VideoExtensions{".mp4", ".avi", ".mov"};

// Where and how a take's video is written; fixed when the take starts, so frames arriving
// on the render thread never read the settings store.
struct VideoTarget
{
    std::filesystem::path RecordingsFolder;
    uint8_t Format = 0; // an index into VideoExtensions
    // Frames a second as a fraction: the take's own rate, 30000/1001 kept as it is.
    int32_t FrameRateNumerator = 60;
    int32_t FrameRateDenominator = 1;
};

// Writes the viewport video of the running take. Frames arrive on the render thread while the
// take is started, stopped and saved on the game, OSC and Shogun threads, so every operation
// takes the writer's own lock. A file is only opened for a take that asked for video: the take
// arms the writer when it starts recording, and the first frame after that opens
// "VantorRecording" + extension in the recordings folder. The stop gives the file the take's
// stem (later saves of the take rename it with the take's files); a take that is not kept has
// its file removed.
class RecordingVideoWriter
{
public:
    // MPEG-4's time base counts at most 65535 ticks a second: a faster take video never opens.
    static constexpr int32_t MaximumFrameRate = 65535;

    RecordingVideoWriter();
    ~RecordingVideoWriter();
    RecordingVideoWriter(const RecordingVideoWriter&) = delete;
    RecordingVideoWriter& operator=(const RecordingVideoWriter&) = delete;

    // The extension of a container, empty for an unknown one.
    static std::string Extension(uint8_t format);

    // A take starts recording with video: the next frame opens its file. A file still open
    // from an earlier take is removed first.
    void Arm(const VideoTarget& target);
    bool IsArmed() const;

    // True when a writer is open afterwards (also when it was open already). Refused without
    // an armed take; a writer that failed to open is not tried again within the take.
    bool Open(const ImageBuffer& first);
    // Opens for the first frame, then appends it. The pixels are four 8-bit channels in BGRA
    // order; the encoder takes BGR. False when nothing was appended.
    bool WriteFrame(const ImageBuffer& frame);

    // Closes the file and moves it to stem + extension in the recordings folder, and disarms.
    // False when no video was open or the move failed; a failed open leaves no file behind.
    bool FinishAndMove(const std::string& stem);
    // The take is not kept: closes and removes its file, and disarms.
    void Discard();

private:
    struct OpenVideo;

    std::filesystem::path RecordingPath() const;
    bool OpenLocked(const ImageBuffer& first);
    void CloseLocked();

    mutable std::mutex Lock;
    std::optional<VideoTarget> Armed;
    std::unique_ptr<OpenVideo> Video;
    // The take's open was tried and failed: its frames are refused without a new attempt.
    bool OpenFailed = false;
    bool SizeMismatchReported = false;
};

}
