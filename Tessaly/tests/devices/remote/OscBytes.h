/*
 * Builds OSC packets byte by byte for tests that need full control over what is sent. OscBytes
 * lays out one message and OscBundle wraps finished ones, both using the same helpers for padded
 * strings and big-endian numbers. Padding is counted from the start of the buffer, so each part
 * has to end on a four-byte boundary for the next to be aligned.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace TessalyTest
{

using OscArgument = std::variant<int32_t, int64_t, float, double, std::string>;

// At least one zero is added, since it ends the string: "abc" takes 4 bytes and "abcd" takes 8.
inline void AppendPadded(std::vector<uint8_t>& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    do
        bytes.push_back(0);
    while (bytes.size() % 4 != 0);
}

inline void AppendBigEndian(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

inline void AppendBigEndian64(std::vector<uint8_t>& bytes, uint64_t value)
{
    AppendBigEndian(bytes, static_cast<uint32_t>(value >> 32));
    AppendBigEndian(bytes, static_cast<uint32_t>(value));
}

// An OSC 1.0 message as a sender lays it out; the type tags are given, not derived, so a test
// can make them disagree with the arguments.
inline std::vector<uint8_t> OscBytes(const std::string& address, const std::string& typeTags,
                                     const std::vector<OscArgument>& arguments = {})
{
    std::vector<uint8_t> bytes;
    AppendPadded(bytes, address);
    AppendPadded(bytes, "," + typeTags);
    for (const OscArgument& argument : arguments)
    {
        if (const int32_t* number = std::get_if<int32_t>(&argument))
            AppendBigEndian(bytes, static_cast<uint32_t>(*number));
        else if (const int64_t* wide = std::get_if<int64_t>(&argument))
            AppendBigEndian64(bytes, static_cast<uint64_t>(*wide));
        else if (const float* real = std::get_if<float>(&argument))
            AppendBigEndian(bytes, std::bit_cast<uint32_t>(*real));
        else if (const double* wideReal = std::get_if<double>(&argument))
            AppendBigEndian64(bytes, std::bit_cast<uint64_t>(*wideReal));
        else
            AppendPadded(bytes, std::get<std::string>(argument));
    }
    return bytes;
}

inline std::vector<uint8_t> OscBundle(const std::vector<std::vector<uint8_t>>& elements)
{
    std::vector<uint8_t> bytes;
    AppendPadded(bytes, "#bundle");
    // The two halves form the 64-bit time tag 1, which OSC defines as "immediately".
    AppendBigEndian(bytes, 0);
    AppendBigEndian(bytes, 1);
    for (const std::vector<uint8_t>& element : elements)
    {
        // Each element follows its own size. An element may itself be a bundle, since that is also
        // just bytes.
        AppendBigEndian(bytes, static_cast<uint32_t>(element.size()));
        bytes.insert(bytes.end(), element.begin(), element.end());
    }
    return bytes;
}

}
