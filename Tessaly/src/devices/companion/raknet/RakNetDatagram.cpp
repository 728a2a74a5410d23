/*
 * Converts between the bytes of a connected datagram and the Datagram structure. ParseDatagram
 * reads the flag byte and passes the rest to ReadRanges or, frame by frame, to ReadFrame; one
 * malformed record rejects the whole datagram. The writers append to the caller's buffer, so a
 * data datagram is WriteDataHeader followed by a WriteFrame for each frame. The optional fields of
 * a frame follow from its reliability and split flag, and ReadFrame, FrameHeaderSize and
 * WriteFrame have to agree on them.
 */
#include "devices/companion/raknet/RakNetDatagram.h"

#include "devices/companion/raknet/RakNetWire.h"

namespace Tessaly::RakNet
{

namespace
{

constexpr uint8_t FrameSplitFlag = 0x10;
// A range record: single flag, one or two 24-bit numbers.
constexpr size_t LargestRangeRecord = 7;

// The count comes from the sender, so the loop also stops once the reader has failed. Bytes left
// over after the last range make the datagram malformed too.
bool ReadRanges(ByteReader& reader, std::vector<NumberRange>& ranges)
{
    const uint16_t count = reader.U16();
    for (uint16_t i = 0; i < count && reader.IsOk(); ++i)
    {
        NumberRange range;
        const bool single = reader.U8() != 0;
        range.First = reader.U24();
        range.Last = single ? range.First : reader.U24();
        // Code that walks the ranges can rely on First <= Last; a reversed pair such as 9 to 4
        // rejects the datagram.
        if (range.Last < range.First)
            return false;
        ranges.push_back(range);
    }
    return reader.IsOk() && reader.Remaining() == 0;
}

bool ReadFrame(ByteReader& reader, Frame& frame)
{
    const uint8_t flags = reader.U8();
    FrameHeader& header = frame.Header;
    // The top three bits carry the reliability: flags of 0x70 give 0x70 >> 5 = 3, with bit 0x10
    // left over to mark a split.
    header.Reliability = WireReliability(static_cast<PacketReliability>(flags >> 5));
    const uint16_t bits = reader.U16();
    if (IsReliable(header.Reliability))
        header.ReliableIndex = reader.U24();
    if (IsSequenced(header.Reliability))
        header.SequenceIndex = reader.U24();
    if (IsSequenced(header.Reliability) || IsOrdered(header.Reliability))
    {
        header.OrderIndex = reader.U24();
        header.Channel = reader.U8();
    }
    if (flags & FrameSplitFlag)
    {
        SplitInfo split;
        split.Count = reader.U32();
        split.Id = reader.U16();
        split.Index = reader.U32();
        // Guarantees Index < Count for whoever joins the fragments. Count itself has no upper
        // limit here.
        if (split.Count == 0 || split.Index >= split.Count)
            return false;
        header.Split = split;
    }
    // The length travels in bits and is rounded up to whole bytes: 17 bits give (17 + 7) / 8 = 3.
    const size_t length = (bits + 7u) / 8u;
    frame.Payload = reader.Take(length);
    return reader.IsOk() && length > 0;
}

}

PacketReliability WireReliability(PacketReliability reliability)
{
    switch (reliability)
    {
    case PacketReliability::UnreliableWithAckReceipt:
        return PacketReliability::Unreliable;
    case PacketReliability::ReliableWithAckReceipt:
        return PacketReliability::Reliable;
    case PacketReliability::ReliableOrderedWithAckReceipt:
        return PacketReliability::ReliableOrdered;
    default:
        return reliability;
    }
}

bool IsReliable(PacketReliability reliability)
{
    reliability = WireReliability(reliability);
    return reliability == PacketReliability::Reliable || reliability == PacketReliability::ReliableOrdered ||
           reliability == PacketReliability::ReliableSequenced;
}

bool IsSequenced(PacketReliability reliability)
{
    return reliability == PacketReliability::UnreliableSequenced ||
           reliability == PacketReliability::ReliableSequenced;
}

bool IsOrdered(PacketReliability reliability)
{
    // False for sequenced frames although they carry an order index as well, which is why the
    // callers test IsSequenced alongside.
    return WireReliability(reliability) == PacketReliability::ReliableOrdered;
}

std::optional<Datagram> ParseDatagram(std::span<const uint8_t> bytes)
{
    ByteReader reader(bytes);
    const uint8_t flags = reader.U8();
    if (!reader.IsOk() || !(flags & DatagramValid))
        return std::nullopt;
    Datagram datagram;
    if (flags & (DatagramAck | DatagramNak))
    {
        // ACK wins when both bits are set.
        datagram.Type = flags & DatagramAck ? Datagram::Kind::Ack : Datagram::Kind::Nak;
        if (!ReadRanges(reader, datagram.Ranges))
            return std::nullopt;
        return datagram;
    }
    datagram.Number = reader.U24();
    if (!reader.IsOk())
        return std::nullopt;
    // Frames have no count; they simply run to the end of the datagram.
    while (reader.Remaining() > 0)
    {
        Frame frame;
        if (!ReadFrame(reader, frame))
            return std::nullopt;
        datagram.Frames.push_back(frame);
    }
    return datagram;
}

size_t FrameHeaderSize(const FrameHeader& header)
{
    // Flags and bit length take 3 bytes. A split ReliableOrdered frame comes to 3 + 3 + 4 + 10 =
    // 20.
    size_t size = 3;
    if (IsReliable(header.Reliability))
        size += 3;
    if (IsSequenced(header.Reliability))
        size += 3;
    if (IsSequenced(header.Reliability) || IsOrdered(header.Reliability))
        size += 4;
    if (header.Split)
        size += 10;
    return size;
}

void WriteDataHeader(std::vector<uint8_t>& out, uint32_t number)
{
    ByteWriter writer(out);
    writer.U8(DatagramValid | DatagramNeedsBandAs);
    writer.U24(number);
}

void WriteFrame(std::vector<uint8_t>& out, const FrameHeader& header, std::span<const uint8_t> payload)
{
    ByteWriter writer(out);
    const auto reliability = WireReliability(header.Reliability);
    writer.U8(static_cast<uint8_t>(static_cast<uint8_t>(reliability) << 5 | (header.Split ? FrameSplitFlag : 0)));
    // The bit length has 16 bits, so a payload must not exceed 8191 bytes (65528 bits).
    writer.U16(static_cast<uint16_t>(payload.size() * 8));
    if (IsReliable(reliability))
        writer.U24(header.ReliableIndex);
    if (IsSequenced(reliability))
        writer.U24(header.SequenceIndex);
    if (IsSequenced(reliability) || IsOrdered(reliability))
    {
        writer.U24(header.OrderIndex);
        writer.U8(header.Channel);
    }
    if (header.Split)
    {
        writer.U32(header.Split->Count);
        writer.U16(header.Split->Id);
        writer.U32(header.Split->Index);
    }
    writer.Bytes(payload);
}

size_t WriteAcknowledgements(std::vector<uint8_t>& out, bool nak, std::span<const NumberRange> ranges,
                             size_t datagramSize)
{
    // Reckons with the largest record for each range, so the result fits whatever the mix: a size
    // of 1400 gives (1400 - 3) / 7 = 199 ranges. The 3 bytes are the flags and the count; a
    // smaller datagramSize would wrap the subtraction.
    size_t count = (datagramSize - 3) / LargestRangeRecord;
    if (count > ranges.size())
        count = ranges.size();
    if (count > 0xFFFF)
        count = 0xFFFF;
    ByteWriter writer(out);
    writer.U8(DatagramValid | (nak ? DatagramNak : DatagramAck));
    writer.U16(static_cast<uint16_t>(count));
    for (const NumberRange& range : ranges.first(count))
    {
        const bool single = range.First == range.Last;
        writer.U8(single ? 1 : 0);
        writer.U24(range.First);
        if (!single)
            writer.U24(range.Last);
    }
    return count;
}

}
