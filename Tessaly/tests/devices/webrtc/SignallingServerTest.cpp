#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "devices/trackers/ChildProcess.h"
#include "devices/webrtc/SignallingServer.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TrackerRig.h"

using namespace Tessaly;
using namespace Tessaly::WebRTC;
using namespace TessalyTest;

TEST(SignallingServer, FindsItsFolderThreeElementsAboveTheDeployFolder)
{
    const struct
    {
        std::string Deploy;
        std::string Base;
    } cases[] = {
        {"/opt/Plugin/Tessaly/x64/Deploy/", "/opt/Plugin/Tessaly/Tessaly/Thirdparty/WebRTC/"},
        {"/opt/Plugin/Tessaly/x64/Deploy", "/opt/Plugin/Tessaly/Thirdparty/WebRTC/"},
        {"Plugin/Tessaly/x64/Deploy/", "Plugin/Tessaly/Tessaly/Thirdparty/WebRTC/"},
        {"/x64/Deploy/", "/Tessaly/Thirdparty/WebRTC/"},
        {"/Deploy/", "/Tessaly/Thirdparty/WebRTC/"},
        {"Deploy/", "Tessaly/Thirdparty/WebRTC/"},
        {"", "Tessaly/Thirdparty/WebRTC/"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(SignallingServerBaseFolder(entry.Deploy), entry.Base) << entry.Deploy;
}

TEST(SignallingServer, RunsTheScriptUnderNodeWithThePort)
{
    // A deployed plug-in whose "node" is the shell and whose script writes what it was given.
    const TempFolder plugin;
    const std::filesystem::path node = plugin / "Tessaly/Tessaly/Thirdparty/WebRTC/NodeJS";
    std::filesystem::create_directories(node / "meetpoint-nodejs");
    std::filesystem::create_directories(plugin / "Tessaly/x64/Deploy");
    std::filesystem::create_symlink("/bin/sh", node / "node");
    // One line each, so a space in the path stays in it.
    std::ofstream(node / "meetpoint-nodejs/meetpoint.js") << "printf '%s\\n%s\\n' \"$0\" \"$1\" > \"$(dirname \"$0\")/started\"\n";
    DrainLog();
    ChildProcess server;
    ASSERT_TRUE(LaunchSignallingServer((plugin / "Tessaly/x64/Deploy/").string(), "8123", server));
    EXPECT_TRUE(HasLine(DrainLog(), "Successfully created Signalling Server.", Level::Info));
    EXPECT_EQ(server.WaitForExit(std::chrono::seconds(20)), 0);
    std::string script, port;
    std::ifstream started(node / "meetpoint-nodejs/started");
    std::getline(started, script);
    std::getline(started, port);
    EXPECT_EQ(script, (node / "meetpoint-nodejs/meetpoint.js").string());
    EXPECT_EQ(port, "8123");
}

TEST(SignallingServer, SaysWhenNodeIsNotThere)
{
    const TempFolder plugin;
    DrainLog();
    ChildProcess server;
    EXPECT_FALSE(LaunchSignallingServer((plugin / "Tessaly/x64/Deploy/").string(), "8123", server));
    EXPECT_TRUE(HasLine(DrainLog(), "CreateProcess failed.", Level::Error));
}
