#pragma once

#include <algorithm>
#include <cstddef>

#include "takes/KeyFrameList.h"
#include "takes/KeyFrames.h"

// Reading a keyframe list at any time: clamped to the first and last keyframe outside the
// keys, interpolated between them.
namespace Tessaly
{

// Spherical, taking the shorter way: b is negated when the two lie in opposite hemispheres.
// Nearly equal rotations are interpolated component by component, without normalising.
Quaternion Slerp(const Quaternion& a, Quaternion b, float u);

TrackingKeyFrame Interpolate(const TrackingKeyFrame& a, const TrackingKeyFrame& b, float u);
CameraKeyFrameV1 Interpolate(const CameraKeyFrameV1& a, const CameraKeyFrameV1& b, float u);
CameraKeyFrameV2 Interpolate(const CameraKeyFrameV2& a, const CameraKeyFrameV2& b, float u);

// The default keyframe for an empty list. index becomes the first keyframe after t when t lies
// between two keys, and stays 0 otherwise. Times must not decrease.
template <typename Frame>
Frame KeyFrameAt(const KeyFrameList<Frame>& frames, const KeyFrameList<double>& times, double t, size_t* index = nullptr)
{
    const size_t n = std::min(frames.size(), times.size());
    if (n == 0)
        return Frame{};
    // A time that is not a number reads the first keyframe instead of searching past the end.
    if (n == 1 || !(t > times[0]))
        return frames[0];
    if (t >= times[n - 1])
        return frames[n - 1];
    const size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.begin() + n, t) - times.begin());
    if (index != nullptr)
        *index = i;
    const auto u = static_cast<float>((t - times[i - 1]) / (times[i] - times[i - 1]));
    return Interpolate(frames[i - 1], frames[i], u);
}

}
