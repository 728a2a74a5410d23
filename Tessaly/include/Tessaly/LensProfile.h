/*
 * Holds a lens package as plain public data, with one pass that repairs its numeric limits.
 * Neither constructor runs that pass, so values stay as given until Sanitize is called. Sanitize
 * works in dependency order: each minimum before the maximum it bounds, and the squeeze before the
 * overscan limit taken from it. FocusType, LensType and DistortionMode decide which values may
 * vary and which are forced.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/Containers.h"
#include "Tessaly/CurvePair.h"
#include "Tessaly/Maths.h"
#include "Tessaly/SceneRecords.h"
#include "Tessaly/String.h"
#include "Tessaly/Vector2.h"

namespace Tessaly
{

// A lens package: ranges, type, distortion calibration and nodal offsets.
struct LensProfile
{
    Tessaly::AssetIdentifier AssetIdentifier;
    String Name;
    String Manufacturer;
    String SerialNumber;
    int32_t BladeCount = 6;
    int32_t NumOpticalElements = 0;
    float MinFocalLength = 1.0f; // millimetres
    float MaxFocalLength = 1.0f;
    float MinFStop = 1.0f;
    float MaxFStop = 22.0f;
    float MinFocusRange = 1.0f; // centimetres
    float MaxFocusRange = 10000.0f;
    uint8_t FocusType = 0;      // 0 Prime, 1 Zoom
    uint8_t LensType = 0;       // 0 Spherical, 1 Anamorphic
    uint8_t DistortionMode = 0; // 0 None, 1 Coefficients, 2 STMap
    // The 256 strings sit inside the struct at 16 bytes each, so with its count this array takes
    // 4104 of the 5584 bytes, and copying a lens copies it whole.
    FixedArray<String, 256> DistortionMapPaths;
    String DistortionMapPath;
    FixedArray<float, 256> DistortionMapFocusDistances; // centimetres, index-aligned with the paths
    float SqueezeRatio = 1.0f;
    float OverscanFactor = 1.0f;
    float DistortionModel_K1 = 0.0f;
    float DistortionModel_K2 = 0.0f;
    float DistortionModel_K3 = 0.0f;
    float DistortionModel_P1 = 0.0f;
    float DistortionModel_P2 = 0.0f;
    CurveFloatPair DistortionModel_K1CurvePair;
    CurveFloatPair DistortionModel_K2CurvePair;
    CurveFloatPair DistortionModel_K3CurvePair;
    CurveFloatPair DistortionModel_P1CurvePair;
    CurveFloatPair DistortionModel_P2CurvePair;
    int32_t UseAdvanced = 0;
    String FocusDistanceMappingCurvePath;
    CurveVector2Pair CxCyCurvePair{{}, {0.5f, 0.5f}, 0};
    CurveVector2Pair FxFyCurvePair{{}, {1.0f, 1.0f}, 0};
    CurveVector3Pair NodalPositionOffsetCurvePair;
    // All four components zero: an unset offset, not the identity.
    CurveQuatPair NodalRotationOffsetCurvePair{{}, Quaternion(0.0f, 0.0f, 0.0f, 0.0f), 0};
    int32_t UseLensFilmback = 0;
    int32_t UseLensFocalLength = 0;
    Vector2 LensFilmbackDimensions;

    LensProfile() = default;

    // Stores the numbers unchecked. Fields not passed keep their defaults, so LensType stays 0 and
    // a later Sanitize sets the squeeze to 1.
    LensProfile(const String& name, float minFocalLength, float maxFocalLength, float minFStop, float maxFStop,
                uint8_t zoom)
        : Name(name),
          MinFocalLength(minFocalLength),
          MaxFocalLength(maxFocalLength),
          MinFStop(minFStop),
          MaxFStop(maxFStop),
          FocusType(zoom)
    {
    }

    static constexpr uint8_t AnamorphicLens = 1;

    // Brings ranges, squeeze and overscan into their legal bounds; no other field changes.
    void Sanitize()
    {
        MinFocalLength = AtLeast(MinFocalLength, SmallestFocalLength);
        MaxFocalLength = AtLeast(MaxFocalLength, SmallestFocalLength);
        // A prime lens has one focal length, so its maximum is overwritten: 35 to 70 becomes 35 to
        // 35. Any other FocusType counts as zoom, where a reversed range collapses onto the
        // minimum: 50 to 24 becomes 50 to 50, not 24 to 50.
        MaxFocalLength = FocusType == PrimeFocus ? MinFocalLength : AtLeast(MaxFocalLength, MinFocalLength);

        MinFStop = AtLeast(MinFStop, SmallestFStop);
        MaxFStop = AtLeast(AtLeast(MaxFStop, SmallestFStop), MinFStop);

        SqueezeRatio = LensType == AnamorphicLens ? Clamp(SqueezeRatio, LeastSqueeze, MostSqueeze) : LeastSqueeze;
        // The upper limit uses the squeeze just settled, so this must stay after it. On an
        // anamorphic lens a squeeze of 3 becomes 2.5, and an overscan of 6 is then cut to 5. The
        // squeeze is at least 1 by now, so the limit is at least 2 and cannot fall below
        // LeastOverscan.
        OverscanFactor =
            DistortionMode != NoDistortion ? Clamp(OverscanFactor, LeastOverscan, 2.0f * SqueezeRatio) : LeastOverscan;
    }

private:
    static constexpr uint8_t PrimeFocus = 0;
    static constexpr uint8_t NoDistortion = 0;

    static constexpr float SmallestFocalLength = 0.01f;
    static constexpr float SmallestFStop = 0.01f;
    static constexpr float LeastSqueeze = 1.0f;
    static constexpr float MostSqueeze = 2.5f;
    static constexpr float LeastOverscan = 1.0f;

    // Written so that a NaN gives way to the bound.
    static float AtLeast(float value, float bound) { return value >= bound ? value : bound; }
    static float AtMost(float value, float bound) { return value <= bound ? value : bound; }
    // The lower bound is applied first, so a NaN ends up as lower, not upper.
    static float Clamp(float value, float lower, float upper) { return AtMost(AtLeast(value, lower), upper); }
};

// SnapshotData embeds this struct by value, so a change of size here shifts its Sensor field: 688
// + 5584 = 6272.
static_assert(sizeof(LensProfile) == 5584);
static_assert(offsetof(LensProfile, Name) == 24 && offsetof(LensProfile, BladeCount) == 72 &&
              offsetof(LensProfile, MaxFocusRange) == 100 && offsetof(LensProfile, DistortionMode) == 106 &&
              offsetof(LensProfile, DistortionMapPaths) == 112 && offsetof(LensProfile, DistortionMapPath) == 4216 &&
              offsetof(LensProfile, DistortionMapFocusDistances) == 4232 &&
              offsetof(LensProfile, SqueezeRatio) == 5260 && offsetof(LensProfile, DistortionModel_P2) == 5284 &&
              offsetof(LensProfile, DistortionModel_K1CurvePair) == 5288 && offsetof(LensProfile, UseAdvanced) == 5408 &&
              offsetof(LensProfile, FocusDistanceMappingCurvePath) == 5416 &&
              offsetof(LensProfile, CxCyCurvePair) == 5432 &&
              offsetof(LensProfile, NodalRotationOffsetCurvePair) == 5528 &&
              offsetof(LensProfile, UseLensFilmback) == 5568 && offsetof(LensProfile, LensFilmbackDimensions) == 5576);

}
