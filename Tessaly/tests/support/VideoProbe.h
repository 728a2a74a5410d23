#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Tessaly/ImageBuffer.h"

namespace TessalyTest
{

struct VideoFacts
{
    int Frames = -1;
    int Width = -1;
    int Height = -1;

    bool operator==(const VideoFacts& other) const = default;
};

// Frames counted by decoding, with OpenCV.
VideoFacts ReadWithOpenCV(const std::filesystem::path& video);
// The same from ffprobe, a reader that shares no code with the writer.
VideoFacts ReadWithFfprobe(const std::filesystem::path& video);
// The video stream's frame rate as ffprobe reads it (its "r_frame_rate"); 0 when it cannot be read.
double FfprobeFrameRate(const std::filesystem::path& video);
// Blue, green and red of the middle pixel of the first frame; empty when it cannot be read.
std::vector<int> FirstFrameCentre(const std::filesystem::path& video);

// A BGRA frame of one colour whose rows are stride bytes apart (0: packed), stride at least width x 4.
class SolidFrame
{
public:
    SolidFrame(uint16_t width, uint16_t height, uint8_t blue, uint8_t green, uint8_t red, uint16_t stride = 0);
    const Tessaly::ImageBuffer& Image() const { return image; }

private:
    std::vector<uint8_t> pixels;
    Tessaly::ImageBuffer image;
};

}
