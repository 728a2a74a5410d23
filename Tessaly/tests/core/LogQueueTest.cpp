/*
 * Exercises the log queue from filling to draining: order, size limits, escaping, concurrent
 * writers and lines held back per thread. The queue is static and shared by the whole process, so
 * tests that inspect it drain it first to shed lines left by others. Lines go in through Push,
 * EmplaceBack or the logging macro and come out through TakeFront or a drain. When too many bytes
 * wait, the oldest lines give way to a notice, and a LogHold diverts its thread's lines until the
 * caller releases them.
 */
#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "support/LogCapture.h"

using Tessaly::LogEntry;
using Tessaly::LogQueue;

TEST(LogQueue, FrontOfEmptyQueueLeavesEntryAlone)
{
    TessalyTest::DrainLog();
    LogEntry entry{"untouched", 4};
    EXPECT_FALSE(LogQueue::Front(entry));
    EXPECT_EQ(entry.Text, "untouched");
    EXPECT_EQ(entry.Level, 4);
    // Popping an empty queue must do no harm; the test would crash here otherwise.
    LogQueue::PopFront();
}

TEST(LogQueue, TakeFrontMovesOnlyALineThatFits)
{
    TessalyTest::DrainLog();
    LogEntry entry{"untouched", 4};
    EXPECT_EQ(LogQueue::TakeFront(100, entry), LogQueue::Taken::Nothing);
    EXPECT_EQ(entry.Text, "untouched");

    LogQueue::Push("12345", Tessaly::Level::Warning);
    LogQueue::Push("second", Tessaly::Level::Info);
    // The capacity must exceed the text's length by one: "12345" is refused at 5 and taken at 6. A
    // refused line stays at the front and the entry is left as it was.
    for (const uint64_t capacity : {uint64_t{0}, uint64_t{5}})
    {
        EXPECT_EQ(LogQueue::TakeFront(capacity, entry), LogQueue::Taken::TooLong) << capacity;
        EXPECT_EQ(entry.Text, "untouched") << capacity;
    }
    ASSERT_EQ(LogQueue::TakeFront(6, entry), LogQueue::Taken::Line);
    EXPECT_EQ(entry.Text, "12345");
    EXPECT_EQ(entry.Level, Tessaly::Level::Warning);
    const auto rest = TessalyTest::DrainLog();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].Text, "second");
}

TEST(LogQueue, KeepsOrderAndMultiLineEntries)
{
    TessalyTest::DrainLog();
    LogQueue::Push("first", Tessaly::Level::Info);
    LogQueue::EmplaceBack(std::string("Added:\n\tPosition\n\tRotation"), Tessaly::Level::VeryVerbose);
    LogQueue::Push("third", Tessaly::Level::Error);
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Text, "first");
    EXPECT_EQ(lines[1].Text, "Added:\n\tPosition\n\tRotation");
    EXPECT_EQ(lines[1].Level, Tessaly::Level::VeryVerbose);
    EXPECT_EQ(lines[2].Level, Tessaly::Level::Error);
}

TEST(LogQueue, LineCarriesFunctionFileAndLine)
{
    TessalyTest::DrainLog();
    // This must stay directly above the macro call, whose line number it predicts.
    const int line = __LINE__ + 1;
    TESSALY_LOG(Tessaly::Level::Warning, "Target changed!");
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    // TestBody is the name of the method that GoogleTest generates around a test's code.
    const std::string expected =
        std::string("[TestBody] ").append(__FILE__).append(":").append(std::to_string(line)).append(": Target changed!");
    EXPECT_EQ(lines[0].Text, expected);
    EXPECT_EQ(lines[0].Level, Tessaly::Level::Warning);
}

TEST(LogQueue, EscapesControlCharactersOfOutsideText)
{
    // Valid UTF-8 stays as it is, while each byte of a malformed sequence is escaped by itself.
    // Backslashes are doubled so that a literal \x41 in the text cannot be mistaken for an escape.
    // The explicit length 3 keeps the null byte inside the string.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text, Ünïcode", "plain text, Ünïcode"},
        {"\x1b[2J\x07", "\\x1B[2J\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\tline\nend\r\x7f", "tab\\x09line\\x0Aend\\x0D\\x7F"},
        {"back\\slash \\x41", "back\\\\slash \\\\x41"},
        {"cut \xC3, stray \x80, overlong \xC0\xAF, surrogate \xED\xA0\x80, \xF4\x90\x80\x80; kept \xE2\x82\xAC \xF0\x9F\x8E\xA5",
         "cut \\xC3, stray \\x80, overlong \\xC0\\xAF, surrogate \\xED\\xA0\\x80, \\xF4\\x90\\x80\\x80; kept \xE2\x82\xAC \xF0\x9F\x8E\xA5"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(Tessaly::EscapeControlCharacters(text), escaped);
}

TEST(LogQueue, ManyThreadsLoseAndTearNothing)
{
    TessalyTest::DrainLog();
    constexpr int threadCount = 8;
    constexpr int linesPerThread = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < linesPerThread; ++i)
                LogQueue::Push("thread " + std::to_string(t) + " line " + std::to_string(i) + std::string(40, 'x'),
                               Tessaly::Level::VeryVerbose);
        });
    for (std::thread& thread : threads)
        thread.join();

    const auto lines = TessalyTest::DrainLog();
    // All 16,000 lines must fit within LogQueue::MaxHeldBytes; raising the counts far enough would
    // make the queue drop lines and fail this check.
    ASSERT_EQ(lines.size(), size_t{threadCount * linesPerThread});
    std::set<std::string> unique;
    std::vector<int> nextPerThread(threadCount, 0);
    for (const LogEntry& entry : lines)
    {
        unique.insert(entry.Text);
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(entry.Text.c_str(), "thread %d line %d", &t, &i), 2) << entry.Text;
        // The first x starts the run of 40 that ends the line, so text spliced in or cut off
        // shifts the sum.
        ASSERT_EQ(entry.Text.size(), entry.Text.find('x') + 40) << "torn line: " << entry.Text;
        // Threads may interleave freely, but the lines of any one thread must come out numbered 0,
        // 1, 2 and so on.
        EXPECT_EQ(i, nextPerThread[t]++) << "lines of one thread out of order";
    }
    EXPECT_EQ(unique.size(), lines.size());
}

TEST(LogQueue, AnUndrainedQueueDropsItsOldestLinesAndSaysHowMany)
{
    TessalyTest::DrainLog();
    const std::string filler(1000, 'x');
    // Numbers starting at 10000000 keep eight digits, so every line costs the same: its text plus
    // one LogEntry. The push count goes 500 lines past what fits, which forces drops.
    const size_t perLine = filler.size() + 8 + sizeof(LogEntry);
    const size_t pushed = LogQueue::MaxHeldBytes / perLine + 500;
    uint64_t mostHeld = 0;
    for (size_t i = 0; i < pushed; ++i)
    {
        LogQueue::Push(std::to_string(10000000 + i) + filler, Tessaly::Level::VeryVerbose);
        // Measured after each push, so a brief excess would be caught and not just the final
        // amount.
        mostHeld = std::max(mostHeld, LogQueue::HeldBytes());
    }
    EXPECT_LE(mostHeld, LogQueue::MaxHeldBytes);

    // The size the host reads first is that of the line it then takes, more drops or not.
    LogEntry front;
    // Front only looks. The push that follows overflows the queue again, yet the notice already
    // seen must not change, or a buffer sized from it could be too small.
    ASSERT_TRUE(LogQueue::Front(front));
    LogQueue::Push(std::to_string(10000000 + pushed) + filler, Tessaly::Level::VeryVerbose);
    LogEntry notice;
    ASSERT_EQ(LogQueue::TakeFront(front.Text.size() + 1, notice), LogQueue::Taken::Line);
    EXPECT_EQ(notice.Text, front.Text);
    EXPECT_EQ(notice.Level, Tessaly::Level::Warning);
    const std::string prefix = "Dropped the ";
    const size_t at = notice.Text.find(prefix);
    ASSERT_NE(at, std::string::npos) << notice.Text;
    // stoul stops at the first character that is not a digit, so it reads just the count after the
    // prefix.
    const size_t dropped = std::stoul(notice.Text.substr(at + prefix.size()));
    EXPECT_NE(notice.Text.find(" oldest log lines: at most 4194304 bytes of lines wait for the host."), std::string::npos);

    // The newest lines wait in order, the drop while the notice waited told by a second one.
    const auto lines = TessalyTest::DrainLog();
    ASSERT_GE(lines.size(), 2u);
    ASSERT_NE(lines[0].Text.find(prefix), std::string::npos) << lines[0].Text;
    EXPECT_EQ(lines[0].Level, Tessaly::Level::Warning);
    const size_t more = std::stoul(lines[0].Text.substr(lines[0].Text.find(prefix) + prefix.size()));
    EXPECT_GE(more, 1u);
    // Every line is accounted for: those told by both notices plus those still waiting, less the
    // second notice itself, equal the loop's pushes and the one extra.
    EXPECT_EQ(dropped + more + lines.size() - 1, pushed + 1);
    // Numbering began at zero, so the first line left, lines[1], carries the number dropped +
    // more.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].Text, std::to_string(10000000 + dropped + more + i - 1) + filler) << i;
    EXPECT_EQ(LogQueue::HeldBytes(), 0u);
}

TEST(LogQueue, AHoldKeepsItsThreadsLinesUntilTheyAreReleasedInTheCallersOrder)
{
    TessalyTest::DrainLog();
    std::vector<std::vector<LogEntry>> held(2);
    {
        // The threads join when this block ends, which is what makes reading held afterwards
        // sound. Each thread writes only its own element, so no lock is needed.
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < held.size(); ++i)
            threads.emplace_back(
                [i, &held]
                {
                    Tessaly::LogHold hold;
                    LogQueue::Push("held " + std::to_string(i), Tessaly::Level::Info);
                    {
                        // A hold inside a hold hands what it was not asked for to the outer one.
                        Tessaly::LogHold inner;
                        LogQueue::Push("inner " + std::to_string(i), Tessaly::Level::Warning);
                    }
                    held[i] = hold.Take();
                    // Lines after the take are queued when the hold ends.
                    LogQueue::Push("after " + std::to_string(i), Tessaly::Level::Info);
                });
    }
    // A set, because the order in which the two threads queue their last lines is not fixed.
    std::set<std::string> queued;
    for (const LogEntry& entry : TessalyTest::DrainLog())
        queued.insert(entry.Text);
    EXPECT_EQ(queued, (std::set<std::string>{"after 0", "after 1"}));
    LogQueue::Push("first", Tessaly::Level::Info);
    // Releasing 1 before 0 shows that the caller decides the order, not the threads' timing.
    // Within each batch, the inner line follows the held one.
    LogQueue::Release(std::move(held[1]));
    LogQueue::Release(std::move(held[0]));
    std::vector<std::string> texts;
    for (const LogEntry& entry : TessalyTest::DrainLog())
        texts.push_back(entry.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "held 1", "inner 1", "held 0", "inner 0"}));
}
