#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "devices/companion/CompanionPeer.h"

// The connected datagram: a flag byte, then either acknowledgement ranges (ACK or NAK) or a
// 24-bit datagram number followed by frames, each carrying one message or one fragment of a
// split message.
namespace Tessaly::RakNet
{

constexpr uint8_t DatagramValid = 0x80;
constexpr uint8_t DatagramAck = 0x40;
constexpr uint8_t DatagramNak = 0x20;
constexpr uint8_t DatagramContinuousSend = 0x08;
constexpr uint8_t DatagramNeedsBandAs = 0x04;
constexpr size_t DataDatagramHeaderSize = 4;
// Flags, bit length, reliable index, sequence index, order index and channel, split fields.
constexpr size_t MaximumFrameHeaderSize = 1 + 2 + 3 + 3 + 3 + 1 + 10;

struct SplitInfo
{
    uint32_t Count = 0;
    uint16_t Id = 0;
    uint32_t Index = 0;
};

struct FrameHeader
{
    PacketReliability Reliability = PacketReliability::Unreliable;
    uint32_t ReliableIndex = 0;
    uint32_t SequenceIndex = 0;
    uint32_t OrderIndex = 0;
    uint8_t Channel = 0;
    std::optional<SplitInfo> Split;
};

struct Frame
{
    FrameHeader Header;
    std::span<const uint8_t> Payload; // never empty
};

struct NumberRange
{
    uint32_t First = 0;
    uint32_t Last = 0;
};

struct Datagram
{
    enum class Kind : uint8_t
    {
        Data,
        Ack,
        Nak,
    };
    Kind Type = Kind::Data;
    uint32_t Number = 0;
    std::vector<Frame> Frames;       // Data
    std::vector<NumberRange> Ranges; // Ack and Nak
};

// Receipt variants travel as their plain reliability.
PacketReliability WireReliability(PacketReliability reliability);
bool IsReliable(PacketReliability reliability);
bool IsSequenced(PacketReliability reliability);
bool IsOrdered(PacketReliability reliability);

// Nothing for bytes that are no well-formed datagram; the frames point into the bytes.
std::optional<Datagram> ParseDatagram(std::span<const uint8_t> bytes);

size_t FrameHeaderSize(const FrameHeader& header);
void WriteDataHeader(std::vector<uint8_t>& out, uint32_t number);
void WriteFrame(std::vector<uint8_t>& out, const FrameHeader& header, std::span<const uint8_t> payload);
// Ranges as long as the datagram size allows, from the front; returns how many went in.
size_t WriteAcknowledgements(std::vector<uint8_t>& out, bool nak, std::span<const NumberRange> ranges,
                             size_t datagramSize);

}
