// A datagram (or stream line) from the motion-capture server through the stand-in client's frame
// reader. A frame it accepts must come out the same when written and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ViconWire.h"

namespace
{

bool SameFrame(const ViconWire::Frame& a, const ViconWire::Frame& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t subject = 0; subject < a.size(); ++subject)
    {
        if (a[subject].Name != b[subject].Name || a[subject].Segments.size() != b[subject].Segments.size())
            return false;
        for (size_t segment = 0; segment < a[subject].Segments.size(); ++segment)
        {
            const ViconWire::Segment& x = a[subject].Segments[segment];
            const ViconWire::Segment& y = b[subject].Segments[segment];
            if (x.Name != y.Name || x.Global != y.Global || x.Local != y.Local || x.Static != y.Static)
                return false;
        }
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string datagram(reinterpret_cast<const char*>(data), size);
    ViconWire::Frame frame;
    if (!ViconWire::DecodeFrame(datagram, frame))
        return 0;
    std::string line = ViconWire::EncodeFrame(frame);
    line.pop_back();
    ViconWire::Frame again;
    if (!ViconWire::DecodeFrame(line, again) || !SameFrame(frame, again))
        __builtin_trap();
    return 0;
}
