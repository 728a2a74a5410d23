/*
 * Decides whether a snapshot's numbers can be put to use, as one yes or no without changing the
 * record. Plain numbers are gathered into arrays and tested together, while vectors, curves and
 * the lens go through IsFinite overloads, and quaternions through the stricter IsUsableRotation.
 * The checks are joined by &&, so the first failure settles the answer.
 */
#include "core/UsableSnapshotData.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/VectorMaths.h"
#include "persistence/RecordArrayJson.h"

namespace Tessaly
{

namespace
{

// Takes built-in arrays as well as containers, through std::begin and std::end. An empty range
// passes.
template <typename Numbers>
bool AllFinite(const Numbers& values)
{
    return std::all_of(std::begin(values), std::end(values), [](auto value) { return std::isfinite(value); });
}

bool IsFinite(float value)
{
    return std::isfinite(value);
}

bool IsFinite(const Vector2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The float overload must stay declared above this template: argument-dependent lookup finds
// nothing for a plain float when the template is instantiated.
template <typename T>
bool IsFinite(const CurvePair<T>& curve)
{
    return IsFinite(curve.DefaultValue);
}

bool IsFinite(const LensProfile& lens)
{
    const float numbers[] = {lens.MinFocalLength,     lens.MaxFocalLength,     lens.MinFStop,
                             lens.MaxFStop,           lens.MinFocusRange,      lens.MaxFocusRange,
                             lens.SqueezeRatio,       lens.OverscanFactor,     lens.DistortionModel_K1,
                             lens.DistortionModel_K2, lens.DistortionModel_K3, lens.DistortionModel_P1,
                             lens.DistortionModel_P2};
    return AllFinite(numbers) && AllFinite(UsedElements(lens.DistortionMapFocusDistances)) &&
           IsFinite(lens.DistortionModel_K1CurvePair) && IsFinite(lens.DistortionModel_K2CurvePair) &&
           IsFinite(lens.DistortionModel_K3CurvePair) && IsFinite(lens.DistortionModel_P1CurvePair) &&
           IsFinite(lens.DistortionModel_P2CurvePair) && IsFinite(lens.CxCyCurvePair) && IsFinite(lens.FxFyCurvePair) &&
           IsFinite(lens.NodalPositionOffsetCurvePair) && IsFinite(lens.NodalRotationOffsetCurvePair) &&
           IsFinite(lens.LensFilmbackDimensions);
}

}

bool IsUsableSnapshotData(const SnapshotData& data)
{
    const MasterSequenceSettings& sequence = data.MasterSequence;
    // Doubles stay in their own array, because a large finite time such as 1e300 does not fit in a
    // float.
    const double times[] = {data.MasterSequenceTime, sequence.MasterSequenceStartTime, sequence.MasterSequenceEndTime,
                            sequence.MasterSequenceStartOffset};
    const float numbers[] = {data.FocalLength,     data.FStop,          data.ShutterAngle,
                             data.NDFilter,        data.Focus.FixedFocusDistance, data.Focus.FocusTargetOffset,
                             data.Sensor.Width,    data.Sensor.Height,  data.GlobalUpOrientation};
    // LocalRotation and GlobalRotation are tested element by element for being finite, so all
    // zeros pass there, whereas an all-zero quaternion is refused.
    return AllFinite(times) && AllFinite(numbers) && IsFinite(data.ZeroPosition) && IsFinite(data.CameraPosition) &&
           IsUsableRotation(data.CameraRotation) && IsUsableRotation(data.ZeroRotation) &&
           IsUsableRotation(data.TrackingRotation) && AllFinite(data.LocalRotation) && AllFinite(data.GlobalRotation) &&
           IsFinite(data.Lens);
}

}
