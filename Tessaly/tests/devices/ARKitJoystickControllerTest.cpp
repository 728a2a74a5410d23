/*
 * Checks how joystick data from the companion app reaches the joystick manager. A controller makes
 * an identity from the joystick's number and input counts, registers the joystick on its first
 * data and then passes data on under the manager's id. Two controllers share one manager here, and
 * a callback collects the ids delivered, so the tests can tell a registration from a mere
 * dispatch. Data with too many inputs is stopped before either step.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/GlobalSettingsFixture.h"
#include "devices/joysticks/ARKitJoystickController.h"
#include "devices/joysticks/JoystickManager.h"
#include "support/LogCapture.h"

using namespace Tessaly;

namespace
{

// Only the counts matter to these tests, so axes are zero, buttons are up and the third member
// stays empty.
JoystickData Sized(size_t axes, size_t buttons)
{
    return {std::vector<float>(axes, 0.0f), std::vector<bool>(buttons, false), {}};
}

class CompanionJoysticks : public testing::Test
{
protected:
    void SetUp() override
    {
        Manager.AddJoystickDataCallback([this](uint32_t id, const JoystickData&) { Delivered.push_back(id); });
        // Drops what the setup may have logged, since several tests expect an empty log.
        TessalyTest::DrainLog();
    }

    TessalyTest::GlobalSettingsOwner Owner;
    // Members are constructed in the order of declaration. The settings need the owner, the
    // manager needs the settings and the controllers need the manager, so this order must be kept.
    Tessaly::GlobalSettings Global{Owner};
    JoystickManager Manager{Global};
    ARKitJoystickController Primary{Manager};
    ARKitJoystickController Secondary{Manager};
    std::vector<uint32_t> Delivered;
};

}

TEST_F(CompanionJoysticks, IdentityHoldsNumberAndCountsInFixedWidthFields)
{
    // The first 16 hex digits hold the number, the next 8 the axes and the last 8 the buttons: 1,
    // 4 and 12, the last written as c.
    EXPECT_EQ(Primary.MakeJoystickGUID(1, 4, 12).ToString(), "0000000000000001000000040000000c");
    EXPECT_EQ(Primary.MakeJoystickGUID(0, 2, 0).ToString(), "00000000000000000000000200000000");
    // Written without widths, both would read 1234.
    ARKitJoystickController fresh(Manager);
    // The fresh controller has not made an identity for number 1 yet, unlike Primary above.
    EXPECT_NE(fresh.MakeJoystickGUID(1, 0x23, 4), fresh.MakeJoystickGUID(0x12, 3, 4));
    EXPECT_EQ(fresh.MakeJoystickGUID(0xffff, 0xffffffff, 0xffffffff).ToString(),
              "000000000000ffffffffffffffffffff");
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(CompanionJoysticks, FirstDataRegistersOnceAndLaterDataOnlyDispatches)
{
    Primary.ReceiveJoystickData(0, Sized(2, 0));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Registering new ARKit Joystick!", Level::Info));
    JoystickInfo info;
    ASSERT_TRUE(Manager.GetJoystickInfoFromIndex(0, info));
    EXPECT_EQ(info.Name, "ARKit Joystick 0");
    EXPECT_EQ(info.NumAxes, 2);

    // A later count keeps the identity first made for the number.
    Primary.ReceiveJoystickData(0, Sized(5, 1));
    // The same number and counts from the other package kind are the same joystick.
    Secondary.ReceiveJoystickData(0, Sized(2, 0));
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
    // The first data is delivered as well as registered, which makes three deliveries under one
    // id.
    EXPECT_EQ(Delivered, (std::vector<uint32_t>{info.JoystickID, info.JoystickID, info.JoystickID}));
    EXPECT_EQ(Manager.GetNumJoysticks(), 1u);
}

TEST_F(CompanionJoysticks, TooManyInputsAreRefusedEachTimeAndSendNothing)
{
    struct Case
    {
        size_t Axes;
        size_t Buttons;
        const char* Line;
    };
    // One count is too large in each case while the other is an ordinary 2, so the logged line
    // shows which check refused the data.
    const Case cases[] = {
        {300, 2, "Received too many axes: 300"},
        {2, 256, "Received too many buttons: 256"},
    };
    uint16_t number = 7;
    for (const Case& c : cases)
    {
        // The second attempt must log the error again: a refused joystick is not remembered as
        // known.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            Primary.ReceiveJoystickData(number, Sized(c.Axes, c.Buttons));
            EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), c.Line, Level::Error)) << c.Line;
        }
        // A new number gives the next case a joystick that has not been tried before.
        ++number;
    }
    EXPECT_TRUE(Delivered.empty());
    EXPECT_EQ(Manager.GetNumJoysticks(), 0u);
}
