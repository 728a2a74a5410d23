#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "takes/KeyFrameList.h"

namespace Tessaly
{

// Reads an open file front to back as ByteReader reads a file image, without holding the file in
// memory first: small values come through a buffer, a list's elements are read straight into the
// list. Once a read fails every later read fails. Closes the descriptor.
class FileByteReader
{
public:
    FileByteReader(int descriptor, uint64_t size) : Descriptor(descriptor), Size(size) {}
    ~FileByteReader();
    FileByteReader(const FileByteReader&) = delete;
    FileByteReader& operator=(const FileByteReader&) = delete;

    bool Failed() const { return Broken; }
    // What the file held past the last read when it was opened; nothing after a failure.
    uint64_t Left() const { return Broken ? 0 : Size - Consumed; }
    // The bytes that follow the last read, to the file's end as it was opened.
    std::string Rest();

    template <typename T>
        requires std::is_trivially_copyable_v<T>
    bool Read(T& value)
    {
        return Take(&value, sizeof(T));
    }

    // A u64 count, then that many elements. A count the bytes left cannot hold fails before
    // anything is allocated.
    template <typename T>
    bool ReadList(KeyFrameList<T>& list)
    {
        list.clear();
        const std::optional<size_t> count = ReadCount(sizeof(T));
        return count && list.Assign(*count, [&](void* into, size_t bytes) { return Take(into, bytes); });
    }

private:
    // A list's u64 count, when the bytes left hold that many elements of the size.
    std::optional<size_t> ReadCount(size_t elementBytes);
    // The next bytes into place: what the buffer holds, then straight from the file for a run
    // larger than the buffer; false, and broken, when the file ends first.
    bool Take(void* into, size_t bytes);
    // Reads the file into room bytes until at least needed came or it ends; how many came.
    size_t ReadFromFile(char* into, size_t room, size_t needed);
    bool Fail();

    const int Descriptor;
    const uint64_t Size;
    uint64_t Consumed = 0;
    std::string Buffer;
    size_t BufferAt = 0;
    bool Broken = false;
};

}
