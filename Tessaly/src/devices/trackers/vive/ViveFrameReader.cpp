/*
 * Cuts a byte stream into the texts between '%' and '&' marks. Append only collects bytes; the
 * caller then calls Next until it returns false, which leaves an unfinished frame waiting for more
 * bytes unless it has grown too long. Bytes outside a frame are dropped, and logged unless they
 * are blank.
 */
#include "devices/trackers/vive/ViveFrameReader.h"

#include <algorithm>
#include <cstddef>

#include "core/Log.h"

namespace Tessaly::Vive
{

namespace
{

constexpr char FrameStart = '%';
constexpr char FrameEnd = '&';
// A malformed stretch is quoted only this far in its line.
constexpr size_t QuotedBytes = 256;

}

void ViveFrameReader::Append(std::string_view bytes)
{
    Buffer.append(bytes);
}

// Whitespace between frames is no fault of the stream.
void ViveFrameReader::Drop(size_t count)
{
    const bool blank = std::all_of(Buffer.begin(), Buffer.begin() + static_cast<std::ptrdiff_t>(count),
                                   [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    if (!blank)
        TESSALY_LOG_AS("GetViveLatestPacket", Level::Error,
                       "Malformed input packet: " + Buffer.substr(0, std::min(count, QuotedBytes)));
    Buffer.erase(0, count);
    Scanned = 0;
}

bool ViveFrameReader::Next(std::string& text)
{
    for (;;)
    {
        const size_t start = Buffer.find(FrameStart);
        if (start == std::string::npos)
        {
            if (!Buffer.empty())
                Drop(Buffer.size());
            return false;
        }
        if (start > 0)
            Drop(start);

        // Scanned counts the bytes after '%' already searched: "%abc" leaves 3, so the next search
        // begins at offset 4.
        const size_t end = Buffer.find(FrameEnd, 1 + Scanned);
        if (end == std::string::npos)
        {
            Scanned = Buffer.size() - 1;
            // Without a limit a lost end mark would let the buffer keep growing.
            if (Buffer.size() > MaxFrameBytes)
                Drop(Buffer.size());
            return false;
        }
        // For "%ab&" end is 3 and two characters are taken.
        text.assign(Buffer, 1, end - 1);
        Buffer.erase(0, end + 1);
        Scanned = 0;
        if (!text.empty())
            return true;
        TESSALY_LOG_AS("GetViveLatestPacket", Level::Error,
                       "Input buffer data is empty. Maybe there is something wrong with the socket?");
    }
}

}
