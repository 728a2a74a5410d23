#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devices/webrtc/link/FrameRing.h"

using namespace Tessaly::WebRTC;

namespace
{

constexpr size_t SmallSlot = 64 * 64 * 4;

std::unique_ptr<FrameRing> CreateRing(size_t slotBytes = SmallSlot)
{
    std::string error;
    std::unique_ptr<FrameRing> ring = FrameRing::Create(slotBytes, error);
    EXPECT_TRUE(ring) << error;
    return ring;
}

// The process's view of the core's ring, through a descriptor of its own.
std::unique_ptr<FrameRing> MapRing(const FrameRing& ring)
{
    std::string error;
    std::unique_ptr<FrameRing> mapped = FrameRing::Map(dup(ring.Descriptor()), error);
    EXPECT_TRUE(mapped) << error;
    return mapped;
}

std::vector<uint8_t> Pattern(size_t bytes, uint8_t seed)
{
    std::vector<uint8_t> pixels(bytes);
    for (size_t index = 0; index < bytes; ++index)
        pixels[index] = static_cast<uint8_t>(index * 7 + seed);
    return pixels;
}

// A 32-bit field of a slot's shared descriptor (64 bytes a slot after the 64-byte header),
// changed behind the ring's back.
void PokeDescriptorWord(const FrameRing& ring, uint32_t slot, size_t fieldOffset, uint32_t value)
{
    void* mapped = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, ring.Descriptor(), 0);
    ASSERT_NE(mapped, MAP_FAILED);
    std::memcpy(static_cast<uint8_t*>(mapped) + 64 + slot * 64 + fieldOffset, &value, sizeof(value));
    munmap(mapped, 4096);
}

}

TEST(FrameRing, TheProcessReadsWhatTheCoreWrote)
{
    const auto core = CreateRing();
    const auto process = MapRing(*core);
    ASSERT_TRUE(process);
    const std::vector<uint8_t> pixels = Pattern(16 * 8 * 4, 1);
    const FrameDescription written{16, 8, 0, 2, 12345};
    const std::optional<uint32_t> slot = core->Write(written, pixels.data());
    ASSERT_TRUE(slot);
    FrameDescription read;
    const uint8_t* view = nullptr;
    ASSERT_TRUE(process->Read(*slot, read, view));
    EXPECT_EQ(read.Width, 16u);
    EXPECT_EQ(read.Height, 8u);
    EXPECT_EQ(read.Stride, 64u);
    EXPECT_EQ(read.Format, 2);
    EXPECT_EQ(read.TimestampMicroseconds, 12345);
    EXPECT_EQ(std::memcmp(view, pixels.data(), pixels.size()), 0);
}

TEST(FrameRing, PacksTheRowsOfAStridedFrame)
{
    const auto core = CreateRing();
    const auto process = MapRing(*core);
    const uint32_t width = 5, height = 3, stride = 32;
    const std::vector<uint8_t> pixels = Pattern(stride * height, 9);
    const std::optional<uint32_t> slot = core->Write({width, height, stride, 3, 0}, pixels.data());
    ASSERT_TRUE(slot);
    FrameDescription read;
    const uint8_t* view = nullptr;
    ASSERT_TRUE(process->Read(*slot, read, view));
    EXPECT_EQ(read.Stride, width * 4);
    for (uint32_t row = 0; row < height; ++row)
        EXPECT_EQ(std::memcmp(view + row * width * 4, pixels.data() + row * stride, width * 4), 0) << row;
}

TEST(FrameRing, DropsFramesWhileEverySlotIsBeingRead)
{
    const auto core = CreateRing();
    const auto process = MapRing(*core);
    const std::vector<uint8_t> pixels = Pattern(4 * 4 * 4, 0);
    std::vector<uint32_t> slots;
    for (uint32_t index = 0; index < FrameRing::SlotCount; ++index)
    {
        const std::optional<uint32_t> slot = core->Write({4, 4, 0, 3, index}, pixels.data());
        ASSERT_TRUE(slot);
        slots.push_back(*slot);
    }
    EXPECT_FALSE(core->Write({4, 4, 0, 3, 99}, pixels.data()));
    process->Release(slots[1]);
    EXPECT_EQ(core->Write({4, 4, 0, 3, 100}, pixels.data()), slots[1]);
}

// A process that gives each frame back before the next reads every frame from the same slot.
TEST(FrameRing, AReleasedSlotIsWrittenAgainFirst)
{
    const auto core = CreateRing();
    const auto process = MapRing(*core);
    const std::vector<uint8_t> pixels = Pattern(4 * 4 * 4, 0);
    const std::optional<uint32_t> first = core->Write({4, 4, 0, 3, 0}, pixels.data());
    ASSERT_TRUE(first);
    process->Release(*first);
    EXPECT_EQ(core->Write({4, 4, 0, 3, 1}, pixels.data()), first);
    const std::optional<uint32_t> next = core->Write({4, 4, 0, 3, 2}, pixels.data());
    ASSERT_TRUE(next);
    EXPECT_NE(next, first) << "the slot being read is never written";
}

TEST(FrameRing, RefusesFramesItCannotHold)
{
    const auto core = CreateRing();
    const std::vector<uint8_t> pixels = Pattern(SmallSlot * 2, 0);
    const FrameDescription cases[] = {
        {65, 64, 0, 3, 0},          // one column more than the slot holds
        {0, 4, 0, 3, 0},            // no pixels
        {4, 0, 0, 3, 0},
        {4, 4, 8, 3, 0},            // rows overlap
        {4, 4, 0, 0, 0},            // three bytes a pixel
        {0x40000000, 1, 0, 3, 0},   // a row past 32 bits
        {1, 0xFFFFFFFF, 0, 2, 0},
    };
    for (const FrameDescription& frame : cases)
        EXPECT_FALSE(core->Write(frame, pixels.data())) << frame.Width << "x" << frame.Height;
    EXPECT_FALSE(core->Write({4, 4, 0, 3, 0}, nullptr));
    EXPECT_TRUE(core->Write({64, 64, 0, 3, 0}, pixels.data()));
}

TEST(FrameRing, ReadRefusesUnsoundSlots)
{
    const auto core = CreateRing();
    const auto process = MapRing(*core);
    const std::vector<uint8_t> pixels = Pattern(SmallSlot, 0);
    FrameDescription read;
    const uint8_t* view = nullptr;
    EXPECT_FALSE(process->Read(FrameRing::SlotCount, read, view));
    EXPECT_FALSE(process->Read(0, read, view)) << "a free slot";

    // Descriptor fields: state 0, width 4, height 8, stride 12.
    const struct
    {
        size_t Offset;
        uint32_t Value;
    } tampered[] = {{4, 0}, {4, 65}, {8, 0}, {8, 0xFFFFFFFF}, {12, 4}, {12, 0x7FFFFFFF}, {0, 7}};
    for (const auto& change : tampered)
    {
        const std::optional<uint32_t> slot = core->Write({8, 8, 0, 3, 0}, pixels.data());
        ASSERT_TRUE(slot);
        PokeDescriptorWord(*core, *slot, change.Offset, change.Value);
        EXPECT_FALSE(process->Read(*slot, read, view)) << change.Offset << "=" << change.Value;
        process->Release(*slot);
    }
}

TEST(FrameRing, MapRefusesAFileThatIsNotARing)
{
    const auto ring = CreateRing();
    const std::function<int()> files[] = {
        [] { return memfd_create("unsealed", MFD_CLOEXEC); },
        [] {
            const int fd = memfd_create("short", MFD_CLOEXEC | MFD_ALLOW_SEALING);
            fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
            return fd;
        },
        [] {
            const int fd = memfd_create("no-header", MFD_CLOEXEC | MFD_ALLOW_SEALING);
            EXPECT_EQ(ftruncate(fd, 1 << 20), 0);
            fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
            return fd;
        },
        [&] {
            // A true header whose slot size promises more than the file holds.
            const int fd = memfd_create("lying", MFD_CLOEXEC | MFD_ALLOW_SEALING);
            EXPECT_EQ(ftruncate(fd, 1 << 20), 0);
            std::vector<char> header(64);
            EXPECT_EQ(pread(ring->Descriptor(), header.data(), header.size(), 0), 64);
            const uint64_t slotBytes = uint64_t{1} << 40;
            std::memcpy(header.data() + 16, &slotBytes, sizeof(slotBytes));
            EXPECT_EQ(pwrite(fd, header.data(), header.size(), 0), 64);
            fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
            return fd;
        },
    };
    for (const auto& file : files)
    {
        std::string error;
        EXPECT_FALSE(FrameRing::Map(file(), error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(FrameRing, TheDefaultSlotHoldsAnUltraHdFrame)
{
    const auto core = CreateRing(FrameRing::DefaultSlotBytes);
    const auto process = MapRing(*core);
    ASSERT_TRUE(process);
    EXPECT_EQ(process->SlotBytes(), size_t{3840} * 2160 * 4);
}
