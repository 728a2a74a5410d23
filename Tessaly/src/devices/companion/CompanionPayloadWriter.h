#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Tessaly
{

// Appends the numbers of an outgoing companion package, every one little-endian.
class CompanionPayloadWriter
{
public:
    void U8(uint8_t value) { Bytes.push_back(value); }
    void U32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            Bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void F32(float value) { U32(std::bit_cast<uint32_t>(value)); }
    // 8-bit characters without a terminating zero.
    void Text(std::string_view text) { Bytes.insert(Bytes.end(), text.begin(), text.end()); }
    void LengthAndText(std::string_view text)
    {
        I32(static_cast<int32_t>(text.size()));
        Text(text);
    }

    std::vector<uint8_t> Bytes;
};

}
