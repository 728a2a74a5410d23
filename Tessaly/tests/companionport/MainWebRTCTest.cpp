// The companion app in WebRTC stream mode, with the fake WebRTC process deployed. The
// companion-app server's discovery responder has a fixed port, so these run one at a time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/StreamApi.h"
#include "devices/webrtc/FakeWebRTCDeploy.h"
#include "devices/webrtc/WebRTCOutputSlot.h"
#include "support/LogCapture.h"
#include "support/PortWait.h"
#include "support/TempFolder.h"
#include "support/TrackerRig.h"

using namespace Tessaly;
using namespace Tessaly::API;
using namespace TessalyTest;

namespace
{

// Each case starts a companion-app server, whose discovery responder takes the fixed port.
class MainWebRTC : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so a port that stays taken shows
    // up here and not as a failed startup.
    void SetUp() override { ASSERT_TRUE(WaitForFreePort(CompanionDiscoveryPort)); }
};

// Call it after MAIN_Initialize and before MAIN_StartupCompanionApp, as both tests do. Each call
// picks a new port, so two servers started in turn within one test do not depend on the first port
// being free again.
void UseStreamMode(int32_t mode)
{
    CompanionAppSettings settings;
    MAIN_GetCompanionAppSettings(&settings);
    settings.Port = UnusedUdpPort();
    settings.StreamMode = mode;
    ASSERT_TRUE(MAIN_SetCompanionAppSettings(&settings));
}

}

TEST_F(MainWebRTC, StreamModeOneStreamsThroughTheWebRTCProcessAndNoNdiSender)
{
    const FakeWebRTCDeploy deploy("serve 1");
    const TempFolder project;
    ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String((project / "Project").c_str()), String(deploy.Path().c_str()),
                                100.0f));
    UseStreamMode(1);
    ASSERT_TRUE(MAIN_StartupCompanionApp());
    // -1 is not the same as 0 connections: here there is no NDI sender to count for.
    EXPECT_EQ(STREAM_GetNumberOfNDIConnections(), -1);
    // This local copy does not follow the slot, so the slot is read afresh after the shutdown to
    // see that it was emptied.
    const auto controller = WebRTC::GetWebRTCOutput().Get();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return controller->GetPeerCount() == 1; }));

    // Each of the 2048 bytes is 5, so the process's line with "first byte 5" shows that the pixels
    // arrived, and not just the size.
    std::vector<uint8_t> pixels(32 * 16 * 4, 5);
    const ImageBuffer frame{pixels.data(), 32, 16, 0, ImageFormat::RGBA, 0};
    const int64_t timestamp = 1000;
    STREAM_SendViewportWithWebRTC(&frame, &timestamp);
    std::vector<LogEntry> lines;
    EXPECT_TRUE(WaitForLine(lines, "frame 32x16 slot 0 first byte 5", Level::Info));
    // The null frame is sent while a controller exists, and is reported. The valid frame sent
    // after the shutdown is dropped without a line.
    STREAM_SendViewportWithWebRTC(nullptr, &timestamp);
    EXPECT_TRUE(HasLine(DrainLog(), "The viewport frame or its timestamp pointer is null.", Level::Error));

    STREAM_SetViewportWidthHeight({640.0f, 360.0f});
    EXPECT_TRUE(controller->TakeSizeChanged());
    EXPECT_EQ(controller->GetViewportSize().Width, 640.0f);

    MAIN_ShutdownCompanionApp();
    EXPECT_EQ(WebRTC::GetWebRTCOutput().Get(), nullptr);
    EXPECT_TRUE(WaitForLine(lines, "Shutting down WebRTC controller.", Level::Info));
    // Lines taken from the log are gone from it, so this check and the next look in the ones
    // already gathered.
    EXPECT_TRUE(HasLine(lines, "fake process: shutting down", Level::Info));
    EXPECT_FALSE(HasLine(lines, "Shutting down NDI controller.", Level::Info));
    // Without a controller a frame goes nowhere, and says nothing.
    STREAM_SendViewportWithWebRTC(&frame, &timestamp);
    EXPECT_TRUE(DrainLog().empty());
}

TEST_F(MainWebRTC, OtherStreamModesMakeTheNdiSender)
{
    const TempFolder project;
    ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String((project / "Project").c_str()),
                                String(project.Path().c_str()), 100.0f));
    // 0 and 2 lie on both sides of 1, which shows that neither a lower nor a higher mode selects
    // WebRTC.
    for (const int32_t mode : {0, 2})
    {
        UseStreamMode(mode);
        ASSERT_TRUE(MAIN_StartupCompanionApp());
        EXPECT_EQ(WebRTC::GetWebRTCOutput().Get(), nullptr) << mode;
        // Drops the lines of this round's startup, so that what follows comes from the shutdown
        // alone. Which sender had been made is read from the line it leaves when it stops.
        DrainLog();
        MAIN_ShutdownCompanionApp();
        const std::vector<LogEntry> lines = DrainLog();
        EXPECT_TRUE(HasLine(lines, "Shutting down NDI controller.", Level::Info)) << mode;
        EXPECT_FALSE(HasLine(lines, "Shutting down WebRTC controller.", Level::Info)) << mode;
    }
}
