/*
 * Checks the camera C API against the process-wide Main. Values go in through the CAM_ calls and
 * are read back through the API or straight from Main's camera parameters and project settings.
 * Most cases first equip a lens and a format, because the limits and the field of view they expect
 * depend on that choice.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Tessaly/API/CamApi.h"
#include "core/Main.h"
#include "support/LogCapture.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

constexpr uint32_t ZoomLens24To70mm = 7; // built in: 24 to 70 mm, f/2.8 to f/22
constexpr uint32_t DslrFormat = 3;       // built in: 36 mm filmback

// Main is one per process; each case starts from the built-in equipment again.
class CameraApi : public testing::Test
{
protected:
    void SetUp() override
    {
        // The refusal case leaves this flag set, and camera selection fails while it is, so it has
        // to be cleared for the cases that equip a lens.
        Main::Get().EngineClientRecording = false;
        Main::Get().ResetSettings();
        // Lines logged earlier must not satisfy a later search of the log.
        TessalyTest::DrainLog();
    }

    static void Equip(AssetIdentifier lens, uint32_t format)
    {
        // The current settings are read first so that only the lens and the format change.
        CameraSettings camera;
        CAM_GetCameraSettings(&camera);
        camera.LensProfile = lens;
        camera.OutputFormat = format;
        // A failed ASSERT returns from Equip only; the calling test carries on.
        ASSERT_TRUE(CAM_SetCameraSettings(&camera));
    }

    static AssetIdentifier AddLens(float minFocalLength, float maxFocalLength, float squeeze, float minFocus)
    {
        LensProfile lens(String("Anamorphic"), minFocalLength, maxFocalLength, 2.0f, 16.0f, 1);
        lens.LensType = squeeze == 1.0f ? 0 : 1; // a spherical lens has no squeeze
        lens.SqueezeRatio = squeeze;
        lens.MinFocusRange = minFocus;
        return Main::Get().Global().SetLensProfile({}, lens);
    }

    static float Value(void (*get)(float*))
    {
        float value = 0.0f;
        get(&value);
        return value;
    }
};

}

TEST_F(CameraApi, LensValuesStayWithinTheEquippedLens)
{
    Equip({ZoomLens24To70mm, String()}, DslrFormat);
    // 500 lies above the zoom's 24 to 70 mm range and 10 below it, so each lands on the nearer
    // end.
    CAM_SetFocalLength(500.0f);
    EXPECT_FLOAT_EQ(Main::Get().CameraParams().GetFocalLength(), 70.0f);
    CAM_SetFocalLength(10.0f);
    EXPECT_FLOAT_EQ(Main::Get().CameraParams().GetFocalLength(), 24.0f);
    CAM_SetShutterAngle(400.0f);
    EXPECT_FLOAT_EQ(Value(CAM_GetShutterAngle), 360.0f);
    CAM_SetShutterAngle(-10.0f);
    EXPECT_FLOAT_EQ(Value(CAM_GetShutterAngle), 0.0f);
    CAM_SetISO(800);
    int32_t iso = 0;
    CAM_GetISO(&iso);
    EXPECT_EQ(iso, 800);
    CAM_SetNDFilterStrength(3.0f);
    EXPECT_FLOAT_EQ(Value(CAM_GetNDFilterStrength), 3.0f);
    // Each setter keeps the four other values.
    EXPECT_FLOAT_EQ(Main::Get().CameraParams().GetFocalLength(), 24.0f);
}

TEST_F(CameraApi, CameraStateGivesTheFieldOfViewOfFilmbackFocalLengthAndSqueeze)
{
    struct Case
    {
        float Squeeze;
        float Degrees;
    };
    // The angle is 2 * atan(width * squeeze / (2 * focal length)). With 36 mm and 35 mm that is 2
    // * atan(36 / 70) = 54.43 degrees; a squeeze of 2 doubles the width, giving 2 * atan(72 / 70)
    // = 91.61.
    for (const Case c : {Case{1.0f, 54.43f}, Case{2.0f, 91.61f}})
    {
        Equip(AddLens(35.0f, 35.0f, c.Squeeze, 30.0f), DslrFormat);
        CAM_SetFocalLength(35.0f);
        AnimationState state;
        CAM_GetCameraState(&state);
        EXPECT_NEAR(state.FieldOfView, c.Degrees, 0.01f) << c.Squeeze;
        EXPECT_FLOAT_EQ(state.SensorWidth, 36.0f);
        EXPECT_FLOAT_EQ(state.FocalLength, 35.0f);
    }
}

TEST_F(CameraApi, UnknownFormatLeavesTheCallersSensorValues)
{
    // The unknown format is put into the project directly, not through CAM_SetCameraSettings.
    Tessaly::CameraSettings selection = Main::Get().Project().GetCameraSettings();
    selection.OutputFormat = 999;
    Main::Get().Project().SetCameraSettings(selection);
    AnimationState state;
    // Marker values: they survive only if the call writes neither field when the format is not
    // found.
    state.SensorWidth = 7.0f;
    state.FieldOfView = 8.0f;
    CAM_GetCameraState(&state);
    EXPECT_FLOAT_EQ(state.SensorWidth, 7.0f);
    EXPECT_FLOAT_EQ(state.FieldOfView, 8.0f);
}

TEST_F(CameraApi, SanitizeFocusRaisesTheFixedDistanceOnce)
{
    Equip(AddLens(35.0f, 35.0f, 1.0f, 30.0f), DslrFormat);
    FocusSettings focus;
    CAM_GetFocusSettings(&focus);
    // Below the lens's nearest focus of 30, so sanitizing has something to raise.
    focus.FixedFocusDistance = 10.0f;
    CAM_SetFocusSettings(&focus);
    ProjectSettings& project = Main::Get().Project();
    // Read after the setter, so the difference counts only what sanitizing changes. The first call
    // raises 10 to 30 and counts one change; the second finds 30 already there and must count
    // none.
    const uint32_t before = project.GetChangeCounter(ProjectSection::Focus);

    CAM_SanitizeFocusSettings();
    CAM_GetFocusSettings(&focus);
    EXPECT_FLOAT_EQ(focus.FixedFocusDistance, 30.0f);
    EXPECT_EQ(project.GetChangeCounter(ProjectSection::Focus), before + 1);
    CAM_SanitizeFocusSettings();
    EXPECT_EQ(project.GetChangeCounter(ProjectSection::Focus), before + 1);
}

TEST_F(CameraApi, CameraSelectionIsRefusedWhileRecording)
{
    CameraSettings before;
    CAM_GetCameraSettings(&before);
    Main::Get().EngineClientRecording = true;
    CameraSettings camera = before;
    camera.LensProfile = {ZoomLens24To70mm, String()};
    EXPECT_FALSE(CAM_SetCameraSettings(&camera));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Cannot change camera while recording.", Level::Warning));
    CameraSettings after;
    CAM_GetCameraSettings(&after);
    // The refused call must also leave the stored selection as it was, not just return false.
    EXPECT_EQ(after.LensProfile.ID, before.LensProfile.ID);
}

TEST_F(CameraApi, TrackedFocusMeasuresAlongTheViewDirection)
{
    Equip(AddLens(35.0f, 35.0f, 1.0f, 50.0f), DslrFormat);
    FocusSettings focus;
    CAM_GetFocusSettings(&focus);
    focus.FocusMethod = 2;
    focus.FocusTargetOffset = 10.0f;
    CAM_SetFocusSettings(&focus);
    Main& main = Main::Get();

    struct Case
    {
        float TargetZ;
        uint8_t Valid;
        float Distance;
    };
    // A target 300 ahead gives 300 + 10 offset = 310. One 300 behind gives -290, which is held at
    // the lens's nearest focus of 50. With the valid flag at 0 the position ahead must not count,
    // and the distance is 50 again.
    for (const Case c : {Case{300.0f, 1, 310.0f}, Case{-300.0f, 1, 50.0f}, Case{300.0f, 0, 50.0f}})
    {
        const Vector target{0.0f, 0.0f, c.TargetZ};
        CAM_UpdateFocusTrackingTarget(&target, &c.Valid);
        // One frame step runs between handing over the target and reading the focus distance.
        main.Update(0.0, 1.0 / 60.0, 0, 0.0);
        EXPECT_FLOAT_EQ(main.CameraParams().GetFocusDistance(), c.Distance) << c.TargetZ;
    }
}
