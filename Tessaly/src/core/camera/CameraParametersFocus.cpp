#include <algorithm>

#include "core/VectorMaths.h"
#include "core/camera/CameraParameters.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"

// The per-frame focus distance and the repair of the fixed focus distance.
namespace Tessaly
{

namespace
{

// The camera looks along its local z axis.
constexpr Vector LocalViewDirection{0.0f, 0.0f, 1.0f};

}

void CameraParameters::SetFocusTrackingTarget(const Vector& position, bool valid)
{
    FocusTargetPosition = position;
    FocusTargetValid = valid;
}

void CameraParameters::UpdateFocus(const Vector& cameraPosition, const Quaternion& cameraRotation)
{
    const FocusSettings& focus = Project.GetFocusSettings();
    if (focus.FocusMethod == FocusSettings::TrackedTarget)
    {
        if (FocusTargetValid)
        {
            const Vector view = RotateVector(cameraRotation, LocalViewDirection);
            // The offset comes after the floor at 0: a negative offset may go below 0 until the
            // lens range applies.
            FocusDistance = std::max(0.0f, Dot(FocusTargetPosition - cameraPosition, view)) + focus.FocusTargetOffset;
            LimitToFocusRange(FocusDistance);
        }
        else if (const LensProfile* lens = EquippedLens())
        {
            FocusDistance = lens->MinFocusRange;
        }
    }
    else if (focus.FocusMethod == FocusSettings::FixedDistance)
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
    if (lens != nullptr)
        Project.RaiseFixedFocusDistance(lens->MinFocusRange);
}

}
