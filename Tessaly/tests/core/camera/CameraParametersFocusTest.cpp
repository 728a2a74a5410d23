/*
 * Checks the focus distance the camera works out from the project's focus settings, a tracking
 * target and the focus range of the equipped lens. Tests write the settings through the project
 * store, select a lens, then call the camera and read back either its distance or the repaired
 * setting. The distance is state that survives between updates, so the table-driven test first
 * puts it at a known value. The range query and the repair of a stored fixed distance are tested
 * apart from the update.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "core/camera/CameraParametersFixture.h"
#include "support/NotANumber.h"

namespace
{

using Tessaly::AssetIdentifier;
using Tessaly::FocusSettings;
using Tessaly::ProjectSection;
using Tessaly::Quaternion;
using Tessaly::Vector;
using namespace TessalyTest;

constexpr uint8_t NoFocus = 0;
constexpr uint8_t Fixed = 1;
constexpr uint8_t Tracked = 2;

class CameraParametersFocus : public CameraParametersFixture
{
protected:
    void SetUp() override
    {
        CameraParametersFixture::SetUp();
        FocusRangeLens = AddLens(35.0f, 35.0f, 50.0f, 10000.0f);
    }

    // Starts from the stored settings and replaces three fields, so whatever else the section
    // holds is written back as it was.
    void SetFocus(uint8_t method, float fixedDistance, float offset)
    {
        Tessaly::FocusSettings focus = Project.GetFocusSettings();
        focus.FocusMethod = method;
        focus.FixedFocusDistance = fixedDistance;
        focus.FocusTargetOffset = offset;
        Project.SetFocusSettings(focus);
    }

    AssetIdentifier FocusRangeLens; // focus range 50 to 10000
};

TEST_F(CameraParametersFocus, UpdatesFocusDistanceByMethod)
{
    const AssetIdentifier missing{99, {}};
    const Quaternion identity;
    // A quarter turn about Y takes the forward axis from +Z to +X. In the turned camera case the
    // target is at x 300 and the camera at x 100, so 200 is expected. The 5 units between them in
    // Y do not count, because the distance is measured along the view direction.
    const Quaternion turnedRight = Quaternion::FromAxisAngle(std::numbers::pi_v<float> / 2.0f, {0.0f, 1.0f, 0.0f});
    // Lies inside 50 to 10000, so the lens range leaves it alone and a stale distance can be told
    // from a computed one.
    constexpr float Before = 123.0f;
    struct Case
    {
        const char* Name;
        AssetIdentifier Lens;
        uint8_t Method;
        float FixedDistance, Offset;
        bool TargetValid;
        Vector Target, CameraPosition;
        Quaternion CameraRotation;
        float Expected;
    };
    // A tracked depth is floored at 0, then the offset is added, then the lens range applies. A
    // target 300 behind with offset 10 gives 0 + 10 = 10, which the lens raises to 50. Without a
    // lens, offset -30 gives 0 - 30 = -30 and stays negative.
    const Case cases[] = {
        {"target ahead", FocusRangeLens, Tracked, 0, 10, true, {0, 0, 300}, {}, identity, 310},
        {"target behind, raised to the range", FocusRangeLens, Tracked, 0, 10, true, {0, 0, -300}, {}, identity, 50},
        {"target past the range", FocusRangeLens, Tracked, 0, 0, true, {0, 0, 20000}, {}, identity, 10000},
        {"turned camera", FocusRangeLens, Tracked, 0, 0, true, {300, 0, 0}, {100, 5, 0}, turnedRight, 200},
        {"offset after the floor", missing, Tracked, 0, -30, true, {0, 0, -300}, {}, identity, -30},
        {"NaN target", FocusRangeLens, Tracked, 0, 10, true, {NaN, 0, 0}, {}, identity, 50},
        {"no target", FocusRangeLens, Tracked, 0, 10, false, {0, 0, 300}, {}, identity, 50},
        {"no target, no lens", missing, Tracked, 0, 10, false, {0, 0, 300}, {}, identity, Before},
        {"fixed below the range", FocusRangeLens, Fixed, 10, 0, false, {}, {}, identity, 50},
        {"fixed within the range", FocusRangeLens, Fixed, 500, 0, false, {}, {}, identity, 500},
        {"fixed without lens", missing, Fixed, 20000, 0, false, {}, {}, identity, 20000},
        {"none", FocusRangeLens, NoFocus, 500, 0, true, {0, 0, 300}, {}, identity, 0},
        {"unknown method", FocusRangeLens, 7, 500, 0, true, {0, 0, 300}, {}, identity, 0},
    };
    for (const Case& c : cases)
    {
        SelectLens(c.Lens);
        // Puts the distance at 123 before the case's own settings go in. The case with neither
        // target nor lens expects to find that value again, so without this step it would see the
        // result of the case before.
        SetFocus(Fixed, Before, 0);
        Camera.UpdateFocus({}, identity);
        SetFocus(c.Method, c.FixedDistance, c.Offset);
        Camera.SetFocusTrackingTarget(c.Target, c.TargetValid);

        Camera.UpdateFocus(c.CameraPosition, c.CameraRotation);
        EXPECT_NEAR(c.Expected, Camera.GetFocusDistance(), 0.001f) << c.Name;
    }
}

TEST_F(CameraParametersFocus, GivesTheFocusRangeOfTheEquippedLensOnly)
{
    struct Case
    {
        AssetIdentifier Lens;
        bool Found;
        float Minimum, Maximum;
    };
    const Case cases[] = {
        {FocusRangeLens, true, 50, 10000},
        {{99, {}}, false, -1, -1},
        {{0, "/Game/Lenses/Custom"}, false, -1, -1},
    };
    for (const Case& c : cases)
    {
        SelectLens(c.Lens);
        // -1 marks an output that was not written. Both must still hold it when no range is found.
        float minimum = -1;
        float maximum = -1;
        EXPECT_EQ(c.Found, Camera.GetFocusRange(minimum, maximum)) << c.Lens.ID;
        EXPECT_EQ(c.Minimum, minimum);
        EXPECT_EQ(c.Maximum, maximum);
    }
}

TEST_F(CameraParametersFocus, SanitizeRaisesFixedDistanceToTheLensMinimum)
{
    struct Case
    {
        AssetIdentifier Lens;
        float FixedDistance, Expected;
    };
    // A distance under the lens minimum is raised, 10 to 50, and one within the range stays. NaN
    // is left as it is, and without a lens there is no minimum to raise to.
    const Case cases[] = {
        {FocusRangeLens, 10, 50},
        {FocusRangeLens, 60, 60},
        {FocusRangeLens, NaN, NaN},
        {{99, {}}, 10, 10},
    };
    int fires = 0;
    CountFires(Project.OnFocusSettingsModified, fires);
    // Writing the settings may fire the event too, so those fires are counted apart. What is left
    // at the end belongs to the repair, which must change the stored value without firing.
    int firesBySetUp = 0;
    for (const Case& c : cases)
    {
        SelectLens(c.Lens);
        const int before = fires;
        SetFocus(Fixed, c.FixedDistance, 0);
        firesBySetUp += fires - before;
        const uint32_t counter = Project.GetChangeCounter(ProjectSection::Focus);
        // NaN compares unequal to itself, so the NaN case would look like a repair without the
        // second condition.
        const bool repairs = c.Expected != c.FixedDistance && !std::isnan(c.Expected);
        // The second call must find nothing to do. For 10 raised to 50 the change counter is one
        // higher after the first call and still one higher after the second.
        for (int call = 0; call < 2; ++call)
        {
            Camera.SanitizeFocusSettings();
            if (std::isnan(c.Expected))
                EXPECT_TRUE(std::isnan(Project.GetFocusSettings().FixedFocusDistance));
            else
                EXPECT_EQ(c.Expected, Project.GetFocusSettings().FixedFocusDistance) << c.FixedDistance;
            EXPECT_EQ(counter + (repairs ? 1u : 0u), Project.GetChangeCounter(ProjectSection::Focus))
                << c.FixedDistance << " call " << call;
        }
    }
    EXPECT_EQ(0, fires - firesBySetUp);
}

}
