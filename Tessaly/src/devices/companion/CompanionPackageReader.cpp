/*
 * Decodes numbers from a borrowed byte span while Offset moves forward. The typed reads go through
 * Unsigned, which assembles the bytes by shifting, so the result does not depend on the byte order
 * of the machine. The span's bytes must outlive the reader and whatever Rest returns.
 */
#include "devices/companion/CompanionPackageReader.h"

#include <bit>

namespace Tessaly
{

CompanionPackageReader::CompanionPackageReader(std::span<const uint8_t> package, size_t offset)
    : Package(package), Offset(offset)
{
}

void CompanionPackageReader::Skip(size_t bytes)
{
    Offset = Has(bytes) ? Offset + bytes : Package.size();
}

uint64_t CompanionPackageReader::Unsigned(size_t count, bool bigEndian)
{
    if (!Has(count))
    {
        // A short read uses up the remainder, so later reads give zeros too instead of misaligned
        // values.
        Offset = Package.size();
        return 0;
    }
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const uint64_t byte = Package[Offset + i];
        // Big-endian 3F 80 00 00 becomes 0x3F800000, which FloatBigEndian returns as 1.0.
        value |= bigEndian ? byte << (8 * (count - 1 - i)) : byte << (8 * i);
    }
    Offset += count;
    return value;
}

uint8_t CompanionPackageReader::U8()
{
    return static_cast<uint8_t>(Unsigned(1, false));
}

int32_t CompanionPackageReader::Int32()
{
    return static_cast<int32_t>(static_cast<uint32_t>(Unsigned(4, false)));
}

float CompanionPackageReader::Float()
{
    return std::bit_cast<float>(static_cast<uint32_t>(Unsigned(4, false)));
}

float CompanionPackageReader::FloatBigEndian()
{
    return std::bit_cast<float>(static_cast<uint32_t>(Unsigned(4, true)));
}

double CompanionPackageReader::DoubleBigEndian()
{
    return std::bit_cast<double>(Unsigned(8, true));
}

std::span<const uint8_t> CompanionPackageReader::Rest()
{
    // The offset can start beyond an empty package, and subspan must not.
    const std::span<const uint8_t> rest = Package.subspan(AtEnd() ? Package.size() : Offset);
    Offset = Package.size();
    return rest;
}

}
