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

namespace
{

int32_t FrameAt(const FrameRatePreset& rate, double seconds)
{
    const double frame = seconds * FramesPerSecond(rate) + 0.5;
    return std::isfinite(frame) ? static_cast<int32_t>(std::clamp(frame, -2147483648.0, 2147483647.0)) : -1;
}

}

uint32_t Recording::GetNumFrames() const
{
    // The two halves are added one after the other, as the frame count always was.
    double frames = FramesPerSecond(FrameRate) * GetDuration();
    frames += 0.5;
    frames += 0.5;
    // A take file may hold any duration: no frames for nonsense, and never past the counter.
    if (!std::isfinite(frames) || frames < 0.0)
        return 0;
    return static_cast<uint32_t>(std::min(frames, static_cast<double>(std::numeric_limits<uint32_t>::max())));
}

double Recording::GetFrameTime(uint32_t frame) const
{
    const uint32_t count = GetNumFrames();
    const double rate = FramesPerSecond(FrameRate);
    if (count == 0 || rate <= 0.0)
        return 0.0;
    return static_cast<double>(frame) / count * (count / rate);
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
