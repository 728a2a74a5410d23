#pragma once

#include <array>
#include <cstdint>

// Timecode-like texts of a time in seconds: hours within a day, minutes and seconds as two digits
// each, then the frame within the second. Written into fixed buffers that every input fits.
namespace Tessaly
{

inline constexpr char InvalidTimeString[] = "--:--:--.--";

// "-HH:MM:SS." and at most 16 frame digits.
using FrameTimeText = std::array<char, 27>;
// "-HH:MM:SS.--".
using WholeSecondsTimeText = std::array<char, 13>;

// The frame zero-padded to two digits, or three and more for rates from 100 up (only its last
// digits when it has more). A time that is no number gives the invalid time string, a rate that
// is negative or no number the invalid frame.
void WriteFrameTimeString(double seconds, double framesPerSecond, FrameTimeText& text);
void WriteTimeStringWithInvalidFrame(double seconds, WholeSecondsTimeText& text);

// The frame within the second, rounded; 0 for an input that is no number, held within int32.
int32_t CurrentFrameNumber(double seconds, double framesPerSecond);

}
