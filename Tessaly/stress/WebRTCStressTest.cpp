// The WebRTC frame hand-over on the render thread while the game thread starts and stops the
// controller, whose reader thread takes the fake WebRTC process's messages, and a thread drains
// the log. Built with the API stress test, so it runs under ThreadSanitizer too.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/StreamApi.h"
#include "devices/webrtc/FakeWebRTCDeploy.h"
#include "devices/webrtc/WebRTCOutputSlot.h"
#include "support/LogCapture.h"
#include "support/TrackerRig.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

constexpr int StartCount = 12;

}

TEST(WebRTCStress, FramesHandedOverWhileTheControllerStartsAndStops)
{
    const TessalyTest::FakeWebRTCDeploy deploy("serve 1");
    std::atomic<bool> done = false;
    std::thread render([&] {
        std::vector<uint8_t> pixels(64 * 32 * 4, 9);
        const ImageBuffer frame{pixels.data(), 64, 32, 0, ImageFormat::BGRA, 0};
        for (int64_t timestamp = 0; !done.load(); ++timestamp)
        {
            STREAM_SendViewportWithWebRTC(&frame, &timestamp);
            STREAM_SetViewportWidthHeight({64.0f, static_cast<float>(32 + timestamp % 2)});
            std::this_thread::yield();
        }
    });
    // The fake process says each frame it read, ending with its first byte.
    std::atomic<bool> framesArrived = false;
    std::thread drain([&] {
        while (!done.load())
            if (TessalyTest::HasLine(TessalyTest::DrainLog(), "first byte 9", Level::Info)) framesArrived.store(true);
    });
    auto& output = WebRTC::GetWebRTCOutput();
    for (int start = 0; start < StartCount; ++start)
    {
        output.Start({deploy.Path(), 8123, 8});
        const auto controller = output.Get();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(TessalyTest::WaitUntil([&] { return controller->GetPeerCount() == 1; }));
        controller->TakeSizeChanged();
        // A loaded machine may hand no frame over in the short runs: the last run waits for one.
        if (start == StartCount - 1) { EXPECT_TRUE(TessalyTest::WaitUntil([&] { return framesArrived.load(); })); }
        EXPECT_TRUE(output.Stop());
    }
    done.store(true);
    render.join();
    drain.join();
    EXPECT_EQ(output.Get(), nullptr);
    EXPECT_TRUE(framesArrived.load());
}
