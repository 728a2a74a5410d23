#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tessaly/Maths.h"

namespace Tessaly::Vive
{

// Which of the listed trackers carries the camera: with one tracker that one; with several,
// the one the operator moves by more than MovementThreshold within SelectionWindow of the first
// tracking packet (the highest-numbered when several move), else tracker 0 once the window
// has passed.
class ViveTrackerSelection
{
public:
    static constexpr float MovementThreshold = 10.0f; // in the service's position unit
    static constexpr std::chrono::seconds SelectionWindow{5};

    // Back to before the first tracking packet.
    void Reset();
    // The chosen index, or -1 while the operator may still move a tracker.
    int32_t Choose(const std::vector<Vector>& positions, size_t trackerCount,
                   std::chrono::steady_clock::time_point now);

private:
    bool Started = false;
    std::vector<Vector> Reference;
    std::chrono::steady_clock::time_point Start;
};

}
