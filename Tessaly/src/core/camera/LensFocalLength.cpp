/*
 * Reads from a lens profile which focal length, squeeze and film back it gives the view, with an
 * empty optional where it gives no value to use.
 */
#include "core/camera/LensFocalLength.h"

namespace Tessaly
{

std::optional<Vector2> LensFxFy(const LensProfile& lens)
{
    if (lens.FxFyCurvePair.PairType != 0)
        return std::nullopt;
    return lens.FxFyCurvePair.DefaultValue;
}

bool AsksForLensFocalLength(const LensProfile& lens)
{
    return lens.UseLensFocalLength != 0 && lens.UseAdvanced != 0;
}

// A NaN in either component fails its comparison and so counts as no focal length.
bool UsesLensFocalLength(const LensProfile& lens, const Vector2& fxFy)
{
    return fxFy.x > 0.0001f && fxFy.y > 0.0001f && AsksForLensFocalLength(lens);
}

float LensSqueeze(const LensProfile& lens)
{
    return lens.LensType == LensProfile::AnamorphicLens ? lens.SqueezeRatio : 1.0f;
}

std::optional<Vector2> LensFilmback(const LensProfile& lens)
{
    // Both flags are needed, but unlike AsksForLensFocalLength this does not look at UseAdvanced.
    if (lens.UseLensFilmback == 0 || lens.UseLensFocalLength == 0)
        return std::nullopt;
    // Written so that a NaN gives way to the least size too.
    const auto atLeastSmallest = [](float size) { return size >= 0.001f ? size : 0.001f; };
    return Vector2{atLeastSmallest(lens.LensFilmbackDimensions.x), atLeastSmallest(lens.LensFilmbackDimensions.y)};
}

}
