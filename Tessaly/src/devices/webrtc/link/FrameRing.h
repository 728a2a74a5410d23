#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Tessaly::WebRTC
{

// Format as the core's ImageBuffer: 2 RGBA, 3 BGRA (four bytes a pixel). Stride in bytes, 0 for
// packed rows.
struct FrameDescription
{
    uint32_t Width = 0, Height = 0, Stride = 0;
    uint8_t Format = 3;
    int64_t TimestampMicroseconds = 0;
};

struct FrameRingLayout;

// Frames from the core to its WebRTC process through shared memory: a sealed memfd with a header,
// one descriptor a slot, and SlotCount page-aligned slots, backed only once written. The core
// writes a free slot and announces it; the process reads it and releases it.
class FrameRing
{
public:
    static constexpr uint32_t SlotCount = 3;
    static constexpr size_t DefaultSlotBytes = size_t{3840} * 2160 * 4;

    // Core side; the descriptor stays with the ring (close-on-exec).
    static std::unique_ptr<FrameRing> Create(size_t slotBytes, std::string& error);
    // Process side: takes the descriptor over (closed with the ring, also on failure) and
    // refuses a file whose header, size or seals are not those Create makes.
    static std::unique_ptr<FrameRing> Map(int fd, std::string& error);

    ~FrameRing();
    FrameRing(const FrameRing&) = delete;
    FrameRing& operator=(const FrameRing&) = delete;

    int Descriptor() const { return Fd; }
    size_t SlotBytes() const { return SlotCapacity; }

    // Whether a frame of this description is a four-byte image that a slot holds.
    bool Fits(const FrameDescription& frame) const;
    // Core: copies the frame into a free slot (the only copy), rows packed, and gives the slot: the
    // slot written last when it is free again, else the next free one after it;
    // nullopt when every slot is still being read (the frame is dropped), when the frame is
    // larger than a slot or its description is not a four-byte image.
    std::optional<uint32_t> Write(const FrameDescription& frame, const uint8_t* pixels);
    // Process: the frame of a slot the core announced; false when the slot index, its state or
    // its description (sizes against the slot's capacity) is not sound. The view is valid until
    // Release.
    bool Read(uint32_t slot, FrameDescription& frame, const uint8_t*& pixels) const;
    void Release(uint32_t slot);

private:
    FrameRing(int fd, uint8_t* base, size_t mappedBytes, size_t slotBytes);

    FrameRingLayout* Layout() const;
    uint8_t* SlotPixels(uint32_t slot) const;

    int Fd = -1;
    uint8_t* Base = nullptr;
    size_t MappedBytes = 0;
    size_t SlotCapacity = 0;
    // Searched first: once released, its pages are still in the processor's cache.
    uint32_t LastWritten = 0;
};

}
