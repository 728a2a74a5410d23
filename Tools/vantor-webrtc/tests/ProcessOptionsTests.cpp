/*
 * Checks command-line parsing by passing argument lists to ParseProcessOptions and looking at the
 * options or the error that comes back. The local Parse helper lets a test list just the arguments
 * after the program name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ProcessOptions.h"

namespace Tessaly::WebRTC::Tests
{
namespace
{
std::optional<ProcessOptions> Parse(std::vector<const char*> arguments, std::string& error)
{
    // Takes the place of argv[0], so the first real argument sits at index 1 as it does in main.
    arguments.insert(arguments.begin(), "vantor-webrtc");
    return ParseProcessOptions(static_cast<int>(arguments.size()), arguments.data(), error);
}
}

TEST(ProcessOptions, ReadsTheSignallingUrlAndTheCap)
{
    std::string error;
    const auto defaults = Parse({"--signalling", "ws://127.0.0.1:8888/VantorServer"}, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->SignallingUrl, "ws://127.0.0.1:8888/VantorServer");
    EXPECT_EQ(defaults->MaxPeers, 8u);
    // The options come in the other order here, so neither may depend on its position.
    const auto capped = Parse({"--max-peers", "3", "--signalling", "ws://127.0.0.1:1/VantorServer"}, error);
    ASSERT_TRUE(capped) << error;
    EXPECT_EQ(capped->MaxPeers, 3u);
}

TEST(ProcessOptions, RefusesIncompleteOrUnknownArguments)
{
    // A missing URL or value, caps of 0, -1 and 4x, and an unknown name. 4x shows that a number
    // with trailing text isn't read as 4.
    const std::vector<std::vector<const char*>> refused = {
        {},
        {"--signalling"},
        {"--max-peers", "2"},
        {"--signalling", "ws://127.0.0.1:1/VantorServer", "--max-peers", "0"},
        {"--signalling", "ws://127.0.0.1:1/VantorServer", "--max-peers", "-1"},
        {"--signalling", "ws://127.0.0.1:1/VantorServer", "--max-peers", "4x"},
        {"--signalling", "ws://127.0.0.1:1/VantorServer", "--verbose", "1"},
    };
    for (const auto& arguments : refused)
    {
        std::string error;
        EXPECT_FALSE(Parse(arguments, error));
        EXPECT_FALSE(error.empty());
    }
}

}
