#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/LogApi.h"
#include "core/LogQueue.h"
#include "support/LogCapture.h"

using namespace Tessaly::API;

namespace
{

class LogDrain : public testing::Test
{
protected:
    void SetUp() override { TessalyTest::DrainLog(); }
};

}

TEST_F(LogDrain, EmptyQueueGivesZeroSizeAndLeavesOneWarning)
{
    EXPECT_EQ(LOG_GetNextMessageSize(), 0u);
    char buffer[256];
    uint32_t length = sizeof buffer;
    uint8_t level = 9;
    EXPECT_FALSE(LOG_GetNextMessage(buffer, &length, &level));
    EXPECT_EQ(level, 9);
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Tried to get next log message although there is none!", 1));
    EXPECT_NE(lines[0].Text.find("[LOG_GetNextMessage] "), std::string::npos);
}

TEST_F(LogDrain, TooSmallBufferKeepsMessageForRetry)
{
    Tessaly::LogQueue::Push("0123456789", Tessaly::Level::Info);
    ASSERT_EQ(LOG_GetNextMessageSize(), 11u);

    std::vector<char> buffer(11, '#');
    uint32_t length = 10;
    uint8_t level = 0;
    EXPECT_FALSE(LOG_GetNextMessage(buffer.data(), &length, &level));
    EXPECT_EQ(length, 10u);
    EXPECT_EQ(LOG_GetNextMessageSize(), 11u) << "the message must stay first";

    length = 11;
    ASSERT_TRUE(LOG_GetNextMessage(buffer.data(), &length, &level));
    EXPECT_EQ(length, 11u);
    EXPECT_EQ(level, Tessaly::Level::Info);
    EXPECT_STREQ(buffer.data(), "0123456789");

    // The complaint about the small buffer was queued behind it.
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Given char buffer is too small!", 0));
}

TEST_F(LogDrain, NullBufferIsRefusedWithError)
{
    Tessaly::LogQueue::Push("waiting", Tessaly::Level::Info);
    uint32_t length = 100;
    uint8_t level = 0;
    EXPECT_FALSE(LOG_GetNextMessage(nullptr, &length, &level));
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, "waiting");
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Given char buffer pointer is NULL!", 0));
}

TEST_F(LogDrain, HostLoopDrainsEverythingInOrder)
{
    for (int i = 0; i < 50; ++i)
        Tessaly::LogQueue::Push("line " + std::to_string(i), static_cast<uint8_t>(i % 5));
    std::vector<std::string> drained;
    while (const uint32_t size = LOG_GetNextMessageSize())
    {
        std::vector<char> buffer(size);
        uint32_t length = size;
        uint8_t level = 0;
        ASSERT_TRUE(LOG_GetNextMessage(buffer.data(), &length, &level));
        EXPECT_EQ(level, drained.size() % 5);
        drained.emplace_back(buffer.data());
    }
    ASSERT_EQ(drained.size(), 50u);
    EXPECT_EQ(drained.front(), "line 0");
    EXPECT_EQ(drained.back(), "line 49");
    EXPECT_EQ(LOG_GetNextMessageSize(), 0u);
}
