#pragma once

#include <filesystem>
#include <functional>

// The core as the benchmarks drive it: bound once to a fresh project in a temporary folder,
// with the per-user folder beside it.
namespace VantorBench
{

void InitializeOnce();
// A fresh folder under the system temp folder, left for the system to clean.
std::filesystem::path MakeScratchFolder();
// Starts the Custom tracker and a take without pre-roll at the first frame-rate preset; false when
// the take did not start.
bool StartCustomTrackedTake();
// Takes every waiting line out of the core's log.
void DrainLog();
// Runs MAIN_Update frames back to back, counting them, until the condition holds; false when
// it still does not after a while.
bool RunFramesUntil(double& time, long& frames, const std::function<bool()>& condition);
// Spins until the condition holds; false when it still does not after a while.
bool SpinUntil(const std::function<bool()>& condition);

}
