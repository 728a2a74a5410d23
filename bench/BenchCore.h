#pragma once

// The core as the benchmarks drive it: bound once to a fresh project in a temporary folder,
// with the per-user folder beside it.
namespace VantorBench
{

void InitializeOnce();
// Takes every waiting line out of the core's log.
void DrainLog();

}
