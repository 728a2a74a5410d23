/*
 * Checks the two lists of bindings, for camera and actions, and the capture that fills a binding
 * from the next joystick input. List changes go through indices, mark the settings as dirty and
 * are refused with a warning when the index is past the end. A capture is started for one binding,
 * ends when a delivery contains one clear input, and is also ended by an abort or by removing its
 * target. Input that could mean several things leaves it waiting. BindingLists and BindingCapture
 * are two names for one rig.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devices/BindingRig.h"

using namespace Tessaly;
using TessalyTest::AxisBinding;
using TessalyTest::DrainLog;
using TessalyTest::HasLine;
using TessalyTest::Input;

namespace
{

using BindingLists = TessalyTest::BindingRig;

// The name lets a test recognise a binding after its index has changed.
CameraBinding Named(const char* name)
{
    CameraBinding binding;
    binding.Name = name;
    return binding;
}

}

TEST_F(BindingLists, CameraDeadZoneIsHeldWithinZeroAndOneWithAWarning)
{
    struct Case
    {
        float Given;
        float Stored;
        const char* Line;
    };
    // Both limits belong to the range, so 1.0 passes silently. A null line means that nothing may
    // be logged.
    const Case cases[] = {
        {-0.5f, 0.0f, "Invalid DeadZone value -0.500000 for Camera Binding 0! Will sanitize to range 0.0 - 1.0"},
        {1.5f, 1.0f, "Invalid DeadZone value 1.500000 for Camera Binding 0! Will sanitize to range 0.0 - 1.0"},
        {0.3f, 0.3f, nullptr},
        {1.0f, 1.0f, nullptr},
    };
    // Gives the loop a binding to overwrite, as setting works only on an index that exists.
    Bindings.AddCameraBinding({});
    for (const Case& c : cases)
    {
        CameraBinding binding;
        binding.DeadZone = c.Given;
        ASSERT_TRUE(Bindings.SetCameraBinding(0, binding));
        // Reads back into the same variable, so the checks below see the stored value and not the
        // one given.
        ASSERT_TRUE(Bindings.GetCameraBindingAtIndex(0, binding));
        EXPECT_EQ(binding.DeadZone, c.Stored) << c.Given;
        const auto lines = DrainLog();
        if (c.Line)
            EXPECT_TRUE(HasLine(lines, c.Line, Level::Warning)) << c.Given;
        else
            EXPECT_TRUE(lines.empty()) << c.Given;
    }

    // An action binding's threshold is stored as given.
    ActionBinding action;
    action.DeadZone = -0.5f;
    EXPECT_EQ(Bindings.AddActionBinding(action), 0);
    ASSERT_TRUE(Bindings.GetActionBindingAtIndex(0, action));
    EXPECT_EQ(action.DeadZone, -0.5f);
    EXPECT_TRUE(DrainLog().empty());
}

TEST_F(BindingLists, IndicesPastTheEndAreRefusedUnderTheOperationsName)
{
    Bindings.AddCameraBinding({});
    Bindings.AddActionBinding({});
    CameraBinding camera;
    ActionBinding action;
    struct Case
    {
        const char* Operation;
        std::function<bool(uint32_t)> Call;
    };
    const Case cases[] = {
        {"GetCameraBindingAtIndex", [&](uint32_t index) { return Bindings.GetCameraBindingAtIndex(index, camera); }},
        {"GetActionBindingAtIndex", [&](uint32_t index) { return Bindings.GetActionBindingAtIndex(index, action); }},
        {"SetCameraBinding", [&](uint32_t index) { return Bindings.SetCameraBinding(index, camera); }},
        {"SetActionBinding", [&](uint32_t index) { return Bindings.SetActionBinding(index, action); }},
        {"RemoveCameraBinding", [&](uint32_t index) { return Bindings.RemoveCameraBinding(index); }},
        {"RemoveActionBinding", [&](uint32_t index) { return Bindings.RemoveActionBinding(index); }},
    };
    for (const Case& c : cases)
    {
        // With one binding in each list, 1 is the first index past the end. 4294967295 is the
        // largest uint32_t and would wrap to 0 if a check added one to it.
        for (const uint32_t index : {1u, 4294967295u})
        {
            EXPECT_FALSE(c.Call(index)) << c.Operation;
            const auto lines = DrainLog();
            const std::string message = "Index " + std::to_string(index) + " is out of bounds!";
            ASSERT_EQ(lines.size(), 1u) << c.Operation;
            EXPECT_TRUE(HasLine(lines, message, Level::Warning)) << c.Operation;
            // Searching backwards from position 0 can match only at the very start, so this tests
            // that the line begins with the operation's name in brackets.
            EXPECT_EQ(lines[0].Text.rfind(std::string("[") + c.Operation + "] ", 0), 0u) << lines[0].Text;
        }
    }
    // The refused removals and sets must have left both lists as they were.
    EXPECT_EQ(Bindings.GetNumCameraBindings(), 1u);
    EXPECT_EQ(Bindings.GetNumActionBindings(), 1u);
}

TEST_F(BindingLists, RemovingMovesLaterBindingsDownAndEveryChangeIsCounted)
{
    for (const char* name : {"A", "B", "C"})
        Bindings.AddCameraBinding(Named(name));
    EXPECT_TRUE(Global.IsDirty());
    // Clears the mark left by adding, so the next check depends on the removal alone.
    Global.MarkSaved();

    ASSERT_TRUE(Bindings.RemoveCameraBinding(0));
    EXPECT_TRUE(Global.IsDirty());
    ASSERT_EQ(Bindings.GetNumCameraBindings(), 2u);
    CameraBinding binding;
    ASSERT_TRUE(Bindings.GetCameraBindingAtIndex(0, binding));
    EXPECT_EQ(binding.Name, "B");
    ASSERT_TRUE(Bindings.GetCameraBindingAtIndex(1, binding));
    EXPECT_EQ(binding.Name, "C");

    Global.MarkSaved();
    // Emptying the list counts as a change too, and needs the flag cleared first for the same
    // reason.
    Bindings.Reset();
    EXPECT_TRUE(Global.IsDirty());
    EXPECT_EQ(Bindings.GetNumCameraBindings(), 0u);
}

using BindingCapture = TessalyTest::BindingRig;

TEST_F(BindingCapture, NextClearInputIsBoundAndAmbiguousInputWaits)
{
    constexpr char Ambiguous[] =
        "Received multiple inputs while waiting for a binding! Joystick data will be discarded!";
    struct Case
    {
        const char* Name;
        JoystickData Data;
        bool Bound;
        JoyInputType Kind;
        uint8_t Number;
        int32_t Invert;
        const char* Line;
        LogLevel Level;
    };
    // A hat bit wins over a button pressed with it, while a button together with a deflected axis
    // is ambiguous. An axis counts from somewhere above 0.3 and at the latest at 0.5, so the 0.1
    // beside -0.8 does not disturb. The sign of the axis decides the inversion: -0.8 stores 1 and
    // 0.5 stores 0.
    const Case cases[] = {
        {"button", Input({0.0f}, {2}), true, JoyInputType::Button, 2, 0, "Bound to Button: 2", Level::Info},
        {"hat over button", Input({0.0f}, {1}, {4}), true, JoyInputType::DPad, 4, 0, "Bound to DPad: 4", Level::Info},
        {"negative axis", Input({0.1f, -0.8f}), true, JoyInputType::Axis, 1, 1, "Bound to Axis: 1", Level::Info},
        {"positive axis", Input({0.5f}), true, JoyInputType::Axis, 0, 0, "Bound to Axis: 0", Level::Info},
        {"two buttons", Input({0.0f}, {0, 3}), false, {}, 0, 0, Ambiguous, Level::Warning},
        {"two hat bits", Input({0.0f}, {}, {1, 2}), false, {}, 0, 0, Ambiguous, Level::Warning},
        {"button and axis", Input({0.7f}, {1}), false, {}, 0, 0, Ambiguous, Level::Warning},
        {"two axes", Input({0.7f, -0.9f}), false, {}, 0, 0, Ambiguous, Level::Warning},
        {"small axis", Input({0.3f}), false, {}, 0, 0, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        Bindings.Reset();
        CameraBinding start;
        // Starts inverted so that the cases expecting 0 show the capture writing the field, not
        // just leaving it alone.
        start.bInvert = 1;
        Bindings.AddCameraBinding(start);
        Bindings.BindCamera(0);
        ASSERT_TRUE(Bindings.IsBinding()) << c.Name;
        // Adding the binding made the settings dirty. Cleared here, the flag shows whether the
        // capture itself changed them.
        Global.MarkSaved();
        Deliver(c.Data);

        // The capture ends only when something was bound; after ambiguous or too small input it
        // goes on waiting.
        EXPECT_EQ(Bindings.IsBinding(), !c.Bound) << c.Name;
        EXPECT_EQ(Global.IsDirty(), c.Bound) << c.Name;
        const auto lines = DrainLog();
        if (c.Line)
            EXPECT_TRUE(HasLine(lines, c.Line, c.Level)) << c.Name;
        else
            EXPECT_TRUE(lines.empty()) << c.Name;
        CameraBinding bound;
        ASSERT_TRUE(Bindings.GetCameraBindingAtIndex(0, bound));
        if (!c.Bound)
        {
            // The target must be wholly unchanged, including its inversion.
            EXPECT_EQ(bound, start) << c.Name;
            continue;
        }
        EXPECT_EQ(bound.JoystickID, Stick) << c.Name;
        EXPECT_EQ(bound.JoyType, c.Kind) << c.Name;
        EXPECT_EQ(bound.BoundJoyNumber, c.Number) << c.Name;
        EXPECT_EQ(bound.bInvert, c.Invert) << c.Name;
    }
}

TEST_F(BindingCapture, ActionCaptureTakesOnlyTheInput)
{
    ActionBinding start;
    start.DeadZone = 0.3f;
    start.ActionBehaviour = ActionType::Release;
    start.Function = "Zoom";
    Bindings.AddActionBinding(start);
    Bindings.BindAction(0);
    Deliver(Input({0.0f, 0.0f, -0.8f}));
    ActionBinding bound;
    ASSERT_TRUE(Bindings.GetActionBindingAtIndex(0, bound));
    // Copying the start and changing three fields makes the comparison cover the rest as well:
    // threshold, behaviour and function must survive the capture. Axis 2 is the one deflected.
    ActionBinding expected = start;
    expected.JoystickID = Stick;
    expected.JoyType = JoyInputType::Axis;
    expected.BoundJoyNumber = 2;
    EXPECT_EQ(bound, expected);
}

TEST_F(BindingCapture, OnlyOneCaptureAtATimeAndOnlyIntoABinding)
{
    Bindings.AddCameraBinding({});
    Bindings.AddActionBinding({});
    // There is one camera binding, so index 3 is refused and no capture begins.
    Bindings.BindCamera(3);
    EXPECT_TRUE(HasLine(DrainLog(), "Index for Binding is out of range!", Level::Warning));
    EXPECT_FALSE(Bindings.IsBinding());

    Bindings.BindCamera(0);
    // The second request does not replace the first, which is why button 1 ends up in the camera
    // binding below.
    Bindings.BindAction(0);
    EXPECT_TRUE(HasLine(DrainLog(), "There is already a Binding going on!", Level::Warning));
    Deliver(Input({}, {1}));
    CameraBinding camera;
    ASSERT_TRUE(Bindings.GetCameraBindingAtIndex(0, camera));
    EXPECT_EQ(camera.BoundJoyNumber, 1);

    // The delivery above completed the capture, so a direct assignment now finds none waiting and
    // returns false.
    EXPECT_FALSE(Bindings.TryAssignBinding(Stick, Input({}, {2})));
    EXPECT_TRUE(HasLine(DrainLog(), "Trying to assign binding when not in binding state!", Level::Warning));
}

TEST_F(BindingCapture, AbortedCaptureLeavesTheBindingAlone)
{
    Bindings.AddCameraBinding({});
    Bindings.BindCamera(0);
    Bindings.AbortBinding();
    EXPECT_FALSE(Bindings.IsBinding());
    // With the capture aborted this is ordinary input, and the binding keeps its default values.
    Deliver(Input({}, {3}));
    CameraBinding binding;
    ASSERT_TRUE(Bindings.GetCameraBindingAtIndex(0, binding));
    EXPECT_EQ(binding, CameraBinding());
}

TEST_F(BindingCapture, RemovingTheTargetCancelsTheCaptureAndEarlierRemovalsAreFollowed)
{
    for (const char* name : {"A", "B", "C"})
        Bindings.AddCameraBinding(Named(name));
    Bindings.BindCamera(2);
    // The target itself goes, so the capture must end with it; the button delivered next has
    // nowhere to be stored.
    ASSERT_TRUE(Bindings.RemoveCameraBinding(2));
    EXPECT_FALSE(Bindings.IsBinding());
    Deliver(Input({}, {1}));
    EXPECT_EQ(Bindings.GetNumCameraBindings(), 2u);

    // Restores the list to A, B, C, with C at index 2 once more.
    Bindings.AddCameraBinding(Named("C"));
    Bindings.BindCamera(2);
    Bindings.AddActionBinding({});
    ASSERT_TRUE(Bindings.RemoveActionBinding(0)); // the other list leaves the capture where it is
    // Removing A moves C from index 2 to 1, and the capture has to move along. Had it kept index
    // 2, it would point past the end of the two bindings left.
    ASSERT_TRUE(Bindings.RemoveCameraBinding(0));
    ASSERT_TRUE(Bindings.IsBinding());
    Deliver(Input({}, {1}));
    CameraBinding binding;
    ASSERT_TRUE(Bindings.GetCameraBindingAtIndex(1, binding));
    EXPECT_EQ(binding.Name, "C");
    EXPECT_EQ(binding.BoundJoyNumber, 1);
    ASSERT_TRUE(Bindings.GetCameraBindingAtIndex(0, binding));
    // B moved from index 1 to 0 and must not have received the button.
    EXPECT_EQ(binding.BoundJoyNumber, 0);
}

TEST_F(BindingCapture, JoystickFirstSeenByACaptureStartsWithoutHats)
{
    Bindings.AddCameraBinding({});
    Bindings.BindCamera(0);
    // This delivery completes the capture and is also the first the manager sees of the joystick.
    Deliver(Input({0.0f}, {0}));
    ASSERT_FALSE(Bindings.IsBinding());
    DrainLog();
    // The state kept from the capture has no hats, so the first ordinary update differs from it in
    // their number and replaces it.
    Deliver(Input({0.0f}));
    EXPECT_TRUE(HasLine(DrainLog(), "The number of joystick hats changed in between updates! Deleting old values!",
                        Level::Warning));
    // The replaced state now matches the input, so the same delivery passes without a warning.
    Deliver(Input({0.0f}));
    EXPECT_TRUE(DrainLog().empty());
    // Two axes instead of one and another number of buttons, set by the last argument, are
    // reported separately for one delivery.
    Deliver(Input({0.0f, 0.0f}, {}, {}, 5));
    const auto lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "The number of joystick axes changed in between updates! Deleting old values!",
                        Level::Warning));
    EXPECT_TRUE(HasLine(lines, "The number of joystick buttons changed in between updates! Deleting old values!",
                        Level::Warning));
}
