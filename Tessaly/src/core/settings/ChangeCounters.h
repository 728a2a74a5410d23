#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Tessaly
{

// One change counter per section of a settings store, with the value each had at
// the last save or load. The dirty count says how many sections changed since;
// a section changed twice still counts once.
template <size_t SectionCount>
class ChangeCounters
{
public:
    // Every section's counter at one moment.
    using State = std::array<uint32_t, SectionCount>;

    ChangeCounters()
    {
        Counters.fill(1);
        Saved.fill(1);
    }

    void Mark(size_t section)
    {
        if (Counters[section] == Saved[section])
            ++DirtySections;
        ++Counters[section];
        ++TotalMarks;
    }

    void MarkSaved()
    {
        DirtySections = 0;
        Saved = Counters;
    }

    // Saved as the counters stood at state: the sections changed since stay dirty.
    void MarkSavedAt(const State& state)
    {
        Saved = state;
        DirtySections = 0;
        for (size_t section = 0; section < SectionCount; ++section)
            DirtySections += Counters[section] != Saved[section] ? 1 : 0;
    }

    const State& Current() const { return Counters; }
    uint8_t DirtySectionCount() const { return DirtySections; }
    bool IsDirty() const { return DirtySections != 0; }
    uint32_t Counter(size_t section) const { return Counters[section]; }
    // Grows with every change, saved or not: tells whether anything changed since a moment.
    uint64_t ChangeCount() const { return TotalMarks; }

private:
    std::array<uint32_t, SectionCount> Counters;
    std::array<uint32_t, SectionCount> Saved;
    uint8_t DirtySections = 0;
    uint64_t TotalMarks = 0;
};

}
