#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/settings/GlobalSettingsFixture.h"
#include "devices/VirtualJoystick.h"
#include "devices/joysticks/JoystickManager.h"
#include "devices/joysticks/SDLJoystickController.h"
#include "support/LogCapture.h"

using namespace Tessaly;
using TessalyTest::VirtualJoystick;

namespace
{

struct Delivery
{
    uint32_t JoystickId;
    JoystickData Data;
};

// A controller of its own over real SDL joysticks, with every delivery recorded. SDL itself was
// started by the core object of the test process.
class SDLJoysticks : public testing::Test
{
protected:
    void SetUp() override
    {
        TessalyTest::FlushJoystickEvents();
        Manager.AddJoystickDataCallback(
            [this](uint32_t id, const JoystickData& data) { Deliveries.push_back({id, data}); });
        TessalyTest::DrainLog();
    }
    void TearDown() override { TessalyTest::FlushJoystickEvents(); }

    // The device opens with its added event; its first values arrive with it.
    void Plug()
    {
        Controller.Update();
        Deliveries.clear();
        TessalyTest::DrainLog();
    }

    SDL_Event AxisEvent(SDL_JoystickID instance, uint8_t axis, int16_t value)
    {
        SDL_Event event{};
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.which = instance;
        event.jaxis.axis = axis;
        event.jaxis.value = value;
        return event;
    }

    TessalyTest::GlobalSettingsOwner Owner;
    GlobalSettings Global{Owner};
    JoystickManager Manager{Global};
    SDLJoystickController Controller{Manager};
    std::vector<Delivery> Deliveries;
};

std::vector<bool> Hats(std::initializer_list<size_t> on)
{
    std::vector<bool> hats(9, false);
    for (const size_t position : on)
        hats[position] = true;
    return hats;
}

}

TEST(SDLAxisNormalisation, RestMapsToZeroAndBothEndsToOne)
{
    struct Case
    {
        int16_t Raw;
        int16_t Rest;
        float Expected;
    };
    const Case cases[] = {
        {-32768, 0, -1.0f},
        {32767, 0, 1.0f},
        {16384, 0, 16384.0f / 32767.0f},
        {1000, 1000, 0.0f},
        {-32768, 1000, -1.0f},
        {32767, 1000, 1.0f},
        {-32768, -32768, 0.0f}, // a trigger resting low
        {32767, -32768, 1.0f},
        {32767, 32767, 0.0f}, // a trigger resting high
        {-32768, 32767, -1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SDLJoystickController::NormalizeAxis(c.Raw, c.Rest), c.Expected)
            << c.Raw << " at rest " << c.Rest;
}

TEST_F(SDLJoysticks, PluggedDeviceRegistersAndSendsItsCompleteState)
{
    VirtualJoystick stick(1, 3, 4, 1);
    Plug();
    ASSERT_EQ(Manager.GetNumJoysticks(), 1u);
    JoystickInfo info;
    ASSERT_TRUE(Manager.GetJoystickInfoFromIndex(0, info));
    EXPECT_EQ(info.Name, "Test Stick");
    EXPECT_EQ(info.NumAxes, 3);
    EXPECT_EQ(info.NumButtons, 4);
    uint32_t id = 99;
    ASSERT_TRUE(Manager.FindJoystickId(stick.Guid(), id));

    stick.SetAxis(0, 32767);
    stick.SetButton(2, true);
    stick.SetHat(0, SDL_HAT_LEFTUP);
    Controller.Update();
    ASSERT_FALSE(Deliveries.empty());
    EXPECT_EQ(Deliveries.back().JoystickId, id);
    EXPECT_EQ(Deliveries.back().Data, (JoystickData{{1.0f, 0.0f, 0.0f}, {false, false, true, false}, Hats({1, 8})}));

    // The state persists: a later change of one input still reports all the others.
    stick.SetHat(0, SDL_HAT_CENTERED);
    Controller.Update();
    ASSERT_FALSE(Deliveries.empty());
    EXPECT_EQ(Deliveries.back().Data, (JoystickData{{1.0f, 0.0f, 0.0f}, {false, false, true, false}, Hats({})}));
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

// Without an open joystick SDL looks for devices only a few times a second; a device plugged
// right after a frame that looked still registers at the next frame, and its input follows.
TEST_F(SDLJoysticks, ADevicePluggedRightAfterAFrameRegistersAtTheNext)
{
    Controller.Update();
    Controller.Update();
    ASSERT_EQ(Manager.GetNumJoysticks(), 0u);
    VirtualJoystick stick(2, 2, 2, 0);
    Controller.Update();
    ASSERT_EQ(Manager.GetNumJoysticks(), 1u);
    Deliveries.clear();
    stick.SetButton(1, true);
    Controller.Update();
    ASSERT_FALSE(Deliveries.empty());
    EXPECT_EQ(Deliveries.back().Data.Buttons, (std::vector<bool>{false, true}));
}

TEST_F(SDLJoysticks, OneSnapshotPerJoystickAndEventTimeInTimeOrder)
{
    VirtualJoystick stick(2, 3, 2, 0);
    Plug();
    const SDL_JoystickID instance = stick.InstanceId();
    for (uint8_t axis = 0; axis < 3; ++axis)
        TessalyTest::QueueJoystickEvent(AxisEvent(instance, axis, 32767), 5000);
    Controller.Update();
    ASSERT_EQ(Deliveries.size(), 1u);
    EXPECT_EQ(Deliveries[0].Data.Axes, (std::vector<float>{1.0f, 1.0f, 1.0f}));

    Deliveries.clear();
    TessalyTest::QueueJoystickEvent(AxisEvent(instance, 0, -32768), 7000);
    TessalyTest::QueueJoystickEvent(AxisEvent(instance, 1, 0), 6000);
    Controller.Update();
    ASSERT_EQ(Deliveries.size(), 2u);
    EXPECT_EQ(Deliveries[0].Data.Axes, (std::vector<float>{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Deliveries[1].Data.Axes, (std::vector<float>{-1.0f, 0.0f, 1.0f}));
}

TEST_F(SDLJoysticks, InputBeyondTheDeviceIsReportedAndSendsNothing)
{
    VirtualJoystick stick(3, 1, 2, 0);
    Plug();
    SDL_Event button{};
    button.type = SDL_JOYBUTTONDOWN;
    button.jbutton.which = stick.InstanceId();
    button.jbutton.button = 2;
    TessalyTest::QueueJoystickEvent(button, 100);
    TessalyTest::QueueJoystickEvent(AxisEvent(stick.InstanceId(), 1, 5), 100);
    TessalyTest::QueueJoystickEvent(AxisEvent(stick.InstanceId() + 1000, 0, 5), 100);
    Controller.Update();
    EXPECT_TRUE(Deliveries.empty());
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Received out-of bounds button index for SDL Joystick!", Level::Error));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Received out-of bounds axis index for SDL Joystick!", Level::Error));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Received data for a non-registered SDL joystick! This should not happen!",
                                     Level::Error));
    for (const auto& line : lines)
        EXPECT_EQ(line.Text.rfind("[Update] ", 0), 0u) << line.Text;
}

TEST_F(SDLJoysticks, InputOfADeviceRemovedInTheSamePumpIsDropped)
{
    VirtualJoystick stick(4, 2, 2, 0);
    Plug();
    stick.SetAxis(0, 20000);
    SDL_PumpEvents(); // the movement is queued before the removal
    stick.Unplug();
    Controller.Update();
    EXPECT_TRUE(Deliveries.empty());
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Removing SDL Joystick!", Level::Info));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Received data for a non-registered SDL joystick! This should not happen!",
                                     Level::Error));
}

TEST_F(SDLJoysticks, ReturningAndTwinDevicesShareTheirIdentitysId)
{
    std::optional<VirtualJoystick> first(std::in_place, 5, 1, 1, 0);
    Plug();
    uint32_t id = 0;
    ASSERT_TRUE(Manager.FindJoystickId(first->Guid(), id));
    first.reset();
    Controller.Update();

    VirtualJoystick back(5, 1, 1, 0);
    VirtualJoystick twin(5, 1, 1, 0);
    Plug();
    EXPECT_EQ(Manager.GetNumJoysticks(), 1u);
    back.SetButton(0, true);
    twin.SetAxis(0, -32768);
    Controller.Update();
    ASSERT_GE(Deliveries.size(), 2u);
    for (const Delivery& delivery : Deliveries)
        EXPECT_EQ(delivery.JoystickId, id);
}

TEST_F(SDLJoysticks, AnotherSDLUserKeepsItsSubsystemAndItsEvents)
{
    ASSERT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u); // started by the core object, the other user here
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0u);

    SDL_Event own{};
    own.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&own), 1);
    {
        SDLJoystickController other(Manager);
        other.Update();
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    Controller.Update();
    SDL_Event left{};
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT), 1);
}
