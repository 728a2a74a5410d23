/*
 * Updates the joysticks, then evaluates the bindings against current settings and camera.
 */
#include "core/Main.h"

namespace Tessaly
{

void Main::UpdateJoysticks(double delta)
{
    Joysticks.Update();
    BindingsStore->EvaluateFrame(delta, {*GlobalSettingsStore, *ProjectSettingsStore, *CameraParamsStore, CameraState});
}

}
