/*
 * Encodes an element tree as binary FBX in memory: a header, the top-level records, a null record
 * and a footer. Each record starts with its end offset and the byte length of its values, which
 * are unknown until the contents are written, so PutElement reserves those words and patches them
 * afterwards. Offsets count from the start of the file, so the header has to be in the same buffer
 * before the first element.
 */
#include <cstring>
#include <type_traits>

#include "FbxElement.h"

namespace FbxFile
{
namespace
{

constexpr char Magic[] = "Kaydara FBX Binary  "; // with its terminating zero: 21 bytes
constexpr size_t NullRecordSize = 13;            // three 32-bit words and a name length, all zero
constexpr unsigned char FooterId[16] = {0xfa, 0xbc, 0xab, 0x09, 0xd0, 0xc8, 0xd4, 0x66,
                                        0xb1, 0x76, 0xfb, 0x83, 0x1c, 0xf7, 0x26, 0x7e};
constexpr unsigned char FooterMagic[16] = {0xf8, 0x5a, 0x8c, 0x6a, 0xde, 0xf5, 0xd9, 0x7e,
                                           0xec, 0xe9, 0x0c, 0xe3, 0x75, 0x8f, 0x29, 0x0b};

class Writer
{
public:
    std::string Out;

    // Copies the bytes in the host's own order; the format is little-endian, so this relies on a
    // little-endian host.
    template <typename T>
    void Put(T value)
    {
        static_assert(std::is_arithmetic_v<T>);
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        Out.append(bytes, sizeof(T));
    }
    void PutText(const std::string& text)
    {
        Put(static_cast<uint32_t>(text.size()));
        Out += text;
    }
    // Three int32_t values give the code, count 3, encoding 0, byte length 12 and then the 12
    // bytes.
    template <typename T>
    void PutArray(char code, const std::vector<T>& values)
    {
        Out += code;
        Put(static_cast<uint32_t>(values.size()));
        Put(uint32_t{0}); // not compressed
        Put(static_cast<uint32_t>(values.size() * sizeof(T)));
        Out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    }
    // Overwrites four bytes already written. It takes an index because Out may move as it grows.
    void Patch(size_t at, uint32_t value) { std::memcpy(&Out[at], &value, sizeof(value)); }

    // Each value follows a one-letter type code, upper case for single values and lower case for
    // arrays. An object name is stored as name, bytes 0 and 1, then class: Cube of class Model
    // takes 4 + 2 + 5 = 11 bytes. The separator is built with an explicit length because its zero
    // byte would otherwise end it.
    void PutValue(const Value& value)
    {
        std::visit(
            [this](const auto& item)
            {
                using T = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    Out += 'I', Put(item);
                else if constexpr (std::is_same_v<T, int64_t>)
                    Out += 'L', Put(item);
                else if constexpr (std::is_same_v<T, float>)
                    Out += 'F', Put(item);
                else if constexpr (std::is_same_v<T, double>)
                    Out += 'D', Put(item);
                else if constexpr (std::is_same_v<T, std::string>)
                    Out += 'S', PutText(item);
                else if constexpr (std::is_same_v<T, ObjectName>)
                    Out += 'S', PutText(item.Name + std::string("\0\x01", 2) + item.Class);
                else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
                    PutArray('i', item);
                else if constexpr (std::is_same_v<T, std::vector<int64_t>>)
                    PutArray('l', item);
                else
                    PutArray('f', item);
            },
            value);
    }

    void PutElement(const Element& element)
    {
        const size_t start = Out.size();
        Put(uint32_t{0}); // end offset, patched below
        Put(static_cast<uint32_t>(element.Values.size()));
        Put(uint32_t{0}); // property list length, patched below
        // The name's length has a single byte, so a name can have at most 255 characters.
        Out += static_cast<char>(element.Name.size());
        Out += element.Name;
        const size_t valuesStart = Out.size();
        for (const Value& value : element.Values)
            PutValue(value);
        // Patched before the children are written, since this length covers the values alone. The
        // word lies 8 bytes in, after the end offset and the value count.
        Patch(start + 8, static_cast<uint32_t>(Out.size() - valuesStart));
        for (const Element& child : element.Children)
            PutElement(child);
        // A nested list ends with a null record; readers also expect one after an element
        // without values.
        if (!element.Children.empty() || element.Values.empty())
            Out.append(NullRecordSize, '\0');
        // The end offset takes in the children and the null record. A first element at offset 27
        // with a one-letter name and one int32_t takes 12 + 1 + 1 + 5 = 19 bytes and ends at 46.
        Patch(start, static_cast<uint32_t>(Out.size()));
    }
};

}

// An empty string means failure, as a successful result holds at least the header and footer.
std::string EncodeBinary(const Element& root, uint32_t version)
{
    Writer writer;
    writer.Out.append(Magic, sizeof(Magic));
    writer.Out += '\x1a';
    writer.Out += '\0';
    writer.Put(version);
    for (const Element& element : root.Children)
        writer.PutElement(element);
    writer.Out.append(NullRecordSize, '\0');

    writer.Out.append(reinterpret_cast<const char*>(FooterId), sizeof(FooterId));
    writer.Out.append(4, '\0');
    // Between 1 and 16 bytes, never 0: a size of 100 gets 12 to reach 112, and a size of 112 gets
    // a full 16.
    const size_t padding = 16 - writer.Out.size() % 16;
    writer.Out.append(padding, '\0');
    writer.Put(version);
    writer.Out.append(120, '\0');
    writer.Out.append(reinterpret_cast<const char*>(FooterMagic), sizeof(FooterMagic));
    // Offsets are 32-bit in this version: a larger file cannot be written.
    if (writer.Out.size() > UINT32_MAX)
        return {};
    // A member of a local is not moved by a plain return, so the move avoids copying the whole
    // file.
    return std::move(writer.Out);
}

}
