#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "devices/trackers/Tracker.h"

namespace TessalyTest
{

// Runs the tracker's frame update, as the game thread does, until it has reported at least the
// number of samples; what it reported, oldest first. Stops short only when they do not come.
std::vector<Tessaly::TrackerPose> TakeReports(Tessaly::Tracker& tracker, size_t count);

// Polls until the condition holds; false when it still does not after a long while.
bool WaitUntil(const std::function<bool()>& condition);

// A loopback UDP port nothing listens at.
uint16_t UnusedUdpPort();

}
