#pragma once

#include <filesystem>

// The core as the benchmarks drive it: bound once to a fresh project in a temporary folder,
// with the per-user folder beside it.
namespace VantorBench
{

void InitializeOnce();
// A fresh folder under the system temp folder, left for the system to clean.
std::filesystem::path MakeScratchFolder();
// Takes every waiting line out of the core's log.
void DrainLog();

}
