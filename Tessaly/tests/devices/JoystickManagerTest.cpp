#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/GlobalSettingsFixture.h"
#include "devices/joysticks/JoystickManager.h"
#include "support/LogCapture.h"

using namespace Tessaly;

namespace
{

JoystickGUID Guid(uint8_t last)
{
    std::array<uint8_t, 16> bytes{};
    bytes[15] = last;
    return JoystickGUID(bytes);
}

class JoystickRegistry : public testing::Test
{
protected:
    void SetUp() override { TessalyTest::DrainLog(); }

    std::vector<uint32_t> ListedIds() const
    {
        std::vector<uint32_t> ids;
        JoystickInfo info;
        for (uint32_t index = 0; Manager.GetJoystickInfoFromIndex(index, info); ++index)
            ids.push_back(info.JoystickID);
        TessalyTest::DrainLog();
        return ids;
    }

    TessalyTest::GlobalSettingsOwner Owner;
    GlobalSettings Global{Owner};
    JoystickManager Manager{Global};
};

}

TEST(JoystickGUIDText, ParsesPairsOfEitherCaseAndPrintsLowerCase)
{
    TessalyTest::DrainLog();
    const std::string counting = "000102030405060708090a0b0c0d0e0f";
    const JoystickGUID guid(counting);
    for (size_t index = 0; index < 16; ++index)
        EXPECT_EQ(guid.Bytes[index], index);
    EXPECT_EQ(guid.ToString(), counting);
    EXPECT_EQ(JoystickGUID(std::string("000102030405060708090A0B0C0D0E0F")), guid);
    // As strtol reads each pair: a pair without a leading digit is 0.
    EXPECT_EQ(JoystickGUID(std::string("zz0102030405060708090a0b0c0d0e0f")).Bytes[0], 0);
    EXPECT_EQ(JoystickGUID(std::string("f/0102030405060708090a0b0c0d0e0f")).Bytes[0], 0x0f);
    EXPECT_LT(Guid(1), Guid(2));
    EXPECT_LT(JoystickGUID(std::string("7f000000000000000000000000000000")),
              JoystickGUID(std::string("80000000000000000000000000000000")));
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST(JoystickGUIDText, WrongLengthLogsAndGivesZeroBytes)
{
    TessalyTest::DrainLog();
    const JoystickGUID guid(std::string(31, 'f'));
    EXPECT_EQ(guid, JoystickGUID());
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Illegal GUID string length of 31! Must be 32!", Level::Error));
    EXPECT_EQ(lines[0].Text.rfind("[JoystickGUID] ", 0), 0u) << lines[0].Text;
    EXPECT_FALSE(JoystickGUID::Parse(std::string(33, '0')));
}

TEST_F(JoystickRegistry, NewIdentitiesGetTheNextIdsAndKnownOnesKeepTheirs)
{
    EXPECT_EQ(Manager.RegisterJoystick(Guid(1), "First", 4, 12), 0u);
    EXPECT_TRUE(Global.IsDirty()); // the new pair is saved
    Global.MarkSaved();
    EXPECT_EQ(Manager.RegisterJoystick(Guid(2), "Second", 2, 0), 1u);
    EXPECT_EQ(Manager.RegisterJoystick(Guid(1), "Renamed", 9, 9), 0u);
    EXPECT_EQ(Manager.GetNumJoysticks(), 2u);
    EXPECT_EQ(ListedIds(), (std::vector<uint32_t>{0, 1}));

    JoystickInfo info;
    ASSERT_TRUE(Manager.GetJoystickInfoFromIndex(0, info));
    EXPECT_EQ(info.Name, "First");
    EXPECT_EQ(info.NumAxes, 4);
    EXPECT_EQ(info.NumButtons, 12);
    EXPECT_FALSE(Manager.GetJoystickInfoFromIndex(2, info));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Trying to access joystick info for invalid index 2 (number of joysticks: 2)",
                                     Level::Warning));
}

TEST_F(JoystickRegistry, LoadedPairsKeepTheirIdsAndNewOnesFollowTheHighest)
{
    Manager.AssignJoystickId(Guid(1), 5);
    Manager.AssignJoystickId(Guid(2), 2);
    Manager.AssignJoystickId(Guid(1), 9); // a known identity keeps its id, but no later id may meet 9
    EXPECT_EQ(Manager.GetNumJoysticks(), 0u);
    EXPECT_EQ(Manager.RegisterJoystick(Guid(3), "New", 1, 1), 10u);
    EXPECT_EQ(Manager.RegisterJoystick(Guid(2), "Known", 1, 1), 2u);
    EXPECT_EQ(ListedIds(), (std::vector<uint32_t>{10, 2}));
    uint32_t id = 0;
    ASSERT_TRUE(Manager.FindJoystickId(Guid(1), id));
    EXPECT_EQ(id, 5u);
    EXPECT_FALSE(Manager.FindJoystickId(Guid(4), id));

    // The highest id cannot be followed: the next one stays there instead of wrapping to 0.
    Manager.AssignJoystickId(Guid(5), std::numeric_limits<uint32_t>::max());
    EXPECT_NE(Manager.RegisterJoystick(Guid(6), "Last", 1, 1), 0u);
}

TEST_F(JoystickRegistry, CallbacksRunInIdOrderWithAxesHeldInRange)
{
    std::vector<std::pair<int, JoystickData>> calls;
    const int32_t first = Manager.AddJoystickDataCallback([&](uint32_t, const JoystickData& data) {
        calls.emplace_back(1, data);
    });
    int32_t second = 0;
    second = Manager.AddJoystickDataCallback([&](uint32_t, const JoystickData& data) {
        calls.emplace_back(2, data);
        // Removing itself while being called is safe.
        Manager.RemoveJoystickDataCallback(static_cast<uint32_t>(second));
    });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    const auto added = TessalyTest::DrainLog();
    EXPECT_EQ(added.size(), 2u);
    EXPECT_TRUE(TessalyTest::HasLine(added, "Adding new joystick data callback.", Level::Info));

    constexpr float Infinity = std::numeric_limits<float>::infinity();
    Manager.DispatchJoystickData(2, {{0.25f, 5.0f, -Infinity, std::nanf("")}, {true}, {}});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[1].first, 2);
    EXPECT_EQ(calls[0].second.Axes, (std::vector<float>{0.25f, 1.0f, -1.0f, 0.0f}));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Removing joystick data callback.", Level::Info));

    Manager.RemoveJoystickDataCallback(7);
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Trying to delete non-existing callback with ID: 7",
                                     Level::Error));
    Manager.DispatchJoystickData(0, {});
    EXPECT_EQ(calls.size(), 3u);
}
