#pragma once

#include <cstdint>
#include <span>

#include "Tessaly/Maths.h"

namespace Tessaly
{

class ARKitJoystickController;
class CompanionPackageReader;
class Main;

// The tablet's last pose, as the pose package gave it; the ARKit tracker copies it.
struct CompanionPose
{
    double Timestamp = 0.0;
    Vector Position{};
    Rotator Rotation{};
};

// Carries out the packages the companion app sends: its pose, its joysticks, take, review and
// playback requests, lens, focus and format changes, the take name, overlays, the rating and
// the additive switches. Most go through the same C API calls the host makes. A package that is
// short, or holds a number that is not finite, changes nothing and says so. Game thread only.
class CompanionPackageHandler
{
public:
    CompanionPackageHandler(Main& core, CompanionPose& pose, ARKitJoystickController& primary,
                            ARKitJoystickController& secondary);

    // One package whole, frame byte first.
    void Handle(std::span<const uint8_t> package);

private:
    void HandlePose(CompanionPackageReader& reader);
    // Records back to back up to the end, or exactly one.
    void HandleJoysticks(CompanionPackageReader& reader, ARKitJoystickController& target, bool single);
    void HandleRecordToggle();
    void HandleOutputFormatIndex(int32_t index);
    void HandleMovementScaling(CompanionPackageReader& reader);
    void HandleShotName(CompanionPackageReader& reader);
    void HandleLensPresetIndex(int32_t index);
    void HandlePlaybackToggle();
    void HandleOverlayEntry(CompanionPackageReader& reader);
    void HandleCameraParameter(int32_t parameter, float value);
    void HandleRating(int32_t rating);
    void HandleAdditiveRecording(CompanionPackageReader& reader);

    Main& Core;
    CompanionPose& TabletPose;
    ARKitJoystickController& JoysticksPrimary;
    ARKitJoystickController& JoysticksSecondary;
};

}
