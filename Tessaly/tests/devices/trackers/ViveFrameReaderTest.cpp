/*
 * Feeds pieces of a byte stream to the Vive frame reader and checks the frames it cuts out. A
 * frame runs from '%' to '&'; Append() takes a read of any length and Next() hands out the
 * complete frames one by one, while an unfinished one waits for later reads. Stray bytes other
 * than whitespace, empty frames and overlong frames are dropped with a log line.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devices/trackers/vive/ViveFrameReader.h"
#include "support/LogCapture.h"

namespace Level = Tessaly::Level;
using Tessaly::Vive::ViveFrameReader;

namespace
{

// Every frame the reader gives for the reads, in order.
std::vector<std::string> Frames(ViveFrameReader& reader, const std::vector<std::string>& reads)
{
    std::vector<std::string> frames;
    std::string text;
    for (const std::string& read : reads)
    {
        // One read can complete several frames or none, so Next() is called until it has no more
        // before the next read is added.
        reader.Append(read);
        while (reader.Next(text))
            frames.push_back(text);
    }
    return frames;
}

std::vector<std::string> Frames(const std::vector<std::string>& reads)
{
    ViveFrameReader reader;
    return Frames(reader, reads);
}

}

TEST(ViveFrameReader, CutsTheStreamIntoEveryFrameWhereverTheReadsEnd)
{
    struct Case
    {
        std::vector<std::string> Reads;
        std::vector<std::string> Frames;
    };
    // The fifth case leaves its second frame open, so only the first comes out. In the last, a '%'
    // inside an open frame is plain content.
    const Case cases[] = {
        {{"%{\"a\":1}&"}, {"{\"a\":1}"}},
        {{"%{\"a\":1}&%{\"b\":2}&%{\"c\":3}&"}, {"{\"a\":1}", "{\"b\":2}", "{\"c\":3}"}},
        {{"%{\"a\"", ":1}", "&%{\"b\"", ":2}&"}, {"{\"a\":1}", "{\"b\":2}"}},
        {{"%", "{", "}", "&"}, {"{}"}},
        {{"%{}&%{", "}"}, {"{}"}},
        {{"%a%b&"}, {"a%b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frames(c.Reads), c.Frames) << c.Reads.front();
}

TEST(ViveFrameReader, DropsBytesAroundFramesWithALine)
{
    TessalyTest::DrainLog();
    EXPECT_EQ(Frames({"xy%{\"function\":0}&zw"}), std::vector<std::string>{"{\"function\":0}"});
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Malformed input packet: xy", Level::Error));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Malformed input packet: zw", Level::Error));
}

TEST(ViveFrameReader, WhitespaceBetweenFramesIsNoFault)
{
    TessalyTest::DrainLog();
    EXPECT_EQ(Frames({"%{}&\r\n", " %{}&\n"}), (std::vector<std::string>{"{}", "{}"}));
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST(ViveFrameReader, AnEmptyFrameIsSkippedWithALine)
{
    TessalyTest::DrainLog();
    EXPECT_EQ(Frames({"%&%{}&"}), std::vector<std::string>{"{}"});
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Input buffer data is empty. Maybe there is something wrong with the socket?",
                                     Level::Error));
}

TEST(ViveFrameReader, AFrameWithoutEndWaitsForItsEnd)
{
    TessalyTest::DrainLog();
    // One reader serves both calls below, since the half frame must survive between them.
    ViveFrameReader reader;
    EXPECT_TRUE(Frames(reader, {"%{\"a\":"}).empty());
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
    EXPECT_EQ(Frames(reader, {"1}&"}), std::vector<std::string>{"{\"a\":1}"});
}

TEST(ViveFrameReader, AFrameThatNeverEndsIsDroppedOnceTooLong)
{
    TessalyTest::DrainLog();
    ViveFrameReader reader;
    const std::string filler(64 * 1024, 'x');
    std::vector<std::string> reads{"%"};
    // Size starts at 1 for the '%', and the loop stops once the total exceeds the limit, so the
    // last read is the one that goes over it. The log line quotes only the first 256 bytes: the
    // '%' and 255 fillers.
    for (size_t size = 1; size <= ViveFrameReader::MaxFrameBytes; size += filler.size())
        reads.push_back(filler);
    EXPECT_TRUE(Frames(reader, reads).empty());
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Malformed input packet: %" + std::string(255, 'x'),
                                     Level::Error));
    // Nothing of the dropped frame may remain, or it would spoil this one.
    EXPECT_EQ(Frames(reader, {"%{}&"}), std::vector<std::string>{"{}"});
}
