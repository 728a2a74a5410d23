#pragma once

#include <cstddef>
#include <cstdint>

namespace Tessaly
{

// The host's timecode of a frame, handed on unchanged into the take's keyframes.
struct Timecode
{
    int32_t Hours = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
    int32_t Frames = 0;
    float SubFrames = 0.0f; // 32 bits: the take file stores its bit pattern as an integer
    bool DropFrameFormat = false;
};

static_assert(sizeof(Timecode) == 24);
static_assert(offsetof(Timecode, Hours) == 0);
static_assert(offsetof(Timecode, Minutes) == 4);
static_assert(offsetof(Timecode, Seconds) == 8);
static_assert(offsetof(Timecode, Frames) == 12);
static_assert(offsetof(Timecode, SubFrames) == 16);
static_assert(offsetof(Timecode, DropFrameFormat) == 20);

}
