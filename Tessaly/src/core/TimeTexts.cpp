/*
 * Turns a time in seconds, with a frame rate, into a fixed-width clock text or a bare frame
 * number. Both text writers take sign, hours, minutes and seconds from ClockOf, and the frame is
 * worked out separately from the fraction of the second. Inputs are tested for being finite before
 * any arithmetic, because the later casts to integers need values in range.
 */
#include "core/TimeTexts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Tessaly
{

namespace
{

constexpr unsigned SecondsPerDay = 86400;
constexpr int MinimumFrameDigits = 2;
constexpr int MaximumFrameDigits = 16;

// Seconds beyond a day only wrap the hours, so the whole seconds are taken within a day first.
struct ClockTime
{
    const char* Sign;
    unsigned Hours;
    unsigned Minutes;
    unsigned Seconds;
};

// The sign is kept apart from the magnitude, so -90061.5 gives 90061 whole seconds, 3661 within
// the day, and "-" with 1, 1 and 1.
ClockTime ClockOf(double seconds)
{
    // Taken within a day again as an integer, so every field is seen to fit its two digits.
    const unsigned whole = static_cast<unsigned>(std::fmod(std::floor(std::fabs(seconds)), SecondsPerDay)) %
                           SecondsPerDay;
    return {seconds < 0.0 ? "-" : "", whole / 3600, whole % 3600 / 60, whole % 60};
}

// The fraction of the second in frames, rounded half up; the rate's whole digits from 100 up.
double FrameOf(double seconds, double framesPerSecond)
{
    const double x = std::fabs(seconds);
    return std::floor((x - std::floor(x)) * framesPerSecond + 0.5);
}

// Each further factor of ten in the whole rate adds a digit: 99.9 keeps 2, 120 gives 3 and 1000
// gives 4.
int FrameDigits(double framesPerSecond)
{
    int digits = MinimumFrameDigits;
    for (double rate = std::trunc(framesPerSecond); rate >= 100.0 && digits < MaximumFrameDigits;
         rate = std::trunc(rate / 10.0))
        ++digits;
    return digits;
}

template <size_t N>
void WriteInvalid(std::array<char, N>& text)
{
    static_assert(N >= sizeof InvalidTimeString);
    std::memcpy(text.data(), InvalidTimeString, sizeof InvalidTimeString);
}

}

void WriteFrameTimeString(double seconds, double framesPerSecond, FrameTimeText& text)
{
    if (!std::isfinite(seconds))
    {
        WriteInvalid(text);
        return;
    }
    if (!std::isfinite(framesPerSecond) || framesPerSecond < 0.0)
    {
        WholeSecondsTimeText whole;
        WriteTimeStringWithInvalidFrame(seconds, whole);
        std::memcpy(text.data(), whole.data(), whole.size());
        return;
    }
    const ClockTime clock = ClockOf(seconds);
    const int digits = FrameDigits(framesPerSecond);
    double limit = 1.0;
    for (int digit = 0; digit < digits; ++digit)
        limit *= 10.0;
    // fmod keeps the last digits and runs before the cast, since a huge finite rate could exceed
    // the integer type. The limit is at most 10^16, which a double holds exactly.
    const auto frame = static_cast<unsigned long long>(std::fmod(FrameOf(seconds, framesPerSecond), limit));
    std::snprintf(text.data(), text.size(), "%s%02u:%02u:%02u.%0*llu", clock.Sign, clock.Hours,
                  clock.Minutes, clock.Seconds, digits, frame);
}

void WriteTimeStringWithInvalidFrame(double seconds, WholeSecondsTimeText& text)
{
    if (!std::isfinite(seconds))
    {
        WriteInvalid(text);
        return;
    }
    const ClockTime clock = ClockOf(seconds);
    std::snprintf(text.data(), text.size(), "%s%02u:%02u:%02u.--", clock.Sign, clock.Hours,
                  clock.Minutes, clock.Seconds);
}

// The NaN test must precede the cast. An infinite time gives NaN through fmod and so 0, while an
// infinite rate with a non-zero fraction ends at the highest int32.
int32_t CurrentFrameNumber(double seconds, double framesPerSecond)
{
    const double frame = std::trunc(std::fmod(std::fabs(seconds), 1.0) * framesPerSecond + 0.5);
    if (std::isnan(frame))
        return 0;
    constexpr double Lowest = std::numeric_limits<int32_t>::min();
    constexpr double Highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(frame < Lowest ? Lowest : (frame > Highest ? Highest : frame));
}

}
