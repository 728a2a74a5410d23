#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Tessaly::WebRTC
{

struct ProcessOptions
{
    std::string SignallingUrl;
    size_t MaxPeers = 8;
};

// From `--signalling <url> [--max-peers <n>]`; nullopt with `error` set for anything else.
std::optional<ProcessOptions> ParseProcessOptions(int argc, const char* const* argv, std::string& error);

}
