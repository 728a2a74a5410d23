/*
 * Turns numbers, magic and socket addresses into wire bytes and back. The wider writers are built
 * from the narrower ones, so byte order is settled in the 16-bit and 24-bit routines. The readers
 * share one cursor and one failure flag, and a read that finds too few bytes clears the flag for
 * good. A caller can therefore read a whole message and test IsOk once at the end.
 */
#include "devices/companion/raknet/RakNetWire.h"

#include <cstring>

namespace Tessaly::RakNet
{

void ByteWriter::U16(uint16_t value)
{
    U8(static_cast<uint8_t>(value >> 8));
    U8(static_cast<uint8_t>(value));
}

void ByteWriter::U24(uint32_t value)
{
    U8(static_cast<uint8_t>(value));
    U8(static_cast<uint8_t>(value >> 8));
    U8(static_cast<uint8_t>(value >> 16));
}

void ByteWriter::U32(uint32_t value)
{
    U16(static_cast<uint16_t>(value >> 16));
    U16(static_cast<uint16_t>(value));
}

void ByteWriter::U64(uint64_t value)
{
    U32(static_cast<uint32_t>(value >> 32));
    U32(static_cast<uint32_t>(value));
}

void ByteWriter::Address(const sockaddr_in& address)
{
    U8(4);
    uint8_t bytes[4];
    std::memcpy(bytes, &address.sin_addr.s_addr, sizeof bytes);
    for (uint8_t byte : bytes)
        U8(static_cast<uint8_t>(~byte));
    // U16 puts the high byte first itself, so it needs the port in host order.
    U16(ntohs(address.sin_port));
}

bool ByteReader::Has(size_t count)
{
    // Position never passes the end, so the subtraction cannot wrap, while adding a huge count to
    // Position could.
    if (Ok && Bytes.size() - Position >= count)
        return true;
    Ok = false;
    return false;
}

uint8_t ByteReader::U8()
{
    return Has(1) ? Bytes[Position++] : 0;
}

uint16_t ByteReader::U16()
{
    if (!Has(2))
        return 0;
    const uint16_t value = static_cast<uint16_t>(Bytes[Position] << 8 | Bytes[Position + 1]);
    Position += 2;
    return value;
}

uint32_t ByteReader::U24()
{
    if (!Has(3))
        return 0;
    // Low byte first: 01 02 00 reads as 513.
    const uint32_t value = Bytes[Position] | Bytes[Position + 1] << 8 | Bytes[Position + 2] << 16;
    Position += 3;
    return value;
}

uint32_t ByteReader::U32()
{
    // Read in its own statement because the operands of | have no fixed evaluation order, and the
    // high half must come first.
    const uint32_t high = U16();
    return high << 16 | U16();
}

uint64_t ByteReader::U64()
{
    const uint64_t high = U32();
    return high << 32 | U32();
}

bool ByteReader::Magic()
{
    const std::span<const uint8_t> magic = Take(sizeof OfflineMagic);
    // Ok is tested first because a short read leaves an empty span that must not be compared. A
    // mismatch leaves Ok set and the 16 bytes consumed.
    return Ok && std::memcmp(magic.data(), OfflineMagic, sizeof OfflineMagic) == 0;
}

// IPv6: family, port, flow info, 16 address bytes and the scope.
bool ByteReader::SkipAddress()
{
    const uint8_t version = U8();
    if (version == 4)
        Take(6);
    else if (version == 6)
        Take(2 + 2 + 4 + 16 + 4);
    else
        Ok = false;
    return Ok;
}

std::span<const uint8_t> ByteReader::Take(size_t count)
{
    if (!Has(count))
        return {};
    const std::span<const uint8_t> taken = Bytes.subspan(Position, count);
    Position += count;
    return taken;
}

std::span<const uint8_t> ByteReader::Rest()
{
    return Take(Remaining());
}

}
