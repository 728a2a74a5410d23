/*
 * Checks the byte layout of RakNet datagrams in both directions. Some tests parse or compare
 * hand-written bytes, which pins the layout itself; others write a datagram and parse it back,
 * which shows that writer and parser agree. The last test feeds ParseDatagram broken input and
 * expects no result.
 */
#include <gtest/gtest.h>

#include "devices/companion/raknet/RakNetDatagram.h"

using namespace Tessaly;
using namespace Tessaly::RakNet;

namespace
{

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int value : values)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

}

// What a RakNet peer puts on the wire: a reliable connection request in datagram 0.
TEST(RakNetDatagram, ReadsAReliableFrameAsRakNetWritesIt)
{
    // Read in order: 0x84 marks data, three bytes number the datagram 0, 0x40 holds the
    // reliability in its top three bits, and 0x0018 is the payload length in bits, so 24 bits or 3
    // bytes. Then come the reliable index, 5, low byte first, and the payload.
    const std::vector<uint8_t> wire =
        Bytes({0x84, 0x00, 0x00, 0x00, 0x40, 0x00, 0x18, 0x05, 0x00, 0x00, 0x09, 0xAA, 0xBB});
    const auto datagram = ParseDatagram(wire);
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->Type, Datagram::Kind::Data);
    ASSERT_EQ(datagram->Frames.size(), 1u);
    const Frame& frame = datagram->Frames[0];
    EXPECT_EQ(frame.Header.Reliability, PacketReliability::Reliable);
    EXPECT_EQ(frame.Header.ReliableIndex, 5u);
    EXPECT_EQ(std::vector<uint8_t>(frame.Payload.begin(), frame.Payload.end()), Bytes({0x09, 0xAA, 0xBB}));
}

TEST(RakNetDatagram, WritesFramesThatReadBackWithEveryField)
{
    struct Case
    {
        PacketReliability Reliability;
        bool Split;
    };
    for (const Case& c : {Case{PacketReliability::Unreliable, false}, Case{PacketReliability::UnreliableSequenced, false},
                          Case{PacketReliability::Reliable, true}, Case{PacketReliability::ReliableOrdered, true},
                          Case{PacketReliability::ReliableSequenced, false}})
    {
        FrameHeader header;
        header.Reliability = c.Reliability;
        // These fields are filled for every case, though a frame carries only those its
        // reliability uses. Distinct values make swapped fields or bytes show up.
        header.ReliableIndex = 0x123456;
        header.SequenceIndex = 0x00ABCD;
        header.OrderIndex = 0xFEDCBA;
        header.Channel = 7;
        // 299 is the last valid index of 300, and neither number fits in one byte.
        if (c.Split)
            header.Split = SplitInfo{300, 0x4242, 299};
        std::vector<uint8_t> wire;
        WriteDataHeader(wire, 0x0A0B0C);
        const std::vector<uint8_t> payload = Bytes({1, 2, 3, 4, 5});
        WriteFrame(wire, header, payload);
        EXPECT_EQ(wire.size(), DataDatagramHeaderSize + FrameHeaderSize(header) + payload.size());

        const auto datagram = ParseDatagram(wire);
        ASSERT_TRUE(datagram);
        EXPECT_EQ(datagram->Number, 0x0A0B0Cu);
        ASSERT_EQ(datagram->Frames.size(), 1u);
        const FrameHeader& read = datagram->Frames[0].Header;
        EXPECT_EQ(read.Reliability, c.Reliability);
        // Fields that the frame did not carry read back as 0.
        EXPECT_EQ(read.ReliableIndex, IsReliable(c.Reliability) ? 0x123456u : 0u);
        EXPECT_EQ(read.SequenceIndex, IsSequenced(c.Reliability) ? 0x00ABCDu : 0u);
        const bool ordering = IsSequenced(c.Reliability) || IsOrdered(c.Reliability);
        EXPECT_EQ(read.OrderIndex, ordering ? 0xFEDCBAu : 0u);
        EXPECT_EQ(read.Channel, ordering ? 7 : 0);
        EXPECT_EQ(read.Split.has_value(), c.Split);
        if (c.Split)
        {
            EXPECT_EQ(read.Split->Count, 300u);
            EXPECT_EQ(read.Split->Id, 0x4242);
            EXPECT_EQ(read.Split->Index, 299u);
        }
    }
}

TEST(RakNetDatagram, AcknowledgementRangesReadBack)
{
    const std::vector<NumberRange> ranges = {{0, 4}, {7, 7}, {0xFFFFF0, 0xFFFFFF}};
    std::vector<uint8_t> wire;
    // Three bytes of kind and count come first, then seven for the range 0 to 4, so the record for
    // the single number 7 starts at offset 10.
    EXPECT_EQ(WriteAcknowledgements(wire, false, ranges, 1464), 3u);
    // The single record as RakNet peers write it.
    EXPECT_EQ(std::vector<uint8_t>(wire.begin() + 10, wire.begin() + 14), Bytes({0x01, 0x07, 0x00, 0x00}));
    const auto datagram = ParseDatagram(wire);
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->Type, Datagram::Kind::Ack);
    ASSERT_EQ(datagram->Ranges.size(), 3u);
    EXPECT_EQ(datagram->Ranges[2].First, 0xFFFFF0u);
    EXPECT_EQ(datagram->Ranges[2].Last, 0xFFFFFFu);

    wire.clear();
    WriteAcknowledgements(wire, true, ranges, 1464);
    EXPECT_EQ(ParseDatagram(wire)->Type, Datagram::Kind::Nak);
}

TEST(RakNetDatagram, AcknowledgementsThatDoNotFitGoInTheNextDatagram)
{
    std::vector<NumberRange> ranges;
    // The ranges 0-1, 3-4, 6-7 and so on leave gaps, so none can be merged. At seven bytes each
    // after a three-byte header, at most 77 fit in 548 bytes: 3 + 77 * 7 is 542.
    for (uint32_t i = 0; i < 1000; ++i)
        ranges.push_back({i * 3, i * 3 + 1});
    std::vector<uint8_t> wire;
    const size_t written = WriteAcknowledgements(wire, false, ranges, 576 - 28);
    EXPECT_LT(written, ranges.size());
    EXPECT_LE(wire.size(), 576u - 28u);
    EXPECT_EQ(ParseDatagram(wire)->Ranges.size(), written);
}

TEST(RakNetDatagram, RefusesMalformedDatagrams)
{
    // In the frame longer than its datagram, the length 0x20 means 32 bits or four bytes, but one
    // follows. In the entry whose index is past the count, both are 2, while the valid indexes are
    // 0 and 1. The backwards range runs from 5 to 4.
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        Bytes({0x04, 0x00, 0x00, 0x00}),                         // not valid
        Bytes({0x84, 0x00, 0x00}),                               // short number
        Bytes({0x84, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),       // empty frame
        Bytes({0x84, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x01}), // frame longer than the datagram
        Bytes({0x84, 0x00, 0x00, 0x00, 0x40, 0x00, 0x08}),       // reliable index cut off
        Bytes({0x84, 0x00, 0x00, 0x00, 0x10, 0x00, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0x01}), // split count 0
        Bytes({0x84, 0x00, 0x00, 0x00, 0x10, 0x00, 0x08, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0x01}), // index past count
        Bytes({0xC0, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00}),       // fewer records than counted
        Bytes({0xC0, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x04, 0x00, 0x00}), // range backwards
        Bytes({0xC0, 0x00, 0x00, 0xFF}),                         // bytes after the records
    };
    for (const std::vector<uint8_t>& bytes : cases)
        EXPECT_FALSE(ParseDatagram(bytes)) << testing::PrintToString(bytes);
}
