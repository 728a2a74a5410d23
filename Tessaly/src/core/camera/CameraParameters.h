#pragma once

#include <cstdint>

#include "Tessaly/AnimationState.h"
#include "Tessaly/Maths.h"
#include "Tessaly/ProjectRecords.h"
#include "core/camera/CameraLensValues.h"

namespace Tessaly
{

class GlobalSettings;
class ProjectSettings;
class StoreOwner;
struct LensProfile;

// The live lens values of the virtual camera, kept within the limits of the lens that the
// project's camera selection equips. The five lens values belong to the project: every change
// of them is counted in the project store so the per-frame update writes them. The focus
// distance is worked out anew every frame and is not a setting.
class CameraParameters
{
public:
    CameraParameters(const GlobalSettings& global, ProjectSettings& project, const StoreOwner& owner);
    CameraParameters(const CameraParameters&) = delete;
    CameraParameters& operator=(const CameraParameters&) = delete;

    // Focal length and f-stop are limited to the equipped lens (and left alone while an additive
    // preview does not add that channel), the shutter angle to 0..360 degrees.
    void SetCameraParameters(float fStop, float focalLength, float shutterAngle, int32_t iso,
                             float ndFilterStrength);
    void GetCameraParameters(float& fStop, float& focalLength, float& focusDistance, float& shutterAngle,
                             int32_t& iso, float& ndFilterStrength) const;

    // Refused while recording or when the lens or camera profile is unknown; an unknown output
    // format is only reported. A new camera profile brings one of its own formats with it.
    bool SetCameraSettings(CameraSettings camera);
    // Repairs a selection whose packages no longer exist, then limits the lens values anew.
    void SanitizeCameraSettings();
    // Raises the fixed focus distance to the equipped lens's minimum; fires nothing.
    void SanitizeFocusSettings();

    // The host pushes the tracked focus target every frame.
    void SetFocusTrackingTarget(const Vector& position, bool valid);
    // Once per frame, with the live camera transform.
    void UpdateFocus(const Vector& cameraPosition, const Quaternion& cameraRotation);
    // False, outputs untouched, when the equipped lens is missing.
    bool GetFocusRange(float& minimum, float& maximum) const;

    // The lens values with the selected format's filmback and the equipped lens's squeeze,
    // each missing when that equipment is.
    CameraLensValues LensValues() const;

    float GetFocusDistance() const { return FocusDistance; }
    float GetFocalLength() const { return FocalLength; }
    float GetFStop() const { return FStop; }
    float GetShutterAngle() const { return ShutterAngle; }
    int32_t GetISO() const { return ISO; }
    float GetNDFilterStrength() const { return NDFilterStrength; }

private:
    const LensProfile* EquippedLens() const;
    // Whether an additive preview lets a change of the channel with this mode through.
    bool AdditiveAccepts(uint8_t channelMode) const;
    void ReapplyLensValues();
    void LimitToFocusRange(float& distance) const;

    const GlobalSettings& Global;
    ProjectSettings& Project;
    const StoreOwner& Owner;

    float FocusDistance = 0.0f;
    Vector FocusTargetPosition;
    bool FocusTargetValid = false;
    float FocalLength = 0.0f;
    float FStop = 1.0f;
    float ShutterAngle = 180.0f;
    int32_t ISO = 600;
    float NDFilterStrength = 0.0f;
};

}
