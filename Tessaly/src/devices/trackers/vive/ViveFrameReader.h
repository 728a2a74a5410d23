#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tessaly::Vive
{

// Cuts the tracker service's byte stream into its "%" ... "&" frames. Bytes are kept across
// reads, so a frame split over several reads comes out whole and every frame of a read comes
// out, in order. Bytes outside a frame are dropped with a line; a frame that grows past
// MaxFrameBytes without its end is dropped the same way.
class ViveFrameReader
{
public:
    static constexpr size_t MaxFrameBytes = 1 << 20;

    void Append(std::string_view bytes);
    // The text of the next complete non-empty frame, without its marks; false when none is left.
    bool Next(std::string& text);

private:
    void Drop(size_t count);

    std::string Buffer;
    size_t Scanned = 0; // bytes after the "%" at the front already known to hold no "&"
};

}
