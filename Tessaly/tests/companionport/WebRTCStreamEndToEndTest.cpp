// The viewport stream end to end: the core run from the staged plug-in folder in WebRTC stream
// mode starts meetpoint and the WebRTC process; a real viewer (headless Chromium, or the native
// receiver where Chromium cannot run) asks for the stream and decodes the frames pushed through
// STREAM_SendViewportWithWebRTC. The companion-app server's discovery responder has a fixed
// port, so this runs alone.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <thread>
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
#include "support/WebRtcViewer.h"

using namespace Tessaly;
using namespace Tessaly::API;
using namespace TessalyTest;

namespace
{

constexpr uint16_t StreamWidth = 640;
constexpr uint16_t StreamHeight = 360;

bool TcpPortFree(uint16_t port)
{
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(probe);
    return bound;
}

// The companion port carries the link over UDP and the signalling server over TCP.
uint16_t FreeCompanionPort()
{
    for (;;)
        if (const uint16_t port = UnusedUdpPort(); TcpPortFree(port))
            return port;
}

// The engine's render thread: a moving picture, pushed as the viewport about 30 times a second.
class RenderThread
{
public:
    RenderThread()
        : Thread([this] {
              std::vector<uint8_t> pixels(size_t{StreamWidth} * StreamHeight * 4);
              for (int64_t frame = 0; !Done.load(); ++frame)
              {
                  for (size_t index = 0; index < pixels.size(); ++index)
                      pixels[index] = static_cast<uint8_t>(index / 4 + frame * 3);
                  const ImageBuffer image{pixels.data(), StreamWidth, StreamHeight, 0, ImageFormat::BGRA, 0};
                  const int64_t timestamp = frame * 33333;
                  STREAM_SendViewportWithWebRTC(&image, &timestamp);
                  std::this_thread::sleep_for(std::chrono::milliseconds(33));
              }
          })
    {
    }
    ~RenderThread()
    {
        Done.store(true);
        Thread.join();
    }

private:
    std::atomic<bool> Done = false;
    std::thread Thread;
};

}

TEST(WebRTCStreamEndToEnd, AViewerDecodesTheFramesSentThroughTheCore)
{
    ASSERT_TRUE(WaitForFreePort(CompanionDiscoveryPort));
    const TempFolder project;
    ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String((project / "Project").c_str()),
                                String(VANTOR_PLUGIN_DEPLOY_DIR), 100.0f));
    CompanionAppSettings settings;
    MAIN_GetCompanionAppSettings(&settings);
    settings.Port = FreeCompanionPort();
    settings.StreamMode = 1;
    ASSERT_TRUE(MAIN_SetCompanionAppSettings(&settings));
    std::vector<LogEntry> lines;
    DrainLog();
    ASSERT_TRUE(MAIN_StartupCompanionApp());
    ASSERT_TRUE(WaitForLine(lines, "Successfully created Signalling Server.", Level::Info));
    const auto controller = WebRTC::GetWebRTCOutput().Get();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return controller->IsProcessReady(); }));

    {
        const RenderThread render;
        WebRtcViewer viewer(settings.Port);
        std::cout << "viewer: " << WebRtcViewer::Name(viewer.Kind()) << std::endl;
        ASSERT_NE(viewer.Kind(), WebRtcViewerKind::None) << viewer.Output();
        EXPECT_TRUE(WaitUntil([&] { return controller->GetPeerCount() == 1; }));
        EXPECT_TRUE(viewer.WaitFor([](const WebRtcViewerReport& report) {
            return report.Frames >= 10 && report.Width == StreamWidth && report.Height == StreamHeight;
        })) << viewer.Output();
        for (LogEntry& line : DrainLog())
            lines.push_back(std::move(line));
        EXPECT_TRUE(HasLine(lines, "Add transceiver for video track Vantor-track", Level::Info));
        // A stock browser hides its own host addresses: the streamer's offer had to carry them.
        // Where it gathers none, having no default route, it connects from addresses the streamer
        // learns from its checks, and still shows none.
        if (viewer.Kind() == WebRtcViewerKind::Chromium)
        {
            const std::string output = viewer.Output();
            EXPECT_NE(output.find("host-candidates hidden="), std::string::npos) << output;
            if (WebRtcViewer::ChromiumGathersHostCandidates())
                EXPECT_EQ(output.find("host-candidates hidden=0"), std::string::npos) << output;
            else
                std::cout << "no default route: the viewer gathers no host candidates to hide" << std::endl;
            EXPECT_NE(output.find(" shown=0"), std::string::npos) << output;
        }
    }

    MAIN_ShutdownCompanionApp();
    EXPECT_TRUE(WaitForLine(lines, "Shutting down WebRTC controller.", Level::Info));
    EXPECT_FALSE(HasLine(lines, "The WebRTC process has ended; the viewport stream is lost.", Level::Error));
}
