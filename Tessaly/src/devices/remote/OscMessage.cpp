/*
 * Reads OSC messages in place from a datagram's bytes. Parse locates the address, the type tags
 * and the first argument; from there NextArgument lets the current tag choose the read, and
 * Next32, Next64 and NextString move one shared cursor forward. Padding can carry that cursor past
 * the last byte, so these reads compare it with the size first. For a bundle, ForEachBundleMessage
 * cuts out the elements and parses each as a message of its own.
 */
#include "devices/remote/OscMessage.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace Tessaly
{

namespace
{

// The first 4-byte boundary after the zero at index.
size_t PastTerminator(size_t index)
{
    // Adding 4 before the division steps past the zero itself: a zero at 3 gives 4, one at 4 gives
    // 8. The result can lie beyond the end of the bytes.
    return (index + 4) / 4 * 4;
}

std::optional<size_t> FindByte(std::span<const uint8_t> bytes, size_t from, uint8_t value)
{
    for (size_t index = from; index < bytes.size(); ++index)
        if (bytes[index] == value)
            return index;
    return std::nullopt;
}

uint32_t BigEndian32(const uint8_t* at)
{
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

template <typename... Args>
void AppendFormatted(std::string& text, const char* format, Args... args)
{
    char piece[64];
    const int written = std::snprintf(piece, sizeof piece, format, args...);
    // snprintf returns the length the whole text would have had, so a piece cut to the buffer is
    // appended as 63 characters, without its terminator.
    if (written > 0)
        text.append(piece, std::min(static_cast<size_t>(written), sizeof piece - 1));
}

constexpr char BundleTag[8] = {'#', 'b', 'u', 'n', 'd', 'l', 'e', '\0'};
constexpr size_t BundleHeaderSize = 16;

}

std::optional<OscMessage> OscMessage::Parse(std::span<const uint8_t> bytes)
{
    const std::optional<size_t> addressEnd = FindByte(bytes, 0, 0);
    if (!addressEnd)
        return std::nullopt;
    // Searching from the address's zero keeps a comma inside the address from being taken for the
    // start of the tags.
    const std::optional<size_t> comma = FindByte(bytes, *addressEnd, ',');
    if (!comma)
        return std::nullopt;
    const std::optional<size_t> tagsEnd = FindByte(bytes, *comma, 0);
    if (!tagsEnd)
        return std::nullopt;
    // With "/a" and two zeros, ",i" and two zeros, then an int32, the address ends at 2, the comma
    // is at 4 and the tags end at 6: the tags start at 5 with length 1, and the cursor at 8.
    OscMessage message(bytes);
    message.AddressLength = *addressEnd;
    message.TypeTagsStart = *comma + 1;
    message.TypeTagsLength = *tagsEnd - message.TypeTagsStart;
    message.Cursor = PastTerminator(*tagsEnd);
    return message;
}

std::string_view OscMessage::Address() const
{
    return {reinterpret_cast<const char*>(Bytes.data()), AddressLength};
}

std::string_view OscMessage::TypeTags() const
{
    return {reinterpret_cast<const char*>(Bytes.data()) + TypeTagsStart, TypeTagsLength};
}

std::optional<uint32_t> OscMessage::Next32()
{
    // The cursor is compared first, since the unsigned subtraction would wrap to a huge count once
    // it is past the end.
    if (Cursor > Bytes.size() || Bytes.size() - Cursor < 4)
        return std::nullopt;
    const uint32_t value = BigEndian32(Bytes.data() + Cursor);
    Cursor += 4;
    return value;
}

std::optional<uint64_t> OscMessage::Next64()
{
    // All 8 bytes are checked before the first half is read, so both reads below have a value and
    // a short argument leaves the cursor in place.
    if (Cursor > Bytes.size() || Bytes.size() - Cursor < 8)
        return std::nullopt;
    const uint64_t high = *Next32();
    return high << 32 | *Next32();
}

int32_t OscMessage::NextInt32()
{
    return static_cast<int32_t>(Next32().value_or(0));
}

float OscMessage::NextFloat()
{
    return std::bit_cast<float>(Next32().value_or(0));
}

OscTaggedArgument OscMessage::NextArgument()
{
    OscTaggedArgument argument;
    if (NextTag >= TypeTagsLength)
        return argument;
    argument.Tag = TypeTags()[NextTag];
    argument.Is = OscTaggedArgument::Kind::Number;
    switch (argument.Tag)
    {
    case 'i':
        argument.Number = NextInt32();
        break;
    case 'h':
        argument.Number = static_cast<double>(static_cast<int64_t>(Next64().value_or(0)));
        break;
    case 'f':
        argument.Number = NextFloat();
        break;
    case 'd':
        argument.Number = std::bit_cast<double>(Next64().value_or(0));
        break;
    case 's':
        argument.Is = OscTaggedArgument::Kind::Text;
        argument.Text = NextString().value_or("");
        break;
    case 'T':
    case 'F':
        argument.Is = OscTaggedArgument::Kind::Truth;
        argument.Number = argument.Tag == 'T' ? 1.0 : 0.0;
        break;
    default:
        // Returns before NextTag moves: this argument's bytes are not skipped, so the tags after
        // it would be read from the wrong place.
        argument.Is = OscTaggedArgument::Kind::Other;
        return argument;
    }
    ++NextTag;
    return argument;
}

std::optional<std::string_view> OscMessage::NextString()
{
    const std::optional<size_t> end = Cursor < Bytes.size() ? FindByte(Bytes, Cursor, 0) : std::nullopt;
    if (!end)
        return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(Bytes.data()) + Cursor, *end - Cursor);
    Cursor = PastTerminator(*end);
    return text;
}

std::string OscMessage::PrintedForm() const
{
    // Reading through a copy leaves this message's cursor alone. The tags are walked from the
    // first one, so the values match them only while no argument has been read yet.
    OscMessage reader = *this;
    std::string text = "[" + std::to_string(Bytes.size()) + " bytes] ";
    text.append(Address()).append(" ").append(TypeTags());
    for (const char tag : TypeTags())
    {
        switch (tag)
        {
        case 'i':
            AppendFormatted(text, " %d", reader.NextInt32());
            break;
        case 'f':
            AppendFormatted(text, " %g", static_cast<double>(reader.NextFloat()));
            break;
        case 's':
            text.append(" ").append(reader.NextString().value_or(""));
            break;
        case 'b':
        {
            const int32_t size = reader.NextInt32();
            // A size that is zero, negative or larger than the rest prints as [0], and the cursor
            // stays just after the size.
            const bool fits = size > 0 && reader.Cursor <= Bytes.size() &&
                              static_cast<size_t>(size) <= Bytes.size() - reader.Cursor;
            AppendFormatted(text, " [%i]", fits ? size : 0);
            if (!fits)
                break;
            for (int32_t index = 0; index < size; ++index)
                AppendFormatted(text, "%02X", static_cast<unsigned>(Bytes[reader.Cursor + index]));
            // A blob is padded to a multiple of 4: a size of 5 moves the cursor by 8.
            reader.Cursor += (static_cast<size_t>(size) + 3) / 4 * 4;
            break;
        }
        case 'd':
            AppendFormatted(text, " %g", std::bit_cast<double>(reader.Next64().value_or(0)));
            break;
        case 'h':
        case 't':
            AppendFormatted(text, " %lld", static_cast<long long>(reader.Next64().value_or(0)));
            break;
        case 'm':
        {
            const uint32_t midi = reader.Next32().value_or(0);
            AppendFormatted(text, " 0x%02X%02X%02X%02X", midi >> 24, (midi >> 16) & 0xFF, (midi >> 8) & 0xFF,
                            midi & 0xFF);
            break;
        }
        case 'T':
            text.append(" true");
            break;
        case 'F':
            text.append(" false");
            break;
        case 'N':
            text.append(" nil");
            break;
        case 'I':
            text.append(" inf");
            break;
        default:
            AppendFormatted(text, " Unknown format: '%c'", tag);
            break;
        }
    }
    return text;
}

bool IsOscBundle(std::span<const uint8_t> datagram)
{
    return datagram.size() >= sizeof BundleTag && std::memcmp(datagram.data(), BundleTag, sizeof BundleTag) == 0;
}

void ForEachBundleMessage(std::span<const uint8_t> datagram, const std::function<void(OscMessage&)>& visit)
{
    size_t offset = BundleHeaderSize;
    while (offset < datagram.size() && datagram.size() - offset >= 4)
    {
        const uint32_t size = BigEndian32(datagram.data() + offset);
        if (size > datagram.size() - offset - 4)
            return;
        if (std::optional<OscMessage> message = OscMessage::Parse(datagram.subspan(offset + 4, size)))
            visit(*message);
        // The size does not count its own 4 bytes: a 12-byte element at offset 16 puts the next
        // one at 32. Even a size of 0 moves on by 4, so the walk ends.
        offset += 4 + size;
    }
}

}
