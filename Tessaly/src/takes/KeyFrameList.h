#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "takes/KeyFrameBlockReserve.h"

namespace Tessaly
{

// A list of a take's keyframes or times that never moves what it holds: the elements lie in
// blocks of at most 64 KB, so appending on the frame's thread costs as much on the millionth
// frame as on the first, where a vector copies the whole take each time it doubles. Every block
// but the last is full; only the last one grows, so a short list stays small. The full blocks an
// append starts or grows into come written through from the reserve, so the frame faults no
// fresh page in.
template <typename T>
    requires std::is_trivially_copyable_v<T>
class KeyFrameList
{

    template <typename List, typename Element>
    class Cursor
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Element*;
        using reference = Element&;

        Cursor() = default;
        Cursor(List* list, size_t index) : Owner(list), Index(index) {}

        reference operator*() const { return (*Owner)[Index]; }
        pointer operator->() const { return &(*Owner)[Index]; }
        reference operator[](difference_type offset) const { return (*Owner)[Index + offset]; }
        Cursor& operator++() { ++Index; return *this; }
        Cursor operator++(int) { Cursor was = *this; ++Index; return was; }
        Cursor& operator--() { --Index; return *this; }
        Cursor operator--(int) { Cursor was = *this; --Index; return was; }
        Cursor& operator+=(difference_type offset) { Index += offset; return *this; }
        Cursor& operator-=(difference_type offset) { Index -= offset; return *this; }
        friend Cursor operator+(Cursor at, difference_type offset) { return at += offset; }
        friend Cursor operator+(difference_type offset, Cursor at) { return at += offset; }
        friend Cursor operator-(Cursor at, difference_type offset) { return at -= offset; }
        friend difference_type operator-(const Cursor& a, const Cursor& b)
        {
            return static_cast<difference_type>(a.Index) - static_cast<difference_type>(b.Index);
        }
        friend bool operator==(const Cursor& a, const Cursor& b) { return a.Index == b.Index; }
        friend auto operator<=>(const Cursor& a, const Cursor& b) { return a.Index <=> b.Index; }

    private:
        List* Owner = nullptr;
        size_t Index = 0;
    };

public:
    // How many elements one block holds: as many as fill a reserve's block, a constant the
    // compiler divides by without a division.
    static constexpr size_t BlockSize = KeyFrameBlockBytes / sizeof(T);

    using value_type = T;
    using size_type = size_t;
    using iterator = Cursor<KeyFrameList, T>;
    using const_iterator = Cursor<const KeyFrameList, const T>;

    KeyFrameList() = default;
    KeyFrameList(std::initializer_list<T> values)
    {
        for (const T& value : values)
            push_back(value);
    }
    KeyFrameList(const KeyFrameList& other) { CopyFrom(other); }
    KeyFrameList(KeyFrameList&& other) noexcept
        : Blocks(std::move(other.Blocks)), Count(std::exchange(other.Count, 0))
    {
        other.Blocks.clear();
    }
    KeyFrameList& operator=(const KeyFrameList& other)
    {
        if (this != &other)
        {
            clear();
            CopyFrom(other);
        }
        return *this;
    }
    KeyFrameList& operator=(KeyFrameList&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            Blocks = std::move(other.Blocks);
            other.Blocks.clear();
            Count = std::exchange(other.Count, 0);
        }
        return *this;
    }
    ~KeyFrameList() { clear(); }

    size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    size_t capacity() const
    {
        size_t room = 0;
        for (const Block& block : Blocks)
            room += block.Capacity;
        return room;
    }

    T& operator[](size_t i) { return Blocks[i / BlockSize].Data[i % BlockSize]; }
    const T& operator[](size_t i) const { return Blocks[i / BlockSize].Data[i % BlockSize]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[Count - 1]; }
    const T& back() const { return (*this)[Count - 1]; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, Count}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Count}; }

    void push_back(const T& value)
    {
        const size_t within = Count % BlockSize;
        if (within == 0 && Blocks.empty())
            Blocks.push_back(Allocate(FirstCapacity));
        else if (within == 0)
            Blocks.push_back({static_cast<T*>(TakeKeyFrameBlock()), BlockSize});
        else if (within == Blocks.back().Capacity)
            Grow(Blocks.back());
        std::construct_at(Blocks.back().Data + within, value);
        ++Count;
    }

    void clear()
    {
        for (Block& block : Blocks)
            ::operator delete(block.Data);
        Blocks.clear();
        Count = 0;
    }

    // Replaces the list by count elements, each block of them filled by fill(bytes, byteCount)
    // straight into place. Empty when a fill fails.
    template <typename Fill>
    bool Assign(size_t count, Fill fill)
    {
        clear();
        for (size_t at = 0; at < count; at += BlockSize)
        {
            const size_t run = std::min(BlockSize, count - at);
            Blocks.push_back(Allocate(run));
            if (!fill(static_cast<void*>(Blocks.back().Data), run * sizeof(T)))
            {
                clear();
                return false;
            }
            Count += run;
        }
        return true;
    }

    // Each block's elements in order, as (first element, element count).
    template <typename Visit>
    void ForEachRun(Visit visit) const
    {
        for (size_t b = 0; b < Blocks.size(); ++b)
            visit(static_cast<const T*>(Blocks[b].Data), b + 1 < Blocks.size() ? BlockSize : Count - b * BlockSize);
    }

    friend bool operator==(const KeyFrameList& a, const KeyFrameList& b)
        requires std::equality_comparable<T>
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    struct Block
    {
        T* Data = nullptr;
        size_t Capacity = 0;
    };

    static constexpr size_t FirstCapacity = std::min<size_t>(16, BlockSize);

    // Every block, whether the reserve's or not, is freed with ::operator delete.
    static Block Allocate(size_t capacity) { return {static_cast<T*>(::operator new(capacity * sizeof(T))), capacity}; }

    // The last block, below a full block, doubles as a vector would: the copy stays within one block.
    static void Grow(Block& block)
    {
        const size_t capacity = std::min(block.Capacity * 2, BlockSize);
        const Block bigger = capacity == BlockSize ? Block{static_cast<T*>(TakeKeyFrameBlock()), BlockSize}
                                                   : Allocate(capacity);
        std::memcpy(static_cast<void*>(bigger.Data), block.Data, block.Capacity * sizeof(T));
        ::operator delete(block.Data);
        block = bigger;
    }

    void CopyFrom(const KeyFrameList& other)
    {
        size_t b = 0;
        Assign(other.Count, [&](void* into, size_t bytes) {
            std::memcpy(into, other.Blocks[b++].Data, bytes);
            return true;
        });
    }

    std::vector<Block> Blocks;
    size_t Count = 0;
};

}
