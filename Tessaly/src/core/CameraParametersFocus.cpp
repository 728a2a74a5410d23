/*
 * Derives FocusDistance from the project's focus method: the depth of a target along the view, a
 * fixed value, or 0 for any other method. The target is handed in separately and stays stored
 * until UpdateFocus reads it. The equipped lens supplies the limits; without one the range getter
 * returns false and the repair does nothing.
 */
#include <algorithm>

#include "core/CameraParameters.h"
#include "core/GlobalSettings.h"
#include "core/ProjectSettings.h"
#include "core/RotationMaths.h"

// The per-frame focus distance and the repair of the fixed focus distance.
namespace Tessaly
{

namespace
{

constexpr uint8_t FixedDistance = 1;
constexpr uint8_t TrackedTarget = 2;

// The camera looks along its local z axis.
constexpr Vector LocalViewDirection{0.0f, 0.0f, 1.0f};

float Dot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}

void CameraParameters::SetFocusTrackingTarget(const Vector& position, bool valid)
{
    FocusTargetPosition = position;
    FocusTargetValid = valid;
}

void CameraParameters::UpdateFocus(const Vector& cameraPosition, const Quaternion& cameraRotation)
{
    const FocusSettings& focus = Project.Focus;
    if (focus.FocusMethod == TrackedTarget)
    {
        if (FocusTargetValid)
        {
            // Depth along the view, not straight distance: from an unrotated camera at the origin,
            // a target at (3, 0, 4) gives 4, not 5.
            const Vector view = RotateVector(cameraRotation, LocalViewDirection);
            // The offset comes after the floor at 0: a negative offset may go below 0 until the
            // lens range applies.
            FocusDistance = std::max(0.0f, Dot(FocusTargetPosition - cameraPosition, view)) + focus.FocusTargetOffset;
            LimitToFocusRange(FocusDistance);
        }
        else if (const LensProfile* lens = EquippedLens())
        {
            // With neither a valid target nor a lens, the last distance stays.
            FocusDistance = lens->MinFocusRange;
        }
    }
    else if (focus.FocusMethod == FixedDistance)
    {
        FocusDistance = focus.FixedFocusDistance;
        LimitToFocusRange(FocusDistance);
    }
    else
    {
        FocusDistance = 0.0f;
    }
}

bool CameraParameters::GetFocusRange(float& minimum, float& maximum) const
{
    const LensProfile* lens = EquippedLens();
    if (lens == nullptr)
        return false;
    minimum = lens->MinFocusRange;
    maximum = lens->MaxFocusRange;
    return true;
}

void CameraParameters::SanitizeFocusSettings()
{
    const LensProfile* lens = EquippedLens();
    // The negated comparison also returns on a NaN, so only a distance truly below the minimum is
    // raised.
    if (lens == nullptr || !(lens->MinFocusRange > Project.Focus.FixedFocusDistance))
        return;
    Project.Focus.FixedFocusDistance = lens->MinFocusRange;
    Project.CountChange(ProjectSection::Focus);
}

}
