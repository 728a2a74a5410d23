#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LogQueue.h"
#include "devices/webrtc/FakeWebRTCDeploy.h"
#include "devices/webrtc/WebRTCController.h"

using namespace Tessaly;
using namespace Tessaly::WebRTC;
using namespace TessalyTest;

namespace
{

constexpr uint16_t Port = 8123;

std::vector<uint8_t> Pixels(size_t bytes)
{
    std::vector<uint8_t> pixels(bytes);
    for (size_t index = 0; index < bytes; ++index)
        pixels[index] = static_cast<uint8_t>(index + 7);
    return pixels;
}

struct ServedController
{
    explicit ServedController(const std::string& behaviour) : Deploy(behaviour)
    {
        DrainLog();
        Controller = std::make_unique<WebRTCController>(WebRTCLaunchSettings{Deploy.Path(), Port, 8});
    }

    bool WaitForPeers(uint32_t count)
    {
        return WaitUntil([&] { return Controller->IsProcessReady() && Controller->GetPeerCount() == count; });
    }

    FakeWebRTCDeploy Deploy;
    std::unique_ptr<WebRTCController> Controller;
    std::vector<LogEntry> Lines;
};

}

TEST(WebRTCController, StartsTheProcessOnTheLinkAndHandsItFrames)
{
    ServedController served("serve 1");
    EXPECT_TRUE(WaitForLine(served.Lines, "fake process: --signalling ws://127.0.0.1:8123/VantorServer --max-peers 8",
                            Level::Info));
    ASSERT_TRUE(served.WaitForPeers(1));
    const std::vector<uint8_t> pixels = Pixels(8 * 4 * 4);
    ASSERT_TRUE(served.Controller->SendFrame({8, 4, 0, 3, 1}, pixels.data()));
    EXPECT_TRUE(WaitForLine(served.Lines, "frame 8x4 slot 0 first byte 7", Level::Info));
    EXPECT_TRUE(HasLine(served.Lines, "CreateProcess failed.", Level::Error)) << "no signalling server deployed";
}

TEST(WebRTCController, HandsNothingOverWithoutAClientPeer)
{
    ServedController served("serve 0");
    ASSERT_TRUE(served.WaitForPeers(0));
    const std::vector<uint8_t> pixels = Pixels(8 * 4 * 4);
    EXPECT_FALSE(served.Controller->SendFrame({8, 4, 0, 3, 1}, pixels.data()));
}

TEST(WebRTCController, WarnsOnceOfFramesItCannotStream)
{
    ServedController served("serve 1");
    ASSERT_TRUE(served.WaitForPeers(1));
    DrainLog();
    const std::vector<uint8_t> pixels = Pixels(16);
    EXPECT_FALSE(served.Controller->SendFrame({2, 2, 0, 1, 1}, pixels.data()));
    EXPECT_FALSE(served.Controller->SendFrame({2, 2, 0, 1, 1}, pixels.data()));
    const std::vector<LogEntry> lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Viewport frames of 2x2 in pixel format 1 cannot be streamed.", Level::Warning));
    EXPECT_EQ(lines.size(), 1u);
}

TEST(WebRTCController, AProcessThatEndsIsALostStream)
{
    // One that crashes on its first frame, and one that leaves right after start-up.
    for (const char* behaviour : {"crash 1", "exit"})
    {
        ServedController served(behaviour);
        if (std::string(behaviour) == "crash 1")
        {
            ASSERT_TRUE(served.WaitForPeers(1));
            const std::vector<uint8_t> pixels = Pixels(4 * 4 * 4);
            served.Controller->SendFrame({4, 4, 0, 2, 1}, pixels.data());
        }
        EXPECT_TRUE(WaitForLine(served.Lines, "The WebRTC process has ended; the viewport stream is lost.", Level::Error))
            << behaviour;
        EXPECT_EQ(served.Controller->GetPeerCount(), 0u);
        const std::vector<uint8_t> pixels = Pixels(4 * 4 * 4);
        EXPECT_FALSE(served.Controller->SendFrame({4, 4, 0, 2, 1}, pixels.data()));
    }
}

TEST(WebRTCController, ShutdownTellsTheProcessAndDropsLaterFrames)
{
    ServedController served("serve 1");
    ASSERT_TRUE(served.WaitForPeers(1));
    served.Controller->Shutdown();
    EXPECT_TRUE(WaitForLine(served.Lines, "fake process: shutting down", Level::Info));
    EXPECT_FALSE(HasLine(served.Lines, "The WebRTC process has ended; the viewport stream is lost.", Level::Error));
    const std::vector<uint8_t> pixels = Pixels(4 * 4 * 4);
    EXPECT_FALSE(served.Controller->SendFrame({4, 4, 0, 2, 1}, pixels.data()));
    served.Controller->Shutdown();
}

TEST(WebRTCController, AMissingProcessIsSaidAndStreamsNothing)
{
    const TempFolder deploy;
    DrainLog();
    WebRTCController controller({deploy.Path().string(), Port, 8});
    const std::vector<LogEntry> lines = DrainLog();
    EXPECT_TRUE(HasLine(lines,
                        "Could not start the WebRTC process " + (deploy / "vantor-webrtc").string() +
                            ": No such file or directory",
                        Level::Error));
    const std::vector<uint8_t> pixels = Pixels(4 * 4 * 4);
    EXPECT_FALSE(controller.SendFrame({4, 4, 0, 2, 1}, pixels.data()));
}

TEST(WebRTCController, MarksTheViewportSizeChangedOnlyWhenItDiffers)
{
    const TempFolder deploy;
    WebRTCController controller({deploy.Path().string(), Port, 8});
    EXPECT_FALSE(controller.TakeSizeChanged());
    controller.SetViewportSize({1280.0f, 720.0f});
    EXPECT_TRUE(controller.TakeSizeChanged());
    controller.SetViewportSize({1280.0f, 720.0f});
    EXPECT_FALSE(controller.TakeSizeChanged());
    EXPECT_EQ(controller.GetViewportSize().Height, 720.0f);
}
