/*
 * Plugs in a virtual SDL stick and checks what the core makes of its input: capturing a control
 * for a binding, moving the camera, queueing actions and marking the user settings as changed.
 * Input set on the stick reaches the core when Frame runs Main's update, so the tests change the
 * stick, run a frame and then look at the bindings, the camera offset or the log.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Main.h"
#include "devices/VirtualJoystick.h"
#include "support/LogCapture.h"

using namespace Tessaly;
using namespace Tessaly::API;
using TessalyTest::DrainLog;
using TessalyTest::HasLine;

namespace
{

// Straight-line distance, so a test need not know along which axis the camera moved.
float Distance(const Vector& a, const Vector& b)
{
    const Vector d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The core's frame update as the host drives it, with a real SDL joystick plugged in. Main is
// one per process and stays uninitialised here: each case starts from default settings with the
// camera at rest, and leaves it so with its stick unplugged.
class BindingsApi : public testing::Test
{
protected:
    // The scale is set after the reset, which would undo it. A frame has to run once the stick
    // exists before the core can give its id, and the drain drops the lines logged on the way.
    void SetUp() override
    {
        TessalyTest::FlushJoystickEvents();
        Main::Get().ResetSettings();
        TrackingToWorldUnits(100.0f);
        Level();
        Stick.emplace(0x0b0b, 2, 4, 1);
        Frame();
        ASSERT_TRUE(Main::Get().Bindings().FindJoystickId(Stick->Guid(), StickId));
        DrainLog();
    }
    // Action events still queued would be handed to the next test, so they are taken out once the
    // stick is gone.
    void TearDown() override
    {
        Stick.reset();
        Frame(); // the core sees it go
        ActionEvent event;
        while (CTRL_GetNextActionEvent(&event))
        {
        }
        Main::Get().ResetSettings();
        Level();
        DrainLog();
    }

    static void Level()
    {
        const Rotator level;
        TRACK_SetGlobalRotationOffset(&level);
        TRACK_SetLocalRotationOffset(&level);
        TRACK_ClearAxisInputOffset();
    }
    // Reads the whole record first, since the setter stores all of it and the other fields must
    // keep their values.
    static void TrackingToWorldUnits(float units)
    {
        TrackingSettings tracking;
        TRACK_GetTrackingSettings(&tracking);
        tracking.TrackingToWorldUnits = units;
        TRACK_SetTrackingSettings(&tracking);
    }
    // delta is in seconds and scales how far a held axis moves the camera.
    static void Frame(double delta = 1.0 / 60.0) { Main::Get().Update(0.0, delta, 0, 0.0); }
    static Vector CameraOffset() { return Main::Get().CameraState.AxisOffset; }

    // Optional, so that SetUp can plug the stick in after the reset and TearDown can unplug it
    // before its last frame.
    std::optional<TessalyTest::VirtualJoystick> Stick;
    uint32_t StickId = 0;
};

}

TEST_F(BindingsApi, KnownJoysticksAreListed)
{
    // The machine may have joysticks of its own, so the count need only be at least 1 and the
    // stick is searched for by its id.
    const uint32_t count = CTRL_GetNumJoysticks();
    ASSERT_GE(count, 1u);
    JoystickInfo info;
    bool listed = false;
    for (int32_t index = 0; index < static_cast<int32_t>(count); ++index)
    {
        ASSERT_TRUE(CTRL_GetJoystickInfoFromIndex(index, &info));
        listed = listed || (info.JoystickID == StickId && info.Name == "Test Stick" && info.NumAxes == 2 &&
                            info.NumButtons == 4);
    }
    EXPECT_TRUE(listed);
    // The index is logged as an unsigned 32-bit number, so -1 appears as 4294967295.
    EXPECT_FALSE(CTRL_GetJoystickInfoFromIndex(-1, &info));
    EXPECT_TRUE(HasLine(DrainLog(), "Trying to access joystick info for invalid index 4294967295 (number of joysticks: " +
                                        std::to_string(count) + ")",
                        Level::Warning));
}

TEST_F(BindingsApi, CapturedStickThenMovesTheCameraAtItsRate)
{
    CameraBinding binding;
    ASSERT_EQ(CTRL_AddCameraBinding(&binding), 0);
    CTRL_BindCamera(0);
    ASSERT_TRUE(CTRL_IsBinding());

    // Two inputs in one frame are ambiguous: the capture drops both and goes on waiting.
    Stick->SetButton(0, true);
    Stick->SetButton(3, true);
    Frame();
    EXPECT_TRUE(HasLine(DrainLog(),
                        "Received multiple inputs while waiting for a binding! Joystick data will be discarded!",
                        Level::Warning));
    EXPECT_TRUE(CTRL_IsBinding());
    // Released, with a frame to notice it, so that the axis is the single input of the next
    // capture frame.
    Stick->SetButton(0, false);
    Stick->SetButton(3, false);
    Frame();

    // The lowest value an SDL axis can have. Capturing it on the negative side is what sets
    // bInvert to 1.
    Stick->SetAxis(1, -32768);
    Frame();
    EXPECT_FALSE(CTRL_IsBinding());
    EXPECT_TRUE(HasLine(DrainLog(), "Bound to Axis: 1", Level::Info));
    ASSERT_TRUE(CTRL_GetCameraBindingAtIndex(0, &binding));
    EXPECT_EQ(binding.JoystickID, StickId);
    EXPECT_EQ(binding.JoyType, JoyInputType::Axis);
    EXPECT_EQ(binding.BoundJoyNumber, 1);
    EXPECT_EQ(binding.bInvert, 1);

    // Held full deflection, inverted back to forward: 100 units per second.
    const Vector before = CameraOffset();
    // Half a second at 100 units per second moves the camera 50 units.
    Frame(0.5);
    EXPECT_NEAR(Distance(CameraOffset(), before), 50.0f, 1e-3f);
}

TEST_F(BindingsApi, AbortedCaptureBindsNothingAndCaptureKeepsTheCameraStill)
{
    CameraBinding binding;
    // Both entries are already bound to an axis of the stick, so its deflection could move the
    // camera if the capture did not hold it back.
    binding.JoystickID = StickId;
    binding.JoyType = JoyInputType::Axis;
    ASSERT_EQ(CTRL_AddCameraBinding(&binding), 0);
    ASSERT_EQ(CTRL_AddCameraBinding(&binding), 1);
    CTRL_BindCamera(1);
    const Vector before = CameraOffset();
    // Two axes moved at one event time: set one by one, they could straddle a millisecond and
    // reach the capture apart.
    const Uint32 now = SDL_GetTicks();
    for (const uint8_t axis : {0, 1})
    {
        SDL_Event moved{};
        moved.type = SDL_JOYAXISMOTION;
        moved.jaxis.which = Stick->InstanceId();
        moved.jaxis.axis = axis;
        moved.jaxis.value = 20000;
        TessalyTest::QueueJoystickEvent(moved, now);
    }
    // A whole second makes any movement plain to see. Two axes at once also keep the capture open,
    // so the abort below has something to end.
    Frame(1.0);
    EXPECT_TRUE(CTRL_IsBinding());
    EXPECT_NEAR(Distance(CameraOffset(), before), 0.0f, 1e-6f);

    CTRL_AbortBinding();
    EXPECT_FALSE(CTRL_IsBinding());
    // Pressed after the abort, the button must not be captured: entry 1 still equals the record it
    // was added with.
    Stick->SetButton(2, true);
    Frame();
    CameraBinding unchanged;
    ASSERT_TRUE(CTRL_GetCameraBindingAtIndex(1, &unchanged));
    EXPECT_EQ(unchanged, binding);
}

TEST_F(BindingsApi, FiredActionsQueueForTheHostToDrain)
{
    ActionBinding binding;
    binding.JoystickID = StickId;
    binding.BoundJoyNumber = 1;
    binding.DeadZone = 0.5f;
    binding.ClassOrInstance = "Recorder";
    binding.Function = "Record";
    binding.Parameters = "take";
    ASSERT_EQ(CTRL_AddActionBinding(&binding), 0);
    ASSERT_EQ(CTRL_GetNumActionBindings(), 1);

    Stick->SetButton(1, true);
    Frame();
    ActionEvent event;
    ASSERT_TRUE(CTRL_GetNextActionEvent(&event));
    EXPECT_EQ(event, (ActionEvent{"Recorder", "Record", "take"}));
    // An event is handed out once, so the second call finds the queue empty.
    EXPECT_FALSE(CTRL_GetNextActionEvent(&event));
    Frame(); // held, not pressed again
    EXPECT_FALSE(CTRL_GetNextActionEvent(&event));
}

TEST_F(BindingsApi, ListCallsForwardAndBadArgumentsAreRefused)
{
    CameraBinding first;
    first.Name = "First";
    CameraBinding second;
    second.Name = "Second";
    ASSERT_EQ(CTRL_AddCameraBinding(&first), 0);
    ASSERT_EQ(CTRL_AddCameraBinding(&second), 1);
    // Removing entry 0 moves the second binding down to index 0, where it is read next.
    ASSERT_TRUE(CTRL_RemoveCameraBinding(0));
    EXPECT_EQ(CTRL_GetNumCameraBindings(), 1);
    CameraBinding read;
    ASSERT_TRUE(CTRL_GetCameraBindingAtIndex(0, &read));
    EXPECT_EQ(read.Name, "Second");
    ASSERT_TRUE(CTRL_SetCameraBinding(0, &first));
    ActionBinding action;
    ASSERT_EQ(CTRL_AddActionBinding(&action), 0);
    action.Function = "Set";
    ASSERT_TRUE(CTRL_SetActionBinding(0, &action));
    ASSERT_TRUE(CTRL_GetActionBindingAtIndex(0, &action));
    EXPECT_EQ(action.Function, "Set");
    ASSERT_TRUE(CTRL_RemoveActionBinding(0));
    DrainLog();

    EXPECT_FALSE(CTRL_GetCameraBindingAtIndex(-1, &read));
    EXPECT_TRUE(HasLine(DrainLog(), "Index 4294967295 is out of bounds!", Level::Warning));
    // Four calls without a record must leave exactly four log lines, so none is refused silently
    // and none is reported twice.
    EXPECT_EQ(CTRL_AddCameraBinding(nullptr), -1);
    EXPECT_FALSE(CTRL_SetActionBinding(0, nullptr));
    EXPECT_FALSE(CTRL_GetNextActionEvent(nullptr));
    EXPECT_FALSE(CTRL_GetJoystickInfoFromIndex(0, nullptr));
    const auto lines = DrainLog();
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_TRUE(HasLine(lines, "No record given.", Level::Warning));
    EXPECT_EQ(CTRL_GetNumCameraBindings(), 1);
}

TEST_F(BindingsApi, EveryBindingChangeIsCountedForTheUserSettingsFile)
{
    GlobalSettings& global = Main::Get().Global();
    // Clears the changed state before the step, so that the answer concerns this step alone.
    const auto countsAChange = [&](const auto& change) {
        global.MarkSaved();
        change();
        return global.IsDirty();
    };
    CameraBinding binding;
    EXPECT_TRUE(countsAChange([&] { CTRL_AddCameraBinding(&binding); }));
    EXPECT_TRUE(countsAChange([&] { CTRL_SetCameraBinding(0, &binding); }));
    EXPECT_TRUE(countsAChange([&] {
        CTRL_BindCamera(0);
        Stick->SetButton(1, true);
        Frame();
    }));
    EXPECT_TRUE(countsAChange([&] { CTRL_RemoveCameraBinding(0); }));
    // A new joystick's pair is saved as well.
    EXPECT_TRUE(countsAChange([] {
        // The stick lives until the lambda returns, so the frame sees it plugged in.
        TessalyTest::VirtualJoystick other(0x0c0c, 1, 1, 0);
        Frame();
    }));
    // The counter-check: a frame without a new binding or pair counts nothing, although the second
    // joystick has just gone.
    EXPECT_FALSE(countsAChange([] { Frame(); }));
}
