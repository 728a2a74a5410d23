/*
 * Reads the command line as name and value pairs and stops at the first bad one, leaving its
 * reason in `error`.
 */
#include "ProcessOptions.h"

#include <charconv>

namespace Tessaly::WebRTC
{

std::optional<ProcessOptions> ParseProcessOptions(int argc, const char* const* argv, std::string& error)
{
    ProcessOptions options;
    // Starts at 1 to pass over the program name; a repeated option overwrites its earlier value.
    for (int index = 1; index < argc; index += 2)
    {
        const std::string name = argv[index];
        if (index + 1 >= argc)
        {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[index + 1];
        if (name == "--signalling")
            options.SignallingUrl = value;
        else if (name == "--max-peers")
        {
            size_t maxPeers = 0;
            const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), maxPeers);
            // from_chars stops at the first non-digit, so for "8x" `end` points at the x and the
            // value is refused; a number too large for size_t sets `failure`.
            if (failure != std::errc() || end != value.data() + value.size() || maxPeers == 0)
            {
                error = "--max-peers needs a positive whole number, not " + value;
                return std::nullopt;
            }
            options.MaxPeers = maxPeers;
        }
        else
        {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    if (options.SignallingUrl.empty())
    {
        error = "--signalling <url> is missing";
        return std::nullopt;
    }
    return options;
}

}
