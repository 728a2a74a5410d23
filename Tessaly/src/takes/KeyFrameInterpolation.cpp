/*
 * Blends two neighbouring keyframes into one at fraction u, where 0 gives a and 1 gives b.
 * KeyFrameAt picks the pair and the fraction, then calls the Interpolate overload for its frame
 * type. Positions, offsets and lens values go through the Lerp overloads, quaternions through
 * Slerp. Both camera versions share InterpolateCommon, and version 2 then adds the fields only it
 * has.
 */
#include "takes/KeyFrameInterpolation.h"

#include <cmath>

namespace Tessaly
{

namespace
{

// Nearer than this, the rotations are interpolated as plain vectors.
constexpr float NearlyEqualRotations = 0.9999999f;

float Lerp(float a, float b, float u)
{
    return a + (b - a) * u;
}

Vector Lerp(const Vector& a, const Vector& b, float u)
{
    return {Lerp(a.x, b.x, u), Lerp(a.y, b.y, u), Lerp(a.z, b.z, u)};
}

Rotator Lerp(const Rotator& a, const Rotator& b, float u)
{
    return {Lerp(a.Yaw, b.Yaw, u), Lerp(a.Pitch, b.Pitch, u), Lerp(a.Roll, b.Roll, u)};
}

// Rounded to 32 bits on the way, as the keyframes were always read.
double LerpMasterSequenceTime(double a, double b, float u)
{
    // The subtraction is done in double and only its result is narrowed, so two close times keep
    // their gap. With a = 10, b = 10.5 and u = 0.5 the result is 0.25 + 10 = 10.25.
    const auto difference = static_cast<float>(b - a);
    return static_cast<double>(difference * u + static_cast<float>(a));
}

template <typename Frame>
Frame InterpolateCommon(const Frame& a, const Frame& b, float u)
{
    // Whatever is not blended below, such as Reserved, keeps a's value.
    Frame result = a;
    result.ZeroPosition = Lerp(a.ZeroPosition, b.ZeroPosition, u);
    result.ZeroRotation = Slerp(a.ZeroRotation, b.ZeroRotation, u);
    result.AxisOffset = Lerp(a.AxisOffset, b.AxisOffset, u);
    result.FocusDistance = Lerp(a.FocusDistance, b.FocusDistance, u);
    result.FocalLength = Lerp(a.FocalLength, b.FocalLength, u);
    result.FStop = Lerp(a.FStop, b.FStop, u);
    result.MasterSequenceTime = LerpMasterSequenceTime(a.MasterSequenceTime, b.MasterSequenceTime, u);
    return result;
}

}

Quaternion Slerp(const Quaternion& a, Quaternion b, float u)
{
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0.0f)
    {
        // Quaternion's constructor takes w first. A quaternion and its negation are the same
        // rotation, so only the path changes: d = -0.5 would span 120 degrees, and 0.5 spans 60.
        b = Quaternion(-b.w, -b.x, -b.y, -b.z);
        d = -d;
    }
    // This branch also catches a d that rounding has pushed above 1, where acos would give NaN,
    // and keeps the division by s away from zero.
    if (d > NearlyEqualRotations)
        return Quaternion(Lerp(a.w, b.w, u), Lerp(a.x, b.x, u), Lerp(a.y, b.y, u), Lerp(a.z, b.z, u));
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wb = std::sin(u * theta);
    const float wa = std::sin((1.0f - u) * theta);
    return Quaternion((wb * b.w + wa * a.w) / s, (wb * b.x + wa * a.x) / s, (wb * b.y + wa * a.y) / s,
                      (wb * b.z + wa * a.z) / s);
}

TrackingKeyFrame Interpolate(const TrackingKeyFrame& a, const TrackingKeyFrame& b, float u)
{
    TrackingKeyFrame result;
    result.Position = Lerp(a.Position, b.Position, u);
    result.Rotation = Slerp(a.Rotation, b.Rotation, u);
    const auto wide = static_cast<double>(u);
    // Weighted in double throughout, unlike the master sequence time.
    result.TrackerTime = (1.0 - wide) * a.TrackerTime + wide * b.TrackerTime;
    return result;
}

CameraKeyFrameV1 Interpolate(const CameraKeyFrameV1& a, const CameraKeyFrameV1& b, float u)
{
    return InterpolateCommon(a, b, u);
}

CameraKeyFrameV2 Interpolate(const CameraKeyFrameV2& a, const CameraKeyFrameV2& b, float u)
{
    // The four version-2 fields still hold a's values here and are blended one by one below.
    CameraKeyFrameV2 result = InterpolateCommon(a, b, u);
    result.LocalRotationOffset = Lerp(a.LocalRotationOffset, b.LocalRotationOffset, u);
    result.GlobalRotationOffset = Lerp(a.GlobalRotationOffset, b.GlobalRotationOffset, u);
    result.UpOrientation = Lerp(a.UpOrientation, b.UpOrientation, u);
    result.ComfortTilt = Lerp(a.ComfortTilt, b.ComfortTilt, u);
    return result;
}

}
