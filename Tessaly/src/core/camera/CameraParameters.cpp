/*
 * Keeps the live lens values and passes them on, reading the equipped lens and format from the
 * settings stores. Changes go through SetCameraParameters, which limits the incoming values,
 * applies the additive filter, stores them and then counts a real change in the project. The focus
 * distance is only read here and takes no part in that count.
 */
#include "core/camera/CameraParameters.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "core/settings/StoreOwner.h"

namespace Tessaly
{

namespace
{

// The additive channel mode bit that lets live changes through.
constexpr uint8_t AdditiveAddsLiveChanges = 2;

constexpr float MinShutterAngle = 0.0f;
constexpr float MaxShutterAngle = 360.0f;

// Raised to the minimum first, so a range whose minimum exceeds its maximum gives the maximum.
// A NaN passes both comparisons and stays NaN.
float Limit(float value, float minimum, float maximum)
{
    return std::min(std::max(value, minimum), maximum);
}

// Exact comparison on purpose: a NaN is always a change.
bool Differs(float stored, float previous)
{
    return !(stored == previous);
}

}

// Only references are kept, so all three objects must outlive this one.
CameraParameters::CameraParameters(const GlobalSettings& global, ProjectSettings& project, const StoreOwner& owner)
    : Global(global), Project(project), Owner(owner)
{
}

void CameraParameters::SetCameraParameters(float fStop, float focalLength, float shutterAngle, int32_t iso,
                                           float ndFilterStrength)
{
    const LensProfile* lens = EquippedLens();
    const float previousFStop = FStop;
    const float previousFocalLength = FocalLength;
    const float previousShutterAngle = ShutterAngle;
    const int32_t previousISO = ISO;
    const float previousNDFilterStrength = NDFilterStrength;

    const AdditiveRecordingSettings& additive = Global.GetAdditiveRecordingSettings();
    if (lens != nullptr)
    {
        // On a lens of 24 to 70, a request for 100 is stored as 70. Without a lens, focal length
        // and f-stop go on unlimited.
        focalLength = Limit(focalLength, lens->MinFocalLength, lens->MaxFocalLength);
        fStop = Limit(fStop, lens->MinFStop, lens->MaxFStop);
        shutterAngle = Limit(shutterAngle, MinShutterAngle, MaxShutterAngle);
    }
    else if (!Project.GetCameraSettings().LensProfile.IsAssetReference())
    {
        TESSALY_LOG(Level::Error, std::string("Current Lens not found. This should never happen."));
    }
    // A channel that is held back keeps its stored value, even if that lies outside the range of a
    // newly chosen lens.
    if (AdditiveAccepts(additive.FocalLength))
        FocalLength = focalLength;
    if (AdditiveAccepts(additive.FStop))
        FStop = fStop;
    ShutterAngle = shutterAngle;
    ISO = iso;
    NDFilterStrength = ndFilterStrength;

    // Compares what was stored, not what was asked for: a request limited back to the old value,
    // or held back by the preview, counts nothing.
    if (Differs(FStop, previousFStop) || Differs(FocalLength, previousFocalLength) ||
        Differs(ShutterAngle, previousShutterAngle) || ISO != previousISO ||
        Differs(NDFilterStrength, previousNDFilterStrength))
        Project.CountChange(ProjectSection::LensValues);
}

void CameraParameters::GetCameraParameters(float& fStop, float& focalLength, float& focusDistance,
                                           float& shutterAngle, int32_t& iso, float& ndFilterStrength) const
{
    fStop = FStop;
    focalLength = FocalLength;
    focusDistance = FocusDistance;
    shutterAngle = ShutterAngle;
    iso = ISO;
    ndFilterStrength = NDFilterStrength;
}

CameraLensValues CameraParameters::LensValues() const
{
    // The braces fill the fields in their declared order. Several neighbours are floats, so a
    // swapped pair would still compile.
    CameraLensValues values{FocalLength, FocusDistance, FStop, ShutterAngle, ISO, NDFilterStrength, {}, {}};
    if (const OutputFormat* format = Global.GetOutputFormat(Project.GetCameraSettings().OutputFormat))
        values.Filmback = Vector2{format->Width, format->Height};
    if (const LensProfile* lens = EquippedLens())
        values.SqueezeRatio = lens->SqueezeRatio;
    return values;
}

// Looked up anew on each call, so a changed selection takes effect at once. Callers must handle
// null.
const LensProfile* CameraParameters::EquippedLens() const
{
    return Global.GetLensProfile(Project.GetCameraSettings().LensProfile);
}

// Outside an additive preview every mode passes. Within one, mode 3 passes because 3 & 2 is 2, and
// mode 1 does not.
bool CameraParameters::AdditiveAccepts(uint8_t channelMode) const
{
    return !Owner.IsAdditiveInPreview() || (channelMode & AdditiveAddsLiveChanges) != 0;
}

// Feeds the stored values back through the limits. The new selection must already be in the
// project, since the lens is looked up there.
void CameraParameters::ReapplyLensValues()
{
    SetCameraParameters(FStop, FocalLength, ShutterAngle, ISO, NDFilterStrength);
}

// Without an equipped lens the distance stays as it is.
void CameraParameters::LimitToFocusRange(float& distance) const
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    if (GetFocusRange(minimum, maximum))
        distance = Limit(distance, minimum, maximum);
}

}
