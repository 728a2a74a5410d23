#pragma once

namespace Tessaly
{

class CameraParameters;
class CameraStateTracking;
class GlobalSettings;
class ProjectSettings;

// What camera bindings move: the live camera's offsets, its lens values and the project's focus,
// scaled by the per-user joystick speed and world units.
struct BindingTargets
{
    const GlobalSettings& Global;
    ProjectSettings& Project;
    CameraParameters& CameraParams;
    CameraStateTracking& CameraState;
};

}
