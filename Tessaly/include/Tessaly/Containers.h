#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

// The two array templates of the settings records. Their layout crosses the C API, so the
// fields stay public and in this order.
namespace Tessaly
{

// N slots stored in place, all of them constructed, followed by the number in use.
template <typename T, int32_t N>
struct FixedArray
{
    T Items[N]{};
    int32_t Count = 0;

    FixedArray() = default;
    FixedArray(const FixedArray&) = default;

    // A record handed in through the C API may carry any count: only slots that exist are copied.
    FixedArray& operator=(const FixedArray& other)
    {
        if (this == &other)
            return *this;
        Count = std::clamp(other.Count, int32_t{0}, N);
        std::copy(other.Items, other.Items + Count, Items);
        return *this;
    }

    bool Add(const T& value)
    {
        if (Count < 0 || Count >= N)
            return false;
        Items[Count] = value;
        ++Count;
        return true;
    }
};

// Heap storage that grows by doubling; every allocated slot is default-constructed.
template <typename T>
struct DynamicArray
{
    static constexpr int32_t DefaultGrowthStep = 32;

    int32_t GrowthStep = DefaultGrowthStep;
    T* Data = nullptr;
    uint32_t Capacity = 0;
    uint32_t Count = 0;

    DynamicArray() = default;

    DynamicArray(const DynamicArray& other)
    {
        if (other.Data == nullptr || other.Capacity == 0)
            return;
        const uint32_t used = other.UsedCount();
        std::unique_ptr<T[]> copy(new T[other.Capacity]);
        std::copy(other.Data, other.Data + used, copy.get());
        Data = copy.release();
        Capacity = other.Capacity;
        Count = used;
    }

    // The growth step is the target's own; only storage, capacity and count follow the source.
    DynamicArray& operator=(const DynamicArray& other)
    {
        if (this == &other)
            return *this;
        DynamicArray copy(other);
        std::swap(Data, copy.Data);
        std::swap(Capacity, copy.Capacity);
        std::swap(Count, copy.Count);
        return *this;
    }

    // Takes over the source's storage, capacity and count and leaves it without storage.
    DynamicArray(DynamicArray&& other) noexcept
        : Data(std::exchange(other.Data, nullptr)),
          Capacity(std::exchange(other.Capacity, 0u)),
          Count(std::exchange(other.Count, 0u))
    {
    }

    // As with copying, the growth step stays the target's own.
    DynamicArray& operator=(DynamicArray&& other) noexcept
    {
        if (this == &other)
            return *this;
        delete[] Data;
        Data = std::exchange(other.Data, nullptr);
        Capacity = std::exchange(other.Capacity, 0u);
        Count = std::exchange(other.Count, 0u);
        return *this;
    }

    ~DynamicArray() { delete[] Data; }

    void Add(const T& value)
    {
        const uint32_t used = UsedCount();
        if (Data != nullptr && used < Capacity)
        {
            Data[used] = value;
            Count = used + 1;
            return;
        }
        // The old storage is freed only after the copy: value may be one of its elements.
        const uint32_t grownCapacity = Data == nullptr ? FirstCapacity() : Capacity * 2;
        std::unique_ptr<T[]> grown(new T[grownCapacity]);
        std::copy(Data, Data + used, grown.get());
        grown[used] = value;
        const std::unique_ptr<T[]> old(Data);
        Data = grown.release();
        Capacity = grownCapacity;
        Count = used + 1;
    }

private:
    uint32_t FirstCapacity() const { return GrowthStep > 0 ? static_cast<uint32_t>(GrowthStep) : DefaultGrowthStep; }

    // Guards against a count from outside the core that exceeds the storage.
    uint32_t UsedCount() const { return Data == nullptr ? 0 : std::min(Count, Capacity); }
};

namespace LayoutCheck
{
using Ids = FixedArray<uint32_t, 16>;
using Floats = DynamicArray<float>;
static_assert(sizeof(Ids) == 68 && offsetof(Ids, Count) == 64);
static_assert(sizeof(Floats) == 24);
static_assert(offsetof(Floats, GrowthStep) == 0 && offsetof(Floats, Data) == 8 && offsetof(Floats, Capacity) == 16 &&
              offsetof(Floats, Count) == 20);
}

// Fills a text field of N bytes: at most N - 1 bytes, then zeros to the end of the field so no stale
// bytes follow the text. A longer text is cut before the UTF-8 character that would not fit whole.
template <size_t N>
inline void CopyFixedText(char (&destination)[N], const char* source)
{
    constexpr size_t MaxLength = sizeof(destination) - 1;
    size_t length = 0;
    if (source != nullptr)
    {
        const void* end = std::memchr(source, '\0', MaxLength);
        length = end == nullptr ? MaxLength : static_cast<size_t>(static_cast<const char*>(end) - source);
        // Without a terminator in the first N - 1 bytes the Nth is readable: a continuation byte
        // there means the last character goes.
        while (end == nullptr && length > 0 && (static_cast<unsigned char>(source[length]) & 0xC0) == 0x80)
            --length;
        std::memmove(destination, source, length);
    }
    std::memset(destination + length, 0, sizeof(destination) - length);
}

// The records' 256-byte fields.
inline void CopyText256(char (&destination)[256], const char* source)
{
    CopyFixedText(destination, source);
}

}
