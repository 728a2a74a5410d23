/*
 * Picks a tracker by comparing each packet's positions with those of the first packet, kept in
 * Reference.
 */
#include "devices/trackers/vive/ViveTrackerSelection.h"

#include <algorithm>

#include "core/VectorMaths.h"

namespace Tessaly::Vive
{

void ViveTrackerSelection::Reset()
{
    Started = false;
    Reference.clear();
}

int32_t ViveTrackerSelection::Choose(const std::vector<Vector>& positions, size_t trackerCount,
                                     std::chrono::steady_clock::time_point now)
{
    if (trackerCount == 1)
        return 0;
    if (!Started)
    {
        Reference = positions;
        Start = now;
        Started = true;
    }
    if (now - Start >= SelectionWindow)
        return 0;
    int32_t candidate = -1;
    // The lists may differ in length, so only indices present in all of them are compared.
    const size_t compared = std::min({trackerCount, positions.size(), Reference.size()});
    for (size_t i = 0; i < compared; ++i)
    {
        const Vector moved = positions[i] - Reference[i];
        // Squared lengths avoid a root: a move of (6, 8, 1) gives 101, above 100, and counts; (6,
        // 8, 0) gives exactly 100 and does not.
        if (Dot(moved, moved) > MovementThreshold * MovementThreshold)
            candidate = static_cast<int32_t>(i);
    }
    return candidate;
}

}
