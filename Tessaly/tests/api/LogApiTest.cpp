/*
 * Exercises the two-step protocol by which a host empties the log queue: ask for the size of the
 * next message, then fetch it into a buffer of that size. Lines are put in directly with
 * LogQueue::Push, and failed fetches add complaints to the same queue, so the tests account for
 * those as well. The queue is shared by the whole process, which is why the fixture empties it
 * before each case. The last two cases run the protocol against concurrent writers and concurrent
 * readers.
 */
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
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
    // Lines left by earlier code in the process would shift the sizes, counts and order checked
    // below.
    void SetUp() override { TessalyTest::DrainLog(); }
};

}

TEST_F(LogDrain, EmptyQueueGivesZeroSizeAndLeavesOneWarning)
{
    EXPECT_EQ(LOG_GetNextMessageSize(), 0u);
    char buffer[256];
    uint32_t length = sizeof buffer;
    // A start value that no check expects from the library, so an untouched level can be told from
    // a written one.
    uint8_t level = 9;
    EXPECT_FALSE(LOG_GetNextMessage(buffer, &length, &level));
    EXPECT_EQ(level, 9);
    const auto lines = TessalyTest::DrainLog();
    // One line, not two: asking for the size of an empty queue logs nothing, only the failed fetch
    // does.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Tried to get next log message although there is none!", 1));
    EXPECT_NE(lines[0].Text.find("[LOG_GetNextMessage] "), std::string::npos);
}

TEST_F(LogDrain, TooSmallBufferKeepsMessageForRetry)
{
    Tessaly::LogQueue::Push("0123456789", Tessaly::Level::Info);
    // Ten characters and the terminating zero.
    ASSERT_EQ(LOG_GetNextMessageSize(), 11u);

    std::vector<char> buffer(11, '#');
    // The vector really holds 11 bytes; only the stated length is one short, so the refusal must
    // come from the length.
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
    // The refused message is still there, followed by the complaint about the null pointer.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, "waiting");
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Given char buffer pointer is NULL!", 0));
}

TEST_F(LogDrain, HostLoopDrainsEverythingInOrder)
{
    for (int i = 0; i < 50; ++i)
        Tessaly::LogQueue::Push("line " + std::to_string(i), static_cast<uint8_t>(i % 5));
    std::vector<std::string> drained;
    // The size counts the terminating zero, so even an empty line would give 1, and 0 can only
    // mean an empty queue.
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

// The host drains every frame while device threads keep logging.
TEST_F(LogDrain, DrainWhileThreadsLogLosesAndTearsNothing)
{
    constexpr int threadCount = 4;
    constexpr int linesPerThread = 3000;
    std::atomic<int> running{threadCount};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([t, &running] {
            for (int i = 0; i < linesPerThread; ++i)
                Tessaly::LogQueue::Push("thread " + std::to_string(t) + " line " + std::to_string(i) + std::string(30, 'x'),
                                        Tessaly::Level::Verbose);
            // Counted down after the thread's last push, so a reader that sees 0 knows that all
            // lines are in the queue.
            --running;
        });

    std::vector<int> nextPerThread(threadCount, 0);
    int drained = 0;
    std::vector<char> buffer;
    // The order of the two conditions matters. Once running reads 0 nothing more is pushed, so the
    // size asked for after it is final; asked the other way round, a line pushed in between could
    // be left behind.
    while (running > 0 || LOG_GetNextMessageSize() != 0)
    {
        const uint32_t size = LOG_GetNextMessageSize();
        if (size == 0)
            continue;
        // This is the only thread that fetches, so the first message cannot change between the
        // size call and the fetch.
        buffer.assign(size, '\0');
        uint32_t length = size;
        uint8_t level = 0;
        ASSERT_TRUE(LOG_GetNextMessage(buffer.data(), &length, &level));
        const std::string text(buffer.data());
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(text.c_str(), "thread %d line %d", &t, &i), 2) << text;
        ASSERT_EQ(text.size(), text.find('x') + 30) << "torn line: " << text;
        // Lines of different threads may interleave, but those of one thread must arrive in the
        // order they were pushed.
        EXPECT_EQ(i, nextPerThread[t]++);
        ++drained;
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(drained, threadCount * linesPerThread);
}

// Hosts that drain from more than one thread: each line goes to exactly one of them.
TEST_F(LogDrain, SeveralDrainingThreadsSeeEveryLineExactlyOnce)
{
    constexpr int lineCount = 20000;
    for (int i = 0; i < lineCount; ++i)
        Tessaly::LogQueue::Push("line " + std::to_string(i) + std::string(i % 7, 'x'), Tessaly::Level::Verbose);

    constexpr int drainerCount = 4;
    std::vector<std::vector<int>> seenPerThread(drainerCount);
    std::vector<std::thread> drainers;
    // Each thread appends to its own vector, so no lock is needed, and the outer vector has its
    // final size before a reference is taken.
    for (int d = 0; d < drainerCount; ++d)
        drainers.emplace_back([&seen = seenPerThread[d]] {
            // A failed fetch (another thread took the line first) queues a complaint: not ours.
            while (const uint32_t size = LOG_GetNextMessageSize())
            {
                std::vector<char> buffer(size);
                uint32_t length = size;
                uint8_t level = 0;
                int index = -1;
                // The buffer is parsed only after a successful fetch. Complaints do not begin with
                // "line" and a number, so they are not counted.
                if (LOG_GetNextMessage(buffer.data(), &length, &level) && std::sscanf(buffer.data(), "line %d", &index) == 1)
                    seen.push_back(index);
            }
        });
    for (std::thread& drainer : drainers)
        drainer.join();

    std::vector<int> timesSeen(lineCount, 0);
    for (const std::vector<int>& seen : seenPerThread)
        for (const int index : seen)
            ++timesSeen[static_cast<size_t>(index)];
    // A count of 0 would be a lost line, 2 a line handed to two threads.
    for (int i = 0; i < lineCount; ++i)
        ASSERT_EQ(timesSeen[static_cast<size_t>(i)], 1) << "line " << i;
}
