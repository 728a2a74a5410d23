#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/FileImage.h"
#include "takes/KeyFrameList.h"

namespace Tessaly
{

// Reads a file image front to back. Once a read fails every later read fails, as a stream does.
class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes) : Bytes(bytes) {}

    bool Failed() const { return Broken; }
    size_t Left() const { return Broken ? 0 : Bytes.size() - Position; }
    // What follows the last read; nothing after a failure.
    std::string_view Rest() const { return Broken ? std::string_view() : Bytes.substr(Position); }

    template <typename T>
        requires std::is_trivially_copyable_v<T>
    bool Read(T& value)
    {
        if (Left() < sizeof(T))
            return Fail();
        std::memcpy(&value, Bytes.data() + Position, sizeof(T));
        Position += sizeof(T);
        return true;
    }

    // A u64 count, then that many elements. A count the bytes left cannot hold fails before
    // anything is allocated. Each element is built from its bytes once, never set to a value
    // first.
    template <typename T>
    bool ReadList(KeyFrameList<T>& list)
    {
        list.clear();
        uint64_t count = 0;
        if (!Read(count))
            return false;
        if (count > Left() / sizeof(T))
            return Fail();
        return list.Assign(static_cast<size_t>(count), [&](void* into, size_t bytes) {
            std::memcpy(into, Bytes.data() + Position, bytes);
            Position += bytes;
            return true;
        });
    }

private:
    bool Fail()
    {
        Broken = true;
        return false;
    }

    std::string_view Bytes;
    size_t Position = 0;
    bool Broken = false;
};

// Appends the value's bytes as they lie in memory.
template <typename T>
    requires std::is_trivially_copyable_v<T>
void AppendBytes(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// A u64 count, then the elements, pointed at: the list stays unchanged until the image is written.
template <typename T>
void AppendList(FileImage& out, const KeyFrameList<T>& list)
{
    out.AppendValue(static_cast<uint64_t>(list.size()));
    list.ForEachRun([&](const T* first, size_t count) {
        out.Refer(std::string_view(reinterpret_cast<const char*>(first), count * sizeof(T)));
    });
}

}
