#include "takes/Recording.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tessaly
{

double FramesPerSecond(const FrameRatePreset& rate)
{
    return static_cast<double>(rate.Numerator) / static_cast<double>(std::max<uint64_t>(rate.Denominator, 1));
}

uint32_t FramesWithin(const FrameRatePreset& rate, double seconds)
{
    const double frames = FramesPerSecond(rate) * seconds;
    if (!std::isfinite(frames) || frames < 0.0)
        return 0;
    // The take's clock is a sum of engine deltas, each possibly a float: it may fall short of a
    // frame's exact time by up to half a float step a frame, so a frame that near still counts.
    constexpr double floatStep = 1.0 / (1 << 23);
    const double slack = std::min(0.5, 1e-6 + frames * floatStep);
    const double last = std::floor(frames + slack);
    return static_cast<uint32_t>(std::min(last + 1.0, static_cast<double>(std::numeric_limits<uint32_t>::max())));
}

double FrameTime(const FrameRatePreset& rate, int64_t frame)
{
    if (rate.Numerator == 0)
        return 0.0;
    return static_cast<double>(frame) * static_cast<double>(std::max<uint64_t>(rate.Denominator, 1)) /
           static_cast<double>(rate.Numerator);
}

namespace
{

// Halves round up on both sides of zero.
int32_t FrameAt(const FrameRatePreset& rate, double seconds)
{
    const double frame = std::floor(seconds * FramesPerSecond(rate) + 0.5);
    return std::isfinite(frame) ? static_cast<int32_t>(std::clamp(frame, -2147483648.0, 2147483647.0)) : -1;
}

}

uint32_t Recording::GetNumFrames() const
{
    return FramesWithin(FrameRate, GetDuration());
}

double Recording::GetFrameTime(uint32_t frame) const
{
    return FrameTime(FrameRate, frame);
}

int32_t Recording::GetStartFrame() const
{
    return FrameAt(FrameRate, GetMasterSequenceStartTime());
}

int32_t Recording::GetEndFrame() const
{
    return FrameAt(FrameRate, GetMasterSequenceStartTime() + GetDuration());
}

}
