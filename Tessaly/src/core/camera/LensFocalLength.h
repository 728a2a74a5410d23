#pragma once

#include <optional>

#include "Tessaly/LensProfile.h"

namespace Tessaly
{

// The lens's normalised focal length (fx, fy) as the core knows it: the constant of its pair.
// None when the pair takes an engine curve asset, which only the engine evaluates.
std::optional<Vector2> LensFxFy(const LensProfile& lens);

// The lens asks for its own focal length (film back width x fx) with its advanced calibration.
bool AsksForLensFocalLength(const LensProfile& lens);

// The lens's own focal length makes the view: the lens asks for it, and fxFy gives one.
bool UsesLensFocalLength(const LensProfile& lens, const Vector2& fxFy);

// The squeeze the plug-in frames the lens with: an anamorphic lens's own, 1 for any other.
float LensSqueeze(const LensProfile& lens);

// The lens's own film back (millimetres, each side at least 0.001) when it gives the view's in
// place of the format's; none otherwise.
std::optional<Vector2> LensFilmback(const LensProfile& lens);

}
