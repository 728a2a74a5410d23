// A take recorded in memory as an operator shoots one: 60 frames a second, the tracker at 120
// poses a second, the lens moving. Shared by the benches that need real takes, in memory or on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "takes/Recording.h"

namespace VantorBench
{

constexpr double FrameSeconds = 1.0 / 60.0;

std::unique_ptr<Tessaly::Recording> RecordTake(const char* name, double seconds, uint8_t platformMode);

// The take file of the Index-th of a project's takes: "<Index + 1>_Take.rec".
std::filesystem::path TakeFileIn(const std::filesystem::path& folder, int32_t index);
// Count take files of about bytes each in folder, made for the purpose, one take saved under each
// take's own id.
void WriteTakeFiles(const std::filesystem::path& folder, int32_t count, std::size_t bytes);

}
