// A slot descriptor of the shared frame ring as the other side may have left it: the input is
// the slot index (4 bytes) and the descriptor's 64 bytes. Whatever Read accepts lies inside
// its slot, and every byte of it can be read.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "devices/webrtc/link/FrameRing.h"

using Tessaly::WebRTC::FrameDescription;
using Tessaly::WebRTC::FrameRing;

namespace
{

constexpr size_t SlotBytes = 64 * 1024;
constexpr size_t HeaderBytes = 64;
constexpr size_t DescriptorBytes = 64;

struct Ring
{
    std::unique_ptr<FrameRing> Core;
    uint8_t* Shared = nullptr;

    Ring()
    {
        std::string error;
        Core = FrameRing::Create(SlotBytes, error);
        if (!Core)
            std::abort();
        void* mapped = mmap(nullptr, HeaderBytes + FrameRing::SlotCount * DescriptorBytes, PROT_READ | PROT_WRITE,
                            MAP_SHARED, Core->Descriptor(), 0);
        if (mapped == MAP_FAILED)
            std::abort();
        Shared = static_cast<uint8_t*>(mapped);
    }
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Ring ring;
    if (size < 4 + DescriptorBytes)
        return 0;
    uint32_t slot = 0;
    std::memcpy(&slot, data, sizeof(slot));
    const uint32_t target = slot % FrameRing::SlotCount;
    std::memcpy(ring.Shared + HeaderBytes + target * DescriptorBytes, data + 4, DescriptorBytes);
    FrameDescription frame;
    const uint8_t* pixels = nullptr;
    if (ring.Core->Read(slot, frame, pixels))
    {
        const uint64_t span = uint64_t{frame.Stride} * (frame.Height - 1) + uint64_t{frame.Width} * 4;
        if (frame.Width == 0 || frame.Height == 0 || frame.Stride < frame.Width * uint64_t{4} || span > SlotBytes)
            std::abort();
        // Every row's last byte is read, so the sanitizer sees a row that leaves the slot.
        uint8_t sum = 0;
        for (uint32_t row = 0; row < frame.Height; ++row)
            sum = static_cast<uint8_t>(sum + pixels[uint64_t{row} * frame.Stride + uint64_t{frame.Width} * 4 - 1]);
        const volatile uint8_t kept = sum;
        (void)kept;
    }
    ring.Core->Release(target);
    return 0;
}
