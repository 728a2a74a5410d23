/*
 * Serves sequential reads from a descriptor through one refillable buffer, bypassing it when a
 * request still lacks 64 KiB or more. The reads go through Take, which advances Consumed only on
 * success. The first failure sets Broken, after which Left gives zero and every non-empty read
 * fails.
 */
#include "takes/FileByteReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Tessaly
{

namespace
{

constexpr size_t BufferBytes = size_t{64} << 10;

}

FileByteReader::~FileByteReader()
{
    if (Descriptor >= 0)
        ::close(Descriptor);
}

std::string FileByteReader::Rest()
{
    std::string rest(static_cast<size_t>(Left()), '\0');
    if (!Take(rest.data(), rest.size()))
        return {};
    return rest;
}

std::optional<size_t> FileByteReader::ReadCount(size_t elementBytes)
{
    uint64_t count = 0;
    if (!Read(count))
        return std::nullopt;
    // Dividing keeps a huge count from overflowing a product: with 20 bytes left and 8-byte
    // elements, a count of 2 passes and 3 fails.
    if (count > Left() / elementBytes)
    {
        Fail();
        return std::nullopt;
    }
    return static_cast<size_t>(count);
}

bool FileByteReader::Take(void* into, size_t bytes)
{
    if (bytes > Left())
        return Fail();
    // An empty list has no memory to copy into.
    if (bytes == 0)
        return true;
    auto* target = static_cast<char*>(into);
    const size_t buffered = std::min(bytes, Buffer.size() - BufferAt);
    std::memcpy(target, Buffer.data() + BufferAt, buffered);
    BufferAt += buffered;
    size_t left = bytes - buffered;
    if (left >= BufferBytes)
    {
        // Room equals the need, so nothing past the request is read and the drained buffer stays
        // in step with the file offset.
        if (ReadFromFile(target + buffered, left, left) < left)
            return Fail();
    }
    else if (left > 0)
    {
        // Refilled with what the file holds next, up to its size as opened.
        Buffer.resize(static_cast<size_t>(std::min<uint64_t>(BufferBytes, Size - Consumed - buffered)));
        // Trimmed to what arrived; bytes beyond this request serve later reads.
        Buffer.resize(ReadFromFile(Buffer.data(), Buffer.size(), left));
        BufferAt = 0;
        if (Buffer.size() < left)
            return Fail();
        std::memcpy(target + buffered, Buffer.data(), left);
        BufferAt = left;
    }
    Consumed += bytes;
    return true;
}

size_t FileByteReader::ReadFromFile(char* into, size_t room, size_t needed)
{
    size_t got = 0;
    while (got < needed)
    {
        const ssize_t count = ::read(Descriptor, into + got, room - got);
        // A signal can interrupt a read before any data came; that is no failure.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        got += static_cast<size_t>(count);
    }
    return got;
}

bool FileByteReader::Fail()
{
    Broken = true;
    return false;
}

}
