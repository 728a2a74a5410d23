/*
 * Smooths a take's keyframes by averaging each one with its neighbours in time, and repairs the
 * signs and lengths of their rotations. Both smoothing functions walk outwards from each keyframe,
 * first back and then forward, and stop where neighbours are too far away to matter. They read the
 * recorded list and write a separate one, so an averaged keyframe never feeds into the next
 * average. AlignRotations and NormaliseRotations work in place and serve the component-wise
 * rotation average: signs have to agree before it, and length has to be restored after it.
 */
#include "takes/KeyFrameSmoothing.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace Tessaly
{

namespace
{

// Deviations at or below these leave their channels as recorded.
constexpr float LeastTrackingDeviation = 1e-4f;
constexpr float LeastLensDeviation = 1e-5f;
// Neighbours further away than this many deviations weigh nothing worth adding.
constexpr double Reach = 4.0;
// A distance that cannot be computed counts as far away.
constexpr double FarAway = 1000.0;

float Dot(const Quaternion& a, const Quaternion& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion Negated(const Quaternion& q)
{
    return Quaternion(-q.w, -q.x, -q.y, -q.z);
}

// The Gaussian average of the values of one channel at keyframe c, N components at a time.
template <size_t N, typename Values>
std::array<float, N> GaussianAverage(const KeyFrameList<double>& times, size_t c, double sigma, Values values)
{
    // The keyframe itself enters with weight 1, so the total weight is at least 1 and the division
    // at the end cannot be by zero.
    std::array<float, N> sums = values(c);
    double weights = 1.0;
    // Adds neighbour k, or returns false to end the walk in that direction. Ending there relies on
    // times that do not decrease: whatever lies beyond is at least as far away.
    const auto add = [&](size_t k) {
        const double d = (times[k] - times[c]) / sigma;
        if (std::fabs(d) > Reach)
            return false;
        // A neighbour one deviation away weighs exp(-0.5), about 0.61; one at the limit of four
        // weighs about 0.0003.
        const auto w = static_cast<float>(std::exp(-0.5 * d * d));
        const std::array<float, N> neighbour = values(k);
        for (size_t j = 0; j < N; ++j)
            sums[j] += w * neighbour[j];
        weights += w;
        return true;
    };
    // The loop's condition does all the work. k is compared with 0 before it is decremented, so c
    // = 0 ends at once, and otherwise add first sees c - 1.
    for (size_t k = c; k-- > 0 && add(k);)
    {
    }
    for (size_t k = c + 1; k < times.size() && add(k); ++k)
    {
    }
    // Dividing by the weights actually gathered keeps the average right near the ends of a take,
    // where one side has fewer neighbours.
    for (float& sum : sums)
        sum = static_cast<float>(sum / weights);
    return sums;
}

// The camera channels: the axis offset, then focus distance, focal length and f-stop.
constexpr size_t CameraChannels = 4;

// The order must match ChannelOfValue and the unpacking at the end of SmoothCameraKeyFrame.
template <typename Frame>
std::array<float, 6> CameraValues(const Frame& frame)
{
    return {frame.AxisOffset.x, frame.AxisOffset.y, frame.AxisOffset.z,
            frame.FocusDistance, frame.FocalLength, frame.FStop};
}

// Which of the six values belongs to which channel.
constexpr std::array<size_t, 6> ChannelOfValue{0, 0, 0, 1, 2, 3};

// Averages all camera channels in one walk over the neighbours, with a separate deviation and
// weight total for each. The walk goes on as long as at least one channel still reaches the
// neighbour.
template <typename Frame>
Frame SmoothCameraKeyFrame(const KeyFrameList<Frame>& frames, const KeyFrameList<double>& times, size_t c,
                           const std::array<float, CameraChannels>& sigmas)
{
    std::array<float, 6> sums = CameraValues(frames[c]);
    std::array<double, CameraChannels> weights{1.0, 1.0, 1.0, 1.0};
    const auto add = [&](size_t k) {
        std::array<double, CameraChannels> d{};
        bool allFar = true;
        for (size_t j = 0; j < CameraChannels; ++j)
        {
            // A deviation of 0 gives infinity here, or NaN for a neighbour at the same time, which
            // becomes FarAway. Either way the weight comes out as 0 and the channel keeps its
            // recorded value.
            d[j] = (times[k] - times[c]) / sigmas[j];
            if (std::isnan(d[j]))
                d[j] = FarAway;
            // With deviations 0.1 and 0.5, a neighbour 0.6 away is 6 and 1.2 deviations off, so
            // the second channel keeps the walk going while the first adds next to nothing.
            allFar = allFar && std::fabs(d[j]) > Reach;
        }
        if (allFar)
            return false;
        const std::array<float, 6> neighbour = CameraValues(frames[k]);
        std::array<float, CameraChannels> w{};
        for (size_t j = 0; j < CameraChannels; ++j)
        {
            const double weight = std::exp(-0.5 * d[j] * d[j]);
            w[j] = std::isnan(weight) ? 0.0f : static_cast<float>(weight);
            weights[j] += w[j];
        }
        // The three axis offset components share the weight of channel 0; each lens value has its
        // own.
        for (size_t v = 0; v < sums.size(); ++v)
            sums[v] += w[ChannelOfValue[v]] * neighbour[v];
        return true;
    };
    for (size_t k = c; k-- > 0 && add(k);)
    {
    }
    for (size_t k = c + 1; k < times.size() && add(k); ++k)
    {
    }
    // The copy carries over what is not averaged: the zero position and rotation, the master
    // sequence time and, in version 2, the rotation offsets.
    Frame result = frames[c];
    std::array<float, 6> averaged{};
    for (size_t v = 0; v < sums.size(); ++v)
        averaged[v] = static_cast<float>(sums[v] / weights[ChannelOfValue[v]]);
    result.AxisOffset = {averaged[0], averaged[1], averaged[2]};
    result.FocusDistance = averaged[3];
    result.FocalLength = averaged[4];
    result.FStop = averaged[5];
    return result;
}

}

// Starts from a copy, so a channel that is not smoothed, and the tracker time, stay as recorded.
// Lists of different lengths cannot be paired and come back unchanged.
KeyFrameList<TrackingKeyFrame> SmoothTrackingKeyFrames(const KeyFrameList<TrackingKeyFrame>& frames,
                                                      const KeyFrameList<double>& times, const SmoothingSettings& settings)
{
    KeyFrameList<TrackingKeyFrame> smoothed = frames;
    if (frames.size() != times.size())
        return smoothed;
    if (settings.Position > LeastTrackingDeviation)
        for (size_t c = 0; c < frames.size(); ++c)
        {
            const auto p = GaussianAverage<3>(times, c, settings.Position, [&](size_t k) {
                const Vector& v = frames[k].Position;
                return std::array<float, 3>{v.x, v.y, v.z};
            });
            smoothed[c].Position = {p[0], p[1], p[2]};
        }
    if (settings.Rotation > LeastTrackingDeviation)
        for (size_t c = 0; c < frames.size(); ++c)
        {
            // The quaternions are averaged as plain four-component vectors. Neighbours of opposite
            // sign would cancel out although they are the same rotation, and the result is in
            // general shorter than unit length.
            const auto q = GaussianAverage<4>(times, c, settings.Rotation, [&](size_t k) {
                const Quaternion& r = frames[k].Rotation;
                return std::array<float, 4>{r.x, r.y, r.z, r.w};
            });
            // The array holds x, y, z, w, while the constructor wants w first.
            smoothed[c].Rotation = Quaternion(q[3], q[0], q[1], q[2]);
        }
    return smoothed;
}

template <typename Frame>
KeyFrameList<Frame> SmoothCameraKeyFrames(const KeyFrameList<Frame>& frames, const KeyFrameList<double>& times,
                                         const SmoothingSettings& settings)
{
    // The rotation deviation takes part only in this test; no camera channel is averaged with it.
    const bool unsmoothed = settings.Position <= LeastTrackingDeviation && settings.Rotation <= LeastTrackingDeviation &&
                            settings.FocusDistance <= LeastLensDeviation &&
                            settings.FocalLength <= LeastLensDeviation && settings.FStop <= LeastLensDeviation;
    if (unsmoothed || frames.size() != times.size())
        return frames;
    const std::array<float, CameraChannels> sigmas{settings.Position, settings.FocusDistance, settings.FocalLength,
                                                   settings.FStop};
    KeyFrameList<Frame> smoothed;
    for (size_t c = 0; c < frames.size(); ++c)
        smoothed.push_back(SmoothCameraKeyFrame(frames, times, c, sigmas));
    return smoothed;
}

// The starting keyframe, the last one when backward and the first otherwise, is never changed, and
// each step compares with a neighbour that is already settled. With three keyframes, backward
// compares 1 with 2, then 0 with 1. Running the steps in another order would leave sign changes
// between neighbours.
template <typename Frame>
void AlignRotations(KeyFrameList<Frame>& frames, Quaternion Frame::*rotation, bool backward)
{
    if (frames.size() < 2)
        return;
    const size_t n = frames.size();
    for (size_t step = 1; step < n; ++step)
    {
        const size_t i = backward ? n - 1 - step : step;
        const size_t neighbour = backward ? i + 1 : i - 1;
        if (Dot(frames[i].*rotation, frames[neighbour].*rotation) < 0.0f)
            frames[i].*rotation = Negated(frames[i].*rotation);
    }
}

template <typename Frame>
void NormaliseRotations(KeyFrameList<Frame>& frames, Quaternion Frame::*rotation)
{
    for (Frame& frame : frames)
    {
        Quaternion& q = frame.*rotation;
        const float length = std::sqrt(Dot(q, q));
        // A NaN length fails the comparison as well and gives the default quaternion.
        q = length > 0.0f ? Quaternion(q.w / length, q.x / length, q.y / length, q.z / length) : Quaternion();
    }
}

// The header only declares these templates, so a further frame type needs its own instantiations
// here to link.
template KeyFrameList<CameraKeyFrameV1> SmoothCameraKeyFrames(const KeyFrameList<CameraKeyFrameV1>&,
                                                             const KeyFrameList<double>&, const SmoothingSettings&);
template KeyFrameList<CameraKeyFrameV2> SmoothCameraKeyFrames(const KeyFrameList<CameraKeyFrameV2>&,
                                                             const KeyFrameList<double>&, const SmoothingSettings&);
template void AlignRotations(KeyFrameList<TrackingKeyFrame>&, Quaternion TrackingKeyFrame::*, bool);
template void AlignRotations(KeyFrameList<CameraKeyFrameV1>&, Quaternion CameraKeyFrameV1::*, bool);
template void AlignRotations(KeyFrameList<CameraKeyFrameV2>&, Quaternion CameraKeyFrameV2::*, bool);
template void NormaliseRotations(KeyFrameList<TrackingKeyFrame>&, Quaternion TrackingKeyFrame::*);
template void NormaliseRotations(KeyFrameList<CameraKeyFrameV1>&, Quaternion CameraKeyFrameV1::*);
template void NormaliseRotations(KeyFrameList<CameraKeyFrameV2>&, Quaternion CameraKeyFrameV2::*);

}
