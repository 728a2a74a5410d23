#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Tessaly
{

// Reads the numbers of one received package from a moving offset. The tablet writes its pose
// and its joystick axes in network order and every other number little-endian, so each read
// names its order. Reading past the end gives zeros; callers check Has before they read a
// layout.
class CompanionPackageReader
{
public:
    // The package whole, frame byte first; reading starts at offset.
    explicit CompanionPackageReader(std::span<const uint8_t> package, size_t offset = 1);

    bool Has(size_t bytes) const { return Offset + bytes <= Package.size(); }
    bool AtEnd() const { return Offset >= Package.size(); }
    size_t Remaining() const { return AtEnd() ? 0 : Package.size() - Offset; }
    void Skip(size_t bytes);

    uint8_t U8();
    int32_t Int32();
    float Float();
    float FloatBigEndian();
    double DoubleBigEndian();
    // What is left, as it came.
    std::span<const uint8_t> Rest();

private:
    // The next count bytes as an unsigned number, least significant first unless big-endian.
    uint64_t Unsigned(size_t count, bool bigEndian);

    std::span<const uint8_t> Package;
    size_t Offset;
};

}
