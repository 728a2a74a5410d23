/*
 * Checks the lens values the camera stores, which are f-stop, focal length, shutter angle, ISO and
 * ND, and the sensor size and field of view derived from them. A test selects a lens, sets values
 * through the camera and reads them back, since what is stored can differ from what was passed.
 * The lens limits come first, and the result is then compared with the stored values to decide
 * whether the change counter moves. An additive preview can hold single channels at their earlier
 * value. The last tests write the values into an animation state.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/camera/AnimationStateBuilder.h"
#include "core/camera/CameraParametersFixture.h"
#include "support/NotANumber.h"

namespace
{

using Tessaly::AssetIdentifier;
using Tessaly::ProjectSection;
using namespace TessalyTest;

class CameraParametersLensValues : public CameraParametersFixture
{
protected:
    struct Values
    {
        float FStop;
        float FocalLength;
        float FocusDistance;
        float ShutterAngle;
        int32_t ISO;
        float ND;
    };

    // Gathers the six output parameters into one struct, so a test can name the value it checks.
    Values Current() const
    {
        Values v{};
        Camera.GetCameraParameters(v.FStop, v.FocalLength, v.FocusDistance, v.ShutterAngle, v.ISO, v.ND);
        return v;
    }

    uint32_t LensValueCounter() const { return Project.GetChangeCounter(ProjectSection::LensValues); }
};

// The focal length starts at 0, outside the range of the lenses used here. The limits apply when
// values are set and not to the defaults.
TEST_F(CameraParametersLensValues, StartsAtTheDefaults)
{
    const Values v = Current();
    EXPECT_EQ(1.0f, v.FStop);
    EXPECT_EQ(0.0f, v.FocalLength);
    EXPECT_EQ(0.0f, v.FocusDistance);
    EXPECT_EQ(180.0f, v.ShutterAngle);
    EXPECT_EQ(600, v.ISO);
    EXPECT_EQ(0.0f, v.ND);
}

TEST_F(CameraParametersLensValues, LimitsValuesToTheEquippedLens)
{
    struct Case
    {
        uint32_t Lens;
        float FStop, FocalLength, ShutterAngle;
        float ExpectedFStop, ExpectedFocalLength, ExpectedShutterAngle;
    };
    // The rows trace the limits on both sides. On the zoom, focal length 100 becomes 70 and 10
    // becomes 24, while f-stop 1.0 becomes 2.8 and 30 becomes 22. The prime has a single focal
    // length, so both 50 and 1 become 12. The shutter angle is held between 0 and 360, and values
    // inside the limits pass unchanged.
    const Case cases[] = {
        {ZoomLens24To70mm, 5.6f, 100.0f, 400.0f, 5.6f, 70.0f, 360.0f},
        {ZoomLens24To70mm, 1.0f, 10.0f, -10.0f, 2.8f, 24.0f, 0.0f},
        {ZoomLens24To70mm, 30.0f, 35.0f, 172.8f, 22.0f, 35.0f, 172.8f},
        {PrimeLens12mm, 2.0f, 50.0f, 90.0f, 2.8f, 12.0f, 90.0f},
        {PrimeLens12mm, 8.0f, 1.0f, 360.0f, 8.0f, 12.0f, 360.0f},
    };
    for (const Case& c : cases)
    {
        SelectLens({c.Lens, {}});
        Camera.SetCameraParameters(c.FStop, c.FocalLength, c.ShutterAngle, -5, 99.0f);
        const Values v = Current();
        EXPECT_EQ(c.ExpectedFStop, v.FStop) << c.Lens << " " << c.FStop;
        EXPECT_EQ(c.ExpectedFocalLength, v.FocalLength) << c.Lens << " " << c.FocalLength;
        EXPECT_EQ(c.ExpectedShutterAngle, v.ShutterAngle) << c.Lens << " " << c.ShutterAngle;
        // ISO and ND are never limited.
        EXPECT_EQ(-5, v.ISO);
        EXPECT_EQ(99.0f, v.ND);
    }
    // Limiting a value is ordinary use and must not write to the log.
    EXPECT_TRUE(DrainLog().empty());
}

TEST_F(CameraParametersLensValues, StoresValuesUnlimitedWithoutThePackagedLens)
{
    struct Case
    {
        AssetIdentifier Lens;
        bool LogsError;
    };
    const Case cases[] = {
        {{99, {}}, true},
        {{0, "/Game/Lenses/Custom"}, false}, // an engine asset: never looked up, nothing to report
    };
    for (const Case& c : cases)
    {
        SelectLens(c.Lens);
        // Each of the first three values would be changed by the limits of a packaged lens. The
        // shutter angle of 400 is also kept, so even its 0 to 360 limit is tied to finding the
        // lens.
        Camera.SetCameraParameters(0.5f, 500.0f, 400.0f, 800, 1.0f);
        const Values v = Current();
        EXPECT_EQ(0.5f, v.FStop);
        EXPECT_EQ(500.0f, v.FocalLength);
        EXPECT_EQ(400.0f, v.ShutterAngle);
        // Drained for each case, so the error logged for the first lens cannot be mistaken for one
        // about the second.
        const auto lines = DrainLog();
        EXPECT_EQ(c.LogsError,
                  HasLine(lines, "Current Lens not found. This should never happen.", Tessaly::Level::Error))
            << c.Lens.ID;
        EXPECT_EQ(c.LogsError ? 1u : 0u, lines.size());
    }
}

TEST_F(CameraParametersLensValues, CountsOnlyRealChanges)
{
    SelectLens({ZoomLens24To70mm, {}});
    Camera.SetCameraParameters(4.0f, 70.0f, 180.0f, 600, 0.0f);
    struct Case
    {
        const char* Name;
        float FStop, FocalLength, ShutterAngle;
        int32_t ISO;
        float ND;
        bool Counts;
    };
    // Each row is compared with what the row before stored, so the order matters and ISO stays at
    // 800 once changed. The comparison uses the limited value: 100 becomes 70, which is already
    // stored, and does not count. NaN is unequal to itself, so setting it again counts as another
    // change.
    const Case cases[] = {
        {"same values", 4.0f, 70.0f, 180.0f, 600, 0.0f, false},
        {"limited to the stored value", 4.0f, 100.0f, 180.0f, 600, 0.0f, false},
        {"ISO 800", 4.0f, 70.0f, 180.0f, 800, 0.0f, true},
        {"ND", 4.0f, 70.0f, 180.0f, 800, 0.5f, true},
        {"NaN ND", 4.0f, 70.0f, 180.0f, 800, NaN, true},
        {"the same NaN again", 4.0f, 70.0f, 180.0f, 800, NaN, true},
        {"NaN focal length", 4.0f, NaN, 180.0f, 800, 0.5f, true},
    };
    for (const Case& c : cases)
    {
        const uint32_t before = LensValueCounter();
        Camera.SetCameraParameters(c.FStop, c.FocalLength, c.ShutterAngle, c.ISO, c.ND);
        EXPECT_EQ(before + (c.Counts ? 1u : 0u), LensValueCounter()) << c.Name;
    }
}

TEST_F(CameraParametersLensValues, AdditivePreviewKeepsChannelsThatDoNotAddLiveChanges)
{
    SelectLens({ZoomLens24To70mm, {}});
    struct Case
    {
        bool InPreview;
        uint8_t FocalLengthMode, FStopMode;
        float ExpectedFocalLength, ExpectedFStop;
    };
    // Modes 0 and 1 keep the stored value during a preview, while 2 and 3 take the new one. In the
    // first row the focal length stays at 35 and the f-stop moves from 4 to 8. Outside a preview
    // the modes have no effect, as the last row shows.
    const Case cases[] = {
        {true, 1, 2, 35.0f, 8.0f},
        {true, 2, 1, 50.0f, 4.0f},
        {true, 3, 0, 50.0f, 4.0f},
        {false, 1, 1, 50.0f, 8.0f},
    };
    for (const Case& c : cases)
    {
        // The preview must be off while the starting values are written. Otherwise a mode left
        // from the case before could hold back the 4 and 35 that this case starts from.
        Owner.AdditiveInPreview = false;
        Camera.SetCameraParameters(4.0f, 35.0f, 180.0f, 600, 0.0f);
        Tessaly::AdditiveRecordingSettings additive;
        additive.FocalLength = c.FocalLengthMode;
        additive.FStop = c.FStopMode;
        Global.SetAdditiveRecordingSettings(additive, Tessaly::ChangeSource::Host);
        Owner.AdditiveInPreview = c.InPreview;

        Camera.SetCameraParameters(8.0f, 50.0f, 90.0f, 1600, 0.5f);
        const Values v = Current();
        // The unary plus turns the uint8_t into an int, so a failure prints a number and not a
        // character.
        EXPECT_EQ(c.ExpectedFocalLength, v.FocalLength) << +c.FocalLengthMode;
        EXPECT_EQ(c.ExpectedFStop, v.FStop) << +c.FStopMode;
        // Shutter angle, ISO and ND take the new values whatever the two modes say.
        EXPECT_EQ(90.0f, v.ShutterAngle);
        EXPECT_EQ(1600, v.ISO);
        EXPECT_EQ(0.5f, v.ND);
    }
}

TEST_F(CameraParametersLensValues, WritesSensorAndFieldOfViewOfTheSelection)
{
    const AssetIdentifier wide = AddLens(35.0f, 50.0f, 1.0f, 10000.0f);
    // The last argument widens the view without changing the sensor that is reported. At focal
    // length 35 the width of 36 counts as 72 for the angle, giving 91.614 degrees where the plain
    // lens gives 54.432.
    const AssetIdentifier anamorphic = AddLens(35.0f, 50.0f, 1.0f, 10000.0f, 2.0f);
    constexpr float Untouched = -1.0f;
    struct Case
    {
        AssetIdentifier Lens;
        uint32_t Format;
        float FocalLength;
        float ExpectedSensorWidth, ExpectedFieldOfView;
    };
    // The angle is twice the arctangent of the sensor width over twice the focal length. For 36
    // and 50 that is 2 * atan(0.36), or 39.598 degrees. A missing lens still leaves the sensor
    // width known, but a missing format leaves neither value to write.
    const Case cases[] = {
        {wide, DslrFormat, 50.0f, 36.0f, 39.598f},
        {wide, DslrFormat, 35.0f, 36.0f, 54.432f},
        {anamorphic, DslrFormat, 35.0f, 36.0f, 91.614f},
        {wide, 1, 50.0f, 24.0f, 26.991f},
        {{99, {}}, DslrFormat, 50.0f, 36.0f, Untouched},
        {wide, 99, 50.0f, Untouched, Untouched},
    };
    for (const Case& c : cases)
    {
        SelectLens(c.Lens);
        // Changes the format alone, so the lens selected just above stays in the selection.
        Tessaly::CameraSettings selection = Project.GetCameraSettings();
        selection.OutputFormat = c.Format;
        Project.SetCameraSettings(selection);
        Camera.SetCameraParameters(2.0f, c.FocalLength, 180.0f, 600, 0.0f);
        Tessaly::AnimationState state;
        // A negative start value shows whether a field was written at all, which 0 could not.
        state.SensorWidth = state.FieldOfView = Untouched;
        Tessaly::WriteLensValues(state, Camera.LensValues());
        EXPECT_EQ(c.FocalLength, state.FocalLength);
        EXPECT_EQ(c.ExpectedSensorWidth, state.SensorWidth) << c.Lens.ID << " " << c.Format;
        EXPECT_NEAR(c.ExpectedFieldOfView, state.FieldOfView, 0.001f) << c.Lens.ID << " " << c.Format;
    }
}

TEST_F(CameraParametersLensValues, ReportsNoFieldOfViewAtFocalLengthZero)
{
    // Before any lens value is set the focal length is still 0, with lens and format present.
    Tessaly::AnimationState state;
    Tessaly::WriteLensValues(state, Camera.LensValues());
    EXPECT_EQ(24.0f, state.SensorWidth);
    EXPECT_EQ(13.5f, state.SensorHeight);
    // Put through the usual formula, a focal length of 0 would give a view of 180 degrees. 0 is
    // expected instead.
    EXPECT_EQ(0.0f, state.FieldOfView);
}

}
