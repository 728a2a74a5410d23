#include "devices/webrtc/link/FrameRing.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

namespace Tessaly::WebRTC
{

namespace
{

constexpr char Magic[4] = {'V', 'T', 'F', 'R'};
constexpr uint32_t Version = 1;
constexpr uint32_t Free = 0;
constexpr uint32_t Written = 1;
constexpr unsigned int Seals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;
constexpr uint64_t BytesPerPixel = 4;
constexpr uint8_t RgbaFormat = 2;
constexpr uint8_t BgraFormat = 3;

struct RingHeader
{
    char Magic[4];
    uint32_t Version;
    uint32_t SlotCount;
    uint32_t Reserved;
    uint64_t SlotBytes;
    uint8_t Padding[40];
};
static_assert(sizeof(RingHeader) == 64);

struct SlotDescriptor
{
    std::atomic<uint32_t> State;
    uint32_t Width;
    uint32_t Height;
    uint32_t Stride;
    int64_t TimestampMicroseconds;
    uint8_t Format;
    uint8_t Padding[39];
};
static_assert(sizeof(SlotDescriptor) == 64);
static_assert(std::atomic<uint32_t>::is_always_lock_free, "the slot state is shared between processes");

size_t PageBytes()
{
    return static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t RoundUpToPage(size_t bytes)
{
    const size_t page = PageBytes();
    return (bytes + page - 1) / page * page;
}

// Where the first slot begins and how far apart slots are.
size_t SlotsOffset()
{
    return RoundUpToPage(sizeof(RingHeader) + FrameRing::SlotCount * sizeof(SlotDescriptor));
}

// Zero when the slots would not fit in a size_t.
size_t FileBytes(uint64_t slotBytes)
{
    const size_t page = PageBytes();
    if (slotBytes == 0 || slotBytes > (SIZE_MAX - SlotsOffset()) / FrameRing::SlotCount - page)
        return 0;
    return SlotsOffset() + FrameRing::SlotCount * RoundUpToPage(slotBytes);
}

bool IsFourBytePixelFormat(uint8_t format)
{
    return format == RgbaFormat || format == BgraFormat;
}

// Rows of rowBytes, stride apart, all inside the capacity; worked out without overflow.
bool FitsInSlot(uint64_t rowBytes, uint64_t stride, uint32_t height, uint64_t capacity)
{
    return rowBytes > 0 && rowBytes <= UINT32_MAX && stride >= rowBytes && height > 0 && rowBytes <= capacity &&
           height - 1 <= (capacity - rowBytes) / stride;
}

std::string Reason(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

}

struct FrameRingLayout
{
    RingHeader Header;
    SlotDescriptor Slots[FrameRing::SlotCount];
};

std::unique_ptr<FrameRing> FrameRing::Create(size_t slotBytes, std::string& error)
{
    const size_t fileBytes = FileBytes(slotBytes);
    if (fileBytes == 0)
    {
        error = "slot size " + std::to_string(slotBytes) + " is out of range";
        return nullptr;
    }
    const int fd = memfd_create("vantor-frames", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
    {
        error = Reason("memfd_create");
        return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(fileBytes)) != 0 || fcntl(fd, F_ADD_SEALS, Seals) != 0)
    {
        error = Reason("sizing the frame file");
        close(fd);
        return nullptr;
    }
    void* mapped = mmap(nullptr, fileBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED)
    {
        error = Reason("mmap");
        close(fd);
        return nullptr;
    }
    auto* layout = new (mapped) FrameRingLayout{};
    std::memcpy(layout->Header.Magic, Magic, sizeof(Magic));
    layout->Header.Version = Version;
    layout->Header.SlotCount = SlotCount;
    layout->Header.SlotBytes = slotBytes;
    return std::unique_ptr<FrameRing>(new FrameRing(fd, static_cast<uint8_t*>(mapped), fileBytes, slotBytes));
}

std::unique_ptr<FrameRing> FrameRing::Map(int fd, std::string& error)
{
    const auto refuse = [&](std::string reason) -> std::unique_ptr<FrameRing> {
        error = std::move(reason);
        close(fd);
        return nullptr;
    };
    struct stat status{};
    if (fstat(fd, &status) != 0)
        return refuse(Reason("fstat"));
    // Without the seals the file could shrink under the mapping and every read past its end
    // would be a SIGBUS.
    const int seals = fcntl(fd, F_GET_SEALS);
    if (seals < 0 || (static_cast<unsigned int>(seals) & Seals) != Seals)
        return refuse("the frame file is not sealed");
    const size_t fileBytes = static_cast<size_t>(status.st_size);
    if (status.st_size < 0 || fileBytes < sizeof(FrameRingLayout))
        return refuse("the frame file is too short");
    void* mapped = mmap(nullptr, fileBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED)
        return refuse(Reason("mmap"));
    const RingHeader& header = static_cast<const FrameRingLayout*>(mapped)->Header;
    const uint64_t slotBytes = header.SlotBytes;
    std::string problem;
    if (std::memcmp(header.Magic, Magic, sizeof(Magic)) != 0)
        problem = "the frame file has no ring header";
    else if (header.Version != Version || header.SlotCount != SlotCount)
        problem = "the frame ring has another version or slot count";
    else if (FileBytes(slotBytes) != fileBytes)
        problem = "the frame ring's slot size does not match its file";
    if (!problem.empty())
    {
        munmap(mapped, fileBytes);
        return refuse(problem);
    }
    return std::unique_ptr<FrameRing>(
        new FrameRing(fd, static_cast<uint8_t*>(mapped), fileBytes, static_cast<size_t>(slotBytes)));
}

FrameRing::FrameRing(int fd, uint8_t* base, size_t mappedBytes, size_t slotBytes)
    : Fd(fd), Base(base), MappedBytes(mappedBytes), SlotCapacity(slotBytes)
{
}

FrameRing::~FrameRing()
{
    munmap(Base, MappedBytes);
    close(Fd);
}

FrameRingLayout* FrameRing::Layout() const
{
    return reinterpret_cast<FrameRingLayout*>(Base);
}

uint8_t* FrameRing::SlotPixels(uint32_t slot) const
{
    return Base + SlotsOffset() + slot * RoundUpToPage(SlotCapacity);
}

bool FrameRing::Fits(const FrameDescription& frame) const
{
    const uint64_t rowBytes = uint64_t{frame.Width} * BytesPerPixel;
    const uint64_t stride = frame.Stride == 0 ? rowBytes : frame.Stride;
    return IsFourBytePixelFormat(frame.Format) && stride >= rowBytes &&
           FitsInSlot(rowBytes, rowBytes, frame.Height, SlotCapacity);
}

std::optional<uint32_t> FrameRing::Write(const FrameDescription& frame, const uint8_t* pixels)
{
    if (pixels == nullptr || !Fits(frame))
        return std::nullopt;
    const uint64_t rowBytes = uint64_t{frame.Width} * BytesPerPixel;
    const uint64_t stride = frame.Stride == 0 ? rowBytes : frame.Stride;
    for (uint32_t step = 0; step < SlotCount; ++step)
    {
        const uint32_t slot = (LastWritten + step) % SlotCount;
        SlotDescriptor& descriptor = Layout()->Slots[slot];
        if (descriptor.State.load(std::memory_order_acquire) != Free)
            continue;
        uint8_t* target = SlotPixels(slot);
        if (stride == rowBytes)
            std::memcpy(target, pixels, rowBytes * frame.Height);
        else
            for (uint32_t row = 0; row < frame.Height; ++row)
                std::memcpy(target + row * rowBytes, pixels + row * stride, rowBytes);
        descriptor.Width = frame.Width;
        descriptor.Height = frame.Height;
        descriptor.Stride = static_cast<uint32_t>(rowBytes);
        descriptor.Format = frame.Format;
        descriptor.TimestampMicroseconds = frame.TimestampMicroseconds;
        descriptor.State.store(Written, std::memory_order_release);
        LastWritten = slot;
        return slot;
    }
    return std::nullopt;
}

bool FrameRing::Read(uint32_t slot, FrameDescription& frame, const uint8_t*& pixels) const
{
    if (slot >= SlotCount)
        return false;
    const SlotDescriptor& descriptor = Layout()->Slots[slot];
    if (descriptor.State.load(std::memory_order_acquire) != Written)
        return false;
    // Copied out first: the other side could change the shared description after the checks.
    FrameDescription read;
    read.Width = descriptor.Width;
    read.Height = descriptor.Height;
    read.Stride = descriptor.Stride;
    read.Format = descriptor.Format;
    read.TimestampMicroseconds = descriptor.TimestampMicroseconds;
    const uint64_t rowBytes = uint64_t{read.Width} * BytesPerPixel;
    if (read.Stride == 0 && rowBytes <= UINT32_MAX)
        read.Stride = static_cast<uint32_t>(rowBytes);
    if (!IsFourBytePixelFormat(read.Format) || !FitsInSlot(rowBytes, read.Stride, read.Height, SlotCapacity))
        return false;
    frame = read;
    pixels = SlotPixels(slot);
    return true;
}

void FrameRing::Release(uint32_t slot)
{
    if (slot < SlotCount)
        Layout()->Slots[slot].State.store(Free, std::memory_order_release);
}

}
