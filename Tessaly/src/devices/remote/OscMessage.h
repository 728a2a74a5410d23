#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tessaly
{

// One argument of a message as its type tag gives it.
struct OscTaggedArgument
{
    enum class Kind
    {
        // The type tags ended: the message carries no further argument.
        Missing,
        // 'i' int32, 'h' int64, 'f' float32 or 'd' double; an int64 past 2^53 is rounded.
        Number,
        // 's'.
        Text,
        // 'T' or 'F', which carry no bytes.
        Truth,
        // Any other tag: not read.
        Other,
    };

    Kind Is = Kind::Missing;
    char Tag = 0;
    double Number = 0.0;
    std::string_view Text;
};

// One OSC 1.0 message inside a received datagram: its address, its type tags and a cursor over
// its arguments. A view: valid while the datagram's bytes are. No read goes past the message;
// a value that would is missing (0, 0.0, none).
class OscMessage
{
public:
    // None when the address or the type-tag string is not terminated inside the bytes.
    static std::optional<OscMessage> Parse(std::span<const uint8_t> bytes);

    std::string_view Address() const;
    // The type tags, without their leading ",".
    std::string_view TypeTags() const;
    size_t Length() const { return Bytes.size(); }

    // The next argument read by its type tag. The cursor stays on an argument of any other tag,
    // so every later read gives that argument again.
    OscTaggedArgument NextArgument();

    // "[<n> bytes] <address> <type tags>" and each argument as its tag gives it.
    std::string PrintedForm() const;

private:
    explicit OscMessage(std::span<const uint8_t> bytes) : Bytes(bytes) {}

    // Big-endian, as on the wire: the next bytes read as the type asked for.
    int32_t NextInt32();
    float NextFloat();
    std::optional<std::string_view> NextString();
    std::optional<uint32_t> Next32();
    std::optional<uint64_t> Next64();

    std::span<const uint8_t> Bytes;
    size_t AddressLength = 0;
    size_t TypeTagsStart = 0;
    size_t TypeTagsLength = 0;
    size_t NextTag = 0;
    size_t Cursor = 0;
};

// A datagram that starts with "#bundle" and a zero byte.
bool IsOscBundle(std::span<const uint8_t> datagram);
// Each element of a bundle that parses as a message, in order; an element whose size runs past
// the datagram ends the walk.
void ForEachBundleMessage(std::span<const uint8_t> datagram, const std::function<void(OscMessage&)>& visit);

}
