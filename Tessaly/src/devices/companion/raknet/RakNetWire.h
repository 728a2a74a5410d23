#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The byte-level pieces of the RakNet wire protocol: message identifiers of the handshake, the
// offline-message magic, and readers and writers of its number and address forms. Multi-byte
// numbers are big-endian, except the 24-bit counters, which are little-endian.
namespace Tessaly::RakNet
{

namespace Id
{
constexpr uint8_t ConnectedPing = 0;
constexpr uint8_t UnconnectedPing = 1;
constexpr uint8_t UnconnectedPingOpenConnections = 2;
constexpr uint8_t ConnectedPong = 3;
constexpr uint8_t OpenConnectionRequest1 = 5;
constexpr uint8_t OpenConnectionReply1 = 6;
constexpr uint8_t OpenConnectionRequest2 = 7;
constexpr uint8_t OpenConnectionReply2 = 8;
constexpr uint8_t ConnectionRequest = 9;
constexpr uint8_t ConnectionRequestAccepted = 16;
constexpr uint8_t AlreadyConnected = 18;
constexpr uint8_t NewIncomingConnection = 19;
constexpr uint8_t NoFreeIncomingConnections = 20;
constexpr uint8_t DisconnectionNotification = 21;
constexpr uint8_t InvalidPassword = 24;
constexpr uint8_t UnconnectedPong = 28;
}

constexpr uint8_t OfflineMagic[16] = {0x00, 0xFF, 0xFF, 0x00, 0xFE, 0xFE, 0xFE, 0xFE,
                                      0xFD, 0xFD, 0xFD, 0xFD, 0x12, 0x34, 0x56, 0x78};
// Addresses a connection request accepted lists besides the remote system's own.
constexpr size_t InternalAddressCount = 10;
constexpr uint16_t MaximumMtu = 1492;
constexpr uint16_t MinimumMtu = 400;
// IPv4 and UDP headers, which RakNet counts into the MTU.
constexpr uint16_t UdpHeaderSize = 28;
constexpr uint32_t Uint24Mask = 0xFFFFFF;

class ByteWriter
{
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : Out(out) {}

    void U8(uint8_t value) { Out.push_back(value); }
    void U16(uint16_t value);
    void U24(uint32_t value);
    void U32(uint32_t value);
    void U64(uint64_t value);
    void Bytes(std::span<const uint8_t> bytes) { Out.insert(Out.end(), bytes.begin(), bytes.end()); }
    void Magic() { Bytes(OfflineMagic); }
    // Version 4, the address bytes inverted, the port.
    void Address(const sockaddr_in& address);

private:
    std::vector<uint8_t>& Out;
};

// Reads until the bytes run out; from then on every read gives 0 and Ok is false.
class ByteReader
{
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : Bytes(bytes) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U24();
    uint32_t U32();
    uint64_t U64();
    bool Magic();
    // Skips an IPv4 or IPv6 address; false for any other version.
    bool SkipAddress();
    std::span<const uint8_t> Take(size_t count);
    std::span<const uint8_t> Rest();
    size_t Remaining() const { return Ok ? Bytes.size() - Position : 0; }
    bool IsOk() const { return Ok; }

private:
    bool Has(size_t count);

    std::span<const uint8_t> Bytes;
    size_t Position = 0;
    bool Ok = true;
};

// a is ahead of b by less than half the 24-bit range.
inline bool Uint24Ahead(uint32_t a, uint32_t b)
{
    const uint32_t distance = (a - b) & Uint24Mask;
    return distance != 0 && distance < 0x800000;
}

}
