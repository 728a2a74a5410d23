// The viewers the end-to-end tests of the viewport stream rely on, each receiving a canvas
// streamed by Chromium through a real meetpoint.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "devices/trackers/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/WebRtcViewer.h"

namespace TessalyTest
{
namespace
{

constexpr int StreamWidth = 320;
constexpr int StreamHeight = 240;

// A TCP port on 127.0.0.1 that nothing listens on right now; 0 when none could be had.
int FreePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(probe);
    return bound ? ntohs(address.sin_port) : 0;
}

bool Listening(int port)
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(probe);
    return connected;
}

// meetpoint on a free port.
class WebRtcViewerChoiceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Port = FreePort();
        ASSERT_NE(Port, 0);
        std::string error;
        ASSERT_TRUE(Meetpoint.Start(VANTOR_NODE_PATH, {VANTOR_MEETPOINT_SCRIPT, std::to_string(Port)}, error)) << error;
        for (int attempt = 0; attempt < 200 && !Listening(Port); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(Listening(Port)) << "meetpoint does not listen on " << Port;
    }

    void TearDown() override { Meetpoint.End(std::chrono::milliseconds(0)); }

    int Port = 0;
    Tessaly::ChildProcess Meetpoint;
};

// And a canvas streamed by Chromium through it, giving its host addresses on every interface as
// they are, as the WebRTC process does. Chromium gathers those only for a page that may use the
// camera (the fake permission prompt grants it); any other gets them on the default route's
// interface alone, and none where there is no default route.
class WebRtcViewerTest : public WebRtcViewerChoiceTest, public testing::WithParamInterface<WebRtcViewerKind>
{
protected:
    void SetUp() override
    {
        if (std::string(VANTOR_CHROMIUM_PATH).empty())
            GTEST_SKIP() << "the streamer page needs Chromium (run scripts/deps)";
        if (!WebRtcViewer::ChromiumCanConnect())
            GTEST_SKIP() << "the streamer page needs a network besides loopback";
        WebRtcViewerChoiceTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string page = std::string("file://")
                                     .append(VANTOR_WEBRTC_TEST_SENDER_PAGE)
                                     .append("?port=").append(std::to_string(Port))
                                     .append("&width=").append(std::to_string(StreamWidth))
                                     .append("&height=").append(std::to_string(StreamHeight));
        std::string error;
        ASSERT_TRUE(Streamer.Start(VANTOR_CHROMIUM_PATH,
                                   {"--headless=new", "--no-sandbox", "--disable-gpu",
                                    "--user-data-dir=" + (Profile / "streamer").string(),
                                    "--disable-features=WebRtcHideLocalIpsWithMdns", "--allow-loopback-in-peer-connection",
                                    "--use-fake-ui-for-media-stream", page},
                                   error))
            << error;
    }

    void TearDown() override
    {
        Streamer.End(std::chrono::milliseconds(0));
        WebRtcViewerChoiceTest::TearDown();
    }

    TempFolder Profile;
    Tessaly::ChildProcess Streamer;
};

TEST_F(WebRtcViewerChoiceTest, IsChromiumWhereItCanConnectElseTheNativeReceiver)
{
    WebRtcViewer viewer(Port);
    const bool chromiumUsable = !std::string(VANTOR_CHROMIUM_PATH).empty() && WebRtcViewer::ChromiumCanConnect();
    EXPECT_EQ(viewer.Kind(), chromiumUsable ? WebRtcViewerKind::Chromium : WebRtcViewerKind::NativeReceiver);
    // Nothing streams yet: the viewer reports that it has nothing.
    EXPECT_EQ(viewer.Latest().Frames, 0u);
}

TEST_P(WebRtcViewerTest, ReportsTheStreamedFramesAndTheirSize)
{
    WebRtcViewer viewer(Port, {GetParam()});
    ASSERT_EQ(viewer.Kind(), GetParam()) << WebRtcViewer::Name(GetParam()) << " did not start";
    EXPECT_TRUE(viewer.WaitFor([](const WebRtcViewerReport& report) {
        return report.Frames >= 10 && report.Width == StreamWidth && report.Height == StreamHeight;
    })) << viewer.Output();
}

INSTANTIATE_TEST_SUITE_P(EachViewer, WebRtcViewerTest,
                         testing::Values(WebRtcViewerKind::Chromium, WebRtcViewerKind::NativeReceiver),
                         [](const testing::TestParamInfo<WebRtcViewerKind>& info) {
                             return info.param == WebRtcViewerKind::Chromium ? "Chromium" : "NativeReceiver";
                         });

}
}
