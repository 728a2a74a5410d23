/*
 * Checks how bindings turn joystick input into camera, lens and focus changes and into action
 * events. Deliver hands in a joystick snapshot, Frame evaluates the bindings over the given
 * seconds, and the results are read from the camera, the lens, the project or the action queue.
 * Snapshots delivered between two frames are evaluated together, and without new ones the newest
 * stays in force. The first tests call the value function directly, without the rig.
 * CameraBindings and ActionBindings are two names for one rig, so that the tests are grouped in
 * separate suites.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devices/BindingRig.h"
#include "devices/bindings/BindingValues.h"

using namespace Tessaly;
using TessalyTest::AxisBinding;
using TessalyTest::ButtonAction;
using TessalyTest::DrainLog;
using TessalyTest::HasLine;
using TessalyTest::Input;

namespace
{

using CameraBindings = TessalyTest::BindingRig;
using ActionBindings = TessalyTest::BindingRig;

// Offsets add up from products such as 100 * 1/60, which floats cannot hold exactly, so a small
// tolerance is allowed.
void ExpectVectorNear(const Vector& expected, const Vector& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-3f);
    EXPECT_NEAR(expected.y, actual.y, 1e-3f);
    EXPECT_NEAR(expected.z, actual.z, 1e-3f);
}

// Keeps the order of the events, so a comparison checks how often and in what sequence they fired.
std::vector<std::string> Functions(const std::vector<ActionEvent>& events)
{
    std::vector<std::string> functions;
    for (const ActionEvent& event : events)
        functions.emplace_back(event.Function.c_str());
    return functions;
}

}

TEST(CameraEventValue, DeadZoneIsCutOutAndTheRestRescaled)
{
    struct Case
    {
        float DeadZone;
        int32_t Invert;
        float Axis;
        float Expected;
    };
    // The result is (|axis| - zone) / (1 - zone) with the sign of the axis: for 0.6 in a zone of
    // 0.2 this is 0.4 / 0.8 = 0.5, and at the edge, 0.2, it is 0. A zone of 1 would divide by
    // zero, so it gives 0 even at full deflection, and so does a zone that is not a number.
    const Case cases[] = {
        {0.2f, 0, 0.2f, 0.0f},  {0.2f, 0, 0.6f, 0.5f},  {0.2f, 0, -1.0f, -1.0f}, {0.2f, 1, -1.0f, 1.0f},
        {0.2f, 0, -0.1f, 0.0f}, {0.0f, 0, 0.25f, 0.25f}, {1.0f, 0, 1.0f, 0.0f},   {1.0f, 1, -1.0f, 0.0f},
        {std::nanf(""), 0, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        CameraBinding binding = AxisBinding(CameraBindingProperty::ForwardMovement, 1, c.DeadZone);
        binding.bInvert = c.Invert;
        // The binding reads axis 1 while axis 0 rests at 0, so reading the wrong axis would fail
        // the cases that expect a deflection.
        EXPECT_FLOAT_EQ(GetCameraEventValue(binding, Input({0.0f, c.Axis})), c.Expected)
            << c.Axis << " in dead zone " << c.DeadZone;
    }
}

TEST(CameraEventValue, ButtonsAndHatBitsGiveTheirDirection)
{
    CameraBinding binding;
    binding.BoundJoyNumber = 2;
    EXPECT_EQ(GetCameraEventValue(binding, Input({}, {2})), 1.0f);
    binding.bInvert = 1;
    EXPECT_EQ(GetCameraEventValue(binding, Input({}, {2})), -1.0f);
    binding.JoyType = JoyInputType::DPad;
    // Button 2 is still down, but a DPad binding looks only at the hat bits. The next line sets
    // hat bit 2 and gets -1, as the inversion is still on.
    EXPECT_EQ(GetCameraEventValue(binding, Input({}, {2})), 0.0f);
    EXPECT_EQ(GetCameraEventValue(binding, Input({}, {}, {2})), -1.0f);
    // Number 12 has no hat bit set in this input and reads as 0.
    binding.BoundJoyNumber = 12;
    EXPECT_EQ(GetCameraEventValue(binding, Input({}, {}, {2})), 0.0f);
}

TEST_F(CameraBindings, FullDeflectionMovesAHundredUnitsPerSecondScaledByTheFrameTime)
{
    struct Case
    {
        CameraBindingProperty Property;
        float Sensitivity;
        double Delta;
        Vector Expected;
    };
    // The offset is axis * 100 * sensitivity * seconds, so the third case gives 1 * 100 * 2 * 0.25
    // = 50. Forward goes to z, right to x and up to y.
    const Case cases[] = {
        {CameraBindingProperty::ForwardMovement, 1.0f, 0.5, {0.0f, 0.0f, 50.0f}},
        {CameraBindingProperty::RightMovement, 1.0f, 0.5, {50.0f, 0.0f, 0.0f}},
        {CameraBindingProperty::UpMovement, 2.0f, 0.25, {0.0f, 50.0f, 0.0f}},
        {CameraBindingProperty::ForwardMovement, 1.0f, 1.0 / 60.0, {0.0f, 0.0f, 100.0f / 60.0f}},
    };
    // One delivery is enough for all cases: the reset in the loop removes the bindings but the
    // newest snapshot stays in force.
    Deliver(Input({1.0f}));
    for (const Case& c : cases)
    {
        Bindings.Reset();
        Camera.ClearOffsets();
        CameraBinding binding = AxisBinding(c.Property);
        binding.Sensitivity = c.Sensitivity;
        Bindings.AddCameraBinding(binding);
        Frame(c.Delta);
        ExpectVectorNear(c.Expected, Camera.AxisOffset);
    }
}

TEST_F(CameraBindings, HeldStickKeepsMovingAndSnapshotsOfAFrameAverage)
{
    Bindings.AddCameraBinding(AxisBinding(CameraBindingProperty::ForwardMovement));
    Deliver(Input({0.0f}));
    Deliver(Input({1.0f}));
    Frame(1.0);
    // The two snapshots average to (0 + 1) / 2 = 0.5, which makes 50 units in one second. Taking
    // only the newest would give 100.
    ExpectVectorNear({0.0f, 0.0f, 50.0f}, Camera.AxisOffset);
    // No new events: the newest snapshot is held.
    Frame(1.0);
    // The stick is held at 1, so a full 100 is added to the 50.
    ExpectVectorNear({0.0f, 0.0f, 150.0f}, Camera.AxisOffset);
    // Out-of-range and non-numbers are held within -1..1.
    Deliver(Input({-5.0f}));
    Frame(1.0);
    // -5 counts as -1, which takes 100 from 150.
    ExpectVectorNear({0.0f, 0.0f, 50.0f}, Camera.AxisOffset);
    Deliver(Input({std::numeric_limits<float>::quiet_NaN()}));
    Frame(1.0);
    // A value that is not a number counts as no deflection, so the offset stays at 50. Let
    // through, it would spoil the offset for good, since any sum with it is again not a number.
    ExpectVectorNear({0.0f, 0.0f, 50.0f}, Camera.AxisOffset);
    EXPECT_TRUE(DrainLog().empty());
}

TEST_F(CameraBindings, DeadZoneOfOneNeverMovesAndAMissingAxisSaysSoEachFrame)
{
    Bindings.AddCameraBinding(AxisBinding(CameraBindingProperty::ForwardMovement, 0, 1.0f));
    // Axis 5 does not exist in the one-axis input delivered below.
    Bindings.AddCameraBinding(AxisBinding(CameraBindingProperty::RightMovement, 5));
    Deliver(Input({1.0f}));
    for (int frame = 0; frame < 2; ++frame)
    {
        Frame(1.0);
        // The log is emptied on each pass, so the warning must have been written again in the
        // second frame.
        EXPECT_TRUE(HasLine(DrainLog(), "Axis Number is out of range!", Level::Warning));
    }
    ExpectVectorNear({}, Camera.AxisOffset);
}

TEST_F(CameraBindings, FocalLengthChangesTenMillimetresPerSecondWithinTheLens)
{
    Tessaly::CameraSettings selection = Project.GetCameraSettings();
    selection.LensProfile = {7, String()}; // 24 to 70 mm
    Project.SetCameraSettings(selection);
    // The other values are handed back as read, so only the focal length changes, to a start of
    // 30.
    Lens.SetCameraParameters(Lens.GetFStop(), 30.0f, Lens.GetShutterAngle(), Lens.GetISO(),
                             Lens.GetNDFilterStrength());
    Bindings.AddCameraBinding(AxisBinding(CameraBindingProperty::FocalLength));
    Deliver(Input({1.0f}));
    Frame(0.5);
    // 30 + 10 * 0.5 = 35.
    EXPECT_FLOAT_EQ(Lens.GetFocalLength(), 35.0f);
    Frame(10.0);
    // Another 10 seconds would lead to 135, so the long end of the lens, 70, stops it.
    EXPECT_FLOAT_EQ(Lens.GetFocalLength(), 70.0f);
}

TEST_F(CameraBindings, RotationsTurnOneDegreePerFrameInTheirSpace)
{
    struct Case
    {
        CameraBindingProperty Property;
        MovementSpace Space;
        Rotator Global;
        Rotator Local;
    };
    // In LocalUpAligned space the pan goes to the global offset and the tilt to the local one; the
    // other spaces keep each rotation in the offset they name.
    const Case cases[] = {
        {CameraBindingProperty::PanRotation, MovementSpace::LocalUpAligned, {2.0f, 0.0f, 0.0f}, {}},
        {CameraBindingProperty::PanRotation, MovementSpace::Local, {}, {2.0f, 0.0f, 0.0f}},
        {CameraBindingProperty::TiltRotation, MovementSpace::Global, {0.0f, 2.0f, 0.0f}, {}},
        {CameraBindingProperty::TiltRotation, MovementSpace::LocalUpAligned, {}, {0.0f, 2.0f, 0.0f}},
        {CameraBindingProperty::RollRotation, MovementSpace::Global, {0.0f, 0.0f, 2.0f}, {}},
        {CameraBindingProperty::RollRotation, MovementSpace::Local, {}, {0.0f, 0.0f, 2.0f}},
    };
    Deliver(Input({1.0f}));
    for (const Case& c : cases)
    {
        Bindings.Reset();
        // Rotation offsets add up over frames, so both must start from zero in each case.
        Camera.SetGlobalRotationOffset({});
        Camera.SetLocalRotationOffset({});
        CameraBinding binding = AxisBinding(c.Property);
        binding.Space = c.Space;
        Bindings.AddCameraBinding(binding);
        // The frames last 0.5 and 2 seconds, yet each adds one degree, giving 2. Unlike movement,
        // rotation is not scaled by the frame time.
        Frame(0.5);
        Frame(2.0);
        EXPECT_FLOAT_EQ(Camera.GlobalRotationOffset.Yaw, c.Global.Yaw);
        EXPECT_FLOAT_EQ(Camera.GlobalRotationOffset.Pitch, c.Global.Pitch);
        EXPECT_FLOAT_EQ(Camera.GlobalRotationOffset.Roll, c.Global.Roll);
        EXPECT_FLOAT_EQ(Camera.LocalRotationOffset.Yaw, c.Local.Yaw);
        EXPECT_FLOAT_EQ(Camera.LocalRotationOffset.Pitch, c.Local.Pitch);
        EXPECT_FLOAT_EQ(Camera.LocalRotationOffset.Roll, c.Local.Roll);
    }
}

TEST_F(CameraBindings, FocusMovesByItsMethodWithinTheLensRange)
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    ASSERT_TRUE(Lens.GetFocusRange(minimum, maximum));
    Bindings.AddCameraBinding(AxisBinding(CameraBindingProperty::FocusDistance));
    Deliver(Input({1.0f}));
    struct Case
    {
        uint8_t Method;
        float Fixed;
        float Offset;
        double Delta;
        float ExpectedFixed;
        float ExpectedOffset;
    };
    // Method 0 moves neither value, 1 moves the fixed distance and 2 the offset to the target. The
    // rate is 100 per second, so 0.1 seconds adds 10: 50 becomes 60, or 5 becomes 15. The huge
    // frame times run into the far end of the lens range, which limits the offset too.
    const Case cases[] = {
        {0, 50.0f, 5.0f, 0.1, 50.0f, 5.0f},
        {1, 50.0f, 5.0f, 0.1, 60.0f, 5.0f},
        {1, 50.0f, 5.0f, 1.0e6, maximum, 5.0f},
        {2, 50.0f, 5.0f, 0.1, 50.0f, 15.0f},
        {2, 50.0f, 5.0f, 1.0e6, 50.0f, maximum},
    };
    for (const Case& c : cases)
    {
        FocusSettings focus;
        focus.FocusMethod = c.Method;
        focus.FixedFocusDistance = c.Fixed;
        focus.FocusTargetOffset = c.Offset;
        Project.SetFocusSettings(focus);
        Frame(c.Delta);
        EXPECT_FLOAT_EQ(Project.GetFocusSettings().FixedFocusDistance, c.ExpectedFixed) << int(c.Method);
        EXPECT_FLOAT_EQ(Project.GetFocusSettings().FocusTargetOffset, c.ExpectedOffset) << int(c.Method);
    }
    // The last case left method 2 selected with the offset at its maximum. Moving back stops at 0,
    // so the offset does not turn negative.
    Deliver(Input({-1.0f}));
    Frame(1.0e6);
    EXPECT_FLOAT_EQ(Project.GetFocusSettings().FocusTargetOffset, 0.0f);
}

TEST_F(CameraBindings, PendingCaptureSuspendsEvaluation)
{
    Bindings.AddCameraBinding(AxisBinding(CameraBindingProperty::ForwardMovement));
    Bindings.AddActionBinding(ButtonAction(ActionType::ContinuousReleased, "Idle"));
    Deliver(Input({1.0f}));
    Frame(1.0);
    // Shows that the action fires while no capture is pending; without this, the empty queue at
    // the end would prove nothing.
    ASSERT_FALSE(DrainActions().empty());
    const Vector before = Camera.AxisOffset;
    Bindings.BindAction(0);
    // The stick is still fully deflected, so an evaluated frame would have moved the camera by
    // another 100 units.
    Frame(1.0);
    ExpectVectorNear(before, Camera.AxisOffset);
    EXPECT_TRUE(DrainActions().empty());
}

TEST_F(ActionBindings, PressAndReleaseWithinOneFrameFireBothInOrder)
{
    Bindings.AddActionBinding(ButtonAction(ActionType::Pressed, "Down"));
    Bindings.AddActionBinding(ButtonAction(ActionType::Release, "Up"));
    ActionBinding full = ButtonAction(ActionType::Pressed, "Call");
    full.ClassOrInstance = "Camera";
    full.Parameters = "10";
    Bindings.AddActionBinding(full);

    // This first snapshot gives the later ones a state to compare with. Up, down, up, down then
    // holds two presses and one release.
    Deliver(Input({}));
    Deliver(Input({}, {0}));
    Deliver(Input({}));
    Deliver(Input({}, {0}));
    Frame();
    // Events are grouped by binding in list order, not by time: both presses come before the
    // release that happened between them.
    EXPECT_EQ(Functions(DrainActions()), (std::vector<std::string>{"Down", "Down", "Up", "Call", "Call"}));
    // Held down without new events: neither edge happens again.
    Frame();
    EXPECT_TRUE(DrainActions().empty());

    Deliver(Input({}));
    Frame();
    ActionEvent event;
    ASSERT_TRUE(Bindings.GetNextActionEvent(event));
    EXPECT_EQ(event.Function, "Up");
    // With the queue empty the call returns false and leaves the caller's event as it was, hence
    // "Up" again below.
    EXPECT_FALSE(Bindings.GetNextActionEvent(event));
    EXPECT_EQ(event.Function, "Up");
    Deliver(Input({}, {0}));
    Frame();
    const std::vector<ActionEvent> events = DrainActions();
    ASSERT_EQ(events.size(), 2u);
    // Event 0 belongs to "Down", which comes first in the list. The full comparison shows that
    // target and parameters travel with the function name.
    EXPECT_EQ(events[1], (ActionEvent{"Camera", "Call", "10"}));
}

TEST_F(ActionBindings, ContinuousBehavioursFireEveryFrameFromTheHeldState)
{
    Bindings.AddActionBinding(ButtonAction(ActionType::ContinuousPressed, "Held"));
    Bindings.AddActionBinding(ButtonAction(ActionType::ContinuousReleased, "Free"));
    Frame();
    EXPECT_TRUE(DrainActions().empty()); // nothing known of the joystick yet
    Deliver(Input({}, {0}));
    Frame();
    EXPECT_TRUE(DrainActions().empty()); // the press itself is neither held nor free
    // Nothing is delivered in these frames, so the event comes once per frame from the state being
    // held, not once per delivery.
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame();
        EXPECT_EQ(Functions(DrainActions()), (std::vector<std::string>{"Held"}));
    }
}

TEST_F(ActionBindings, ThresholdZeroOnlyEverHolds)
{
    ActionBinding binding;
    binding.JoystickID = Stick;
    binding.JoyType = JoyInputType::Axis;
    binding.DeadZone = 0.0f;
    for (const ActionType behaviour :
         {ActionType::Pressed, ActionType::Release, ActionType::ContinuousPressed, ActionType::ContinuousReleased})
    {
        binding.ActionBehaviour = behaviour;
        // The function is named after the number of its behaviour, so the events tell which
        // behaviour fired.
        binding.Function = std::to_string(static_cast<int>(behaviour)).c_str();
        Bindings.AddActionBinding(binding);
    }
    for (const float axis : {0.0f, 1.0f, -0.5f, 0.0f})
    {
        Deliver(Input({axis}));
        Frame();
        // The distance of an axis from rest is at least 0, so it reaches a threshold of 0 in any
        // position. The input counts as down from the first frame on, and with no change of state
        // there is neither a press nor a release.
        EXPECT_EQ(Functions(DrainActions()), (std::vector<std::string>{"2"})) << axis;
    }
}

TEST_F(ActionBindings, UnknownBehaviourAndMissingAxisFireNothing)
{
    // The value 9 is none of the known behaviours and must lead to a warning instead of an event.
    ActionBinding unknown = ButtonAction(static_cast<ActionType>(9), "Never");
    Bindings.AddActionBinding(unknown);
    // A missing axis must not pass for a released one, or this binding would fire in every frame.
    ActionBinding axis = ButtonAction(ActionType::ContinuousReleased, "Never");
    axis.JoyType = JoyInputType::Axis;
    axis.BoundJoyNumber = 4;
    Bindings.AddActionBinding(axis);
    Deliver(Input({0.0f}));
    Frame();
    EXPECT_TRUE(DrainActions().empty());
    const auto lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Unknown Action Behaviour!", Level::Warning));
    EXPECT_TRUE(HasLine(lines, "Axis Number is out of range!", Level::Warning));
}
