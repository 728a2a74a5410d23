#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "core/camera/CameraParameters.h"
#include "core/settings/GlobalSettingsFixture.h"
#include "core/settings/ProjectSettingsFixture.h"
#include "support/LogCapture.h"

namespace TessalyTest
{

// Built-in equipment the tests select.
constexpr uint32_t PrimeLens12mm = 1; // 12 mm, f/2.8 to f/22
constexpr uint32_t ZoomLens24To70mm = 7; // 24 to 70 mm, f/2.8 to f/22
constexpr uint32_t DslrFormat = 3;       // 36 mm filmback
constexpr uint32_t GenericCamera = 1;    // lists every built-in format

// Camera parameters over real stores at their built-in equipment, with the log drained.
class CameraParametersFixture : public ProjectSettingsFixture
{
protected:
    void SetUp() override { DrainLog(); }

    void SelectLens(const Tessaly::AssetIdentifier& lens)
    {
        Tessaly::CameraSettings selection = Project.GetCameraSettings();
        selection.LensProfile = lens;
        Project.SetCameraSettings(selection);
    }

    // A user lens; prime unless the focal range is wider than one length.
    Tessaly::AssetIdentifier AddLens(float minFocalLength, float maxFocalLength, float minFocus, float maxFocus,
                                     float squeeze = 1.0f)
    {
        Tessaly::LensProfile lens("Test Lens", minFocalLength, maxFocalLength, 1.0f, 22.0f,
                                  minFocalLength == maxFocalLength ? 0 : 1);
        lens.MinFocusRange = minFocus;
        lens.MaxFocusRange = maxFocus;
        lens.LensType = squeeze == 1.0f ? 0 : 1;
        lens.SqueezeRatio = squeeze;
        return Global.SetLensProfile({}, lens);
    }

    Tessaly::CameraParameters Camera{Global, Project, Owner};
};

}
