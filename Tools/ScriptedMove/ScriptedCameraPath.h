// The scripted move of the simulated tracker that the headless programs push through the Custom
// tracker: a slow dolly along x while panning, in metres and degrees, as a tracked device on set
// would report it.
#pragma once

#include "Tessaly/Maths.h"

#include <cmath>

inline void ScriptedCameraPath(double time, Tessaly::Vector& position, Tessaly::Rotator& rotation)
{
    position = {static_cast<float>(0.5 * time), 1.6f, static_cast<float>(0.1 * std::sin(time))};
    rotation = {static_cast<float>(15.0 * time), static_cast<float>(-5.0 * std::sin(time)), 0.0f};
}
