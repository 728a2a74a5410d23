#include "Tessaly/API/StreamApi.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "devices/NdiFixture.h"
#include "devices/NdiOutputSlot.h"
#include "support/LogCapture.h"

using namespace Tessaly::API;
using Tessaly::GetNdiOutput;
using Tessaly::ImageBuffer;
namespace ImageFormat = Tessaly::ImageFormat;

namespace
{

using NdiStreamApi = TessalyTest::NdiFixture;
using NdiStreamApiRace = TessalyTest::NdiFixture;

constexpr uint16_t width = 8;
constexpr uint16_t height = 4;

ImageBuffer Image(std::vector<uint8_t>& pixels, uint8_t format)
{
    return ImageBuffer{pixels.data(), width, height, 0, format, 0};
}

}

TEST_F(NdiStreamApi, WithoutSenderRefusesAndTouchesNoRuntime)
{
    auto pixels = TessalyTest::TestPixels(4 * width * height, 1);
    const ImageBuffer image = Image(pixels, ImageFormat::RGBA);
    STREAM_SetViewportWidthHeight({1920.0f, 1080.0f});
    STREAM_SetNDITimecode(5);
    STREAM_FlushNDIViewportBuffer();
    STREAM_DestroyNDI();
    EXPECT_FALSE(STREAM_SendViewportWithNDI(&image));
    EXPECT_EQ(STREAM_GetNumberOfNDIConnections(), -1);
    EXPECT_EQ(NdiStandIn_FrameCount(), 0);
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_initialize"), 0);
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(NdiStreamApi, RefusesNullImage)
{
    GetNdiOutput().Start();
    EXPECT_FALSE(STREAM_SendViewportWithNDI(nullptr));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "The viewport image pointer is null.",
                                     Tessaly::Level::Error));
    EXPECT_EQ(NdiStandIn_FrameCount(), 0);
}

TEST_F(NdiStreamApi, StartedSenderStreamsFramesWithTimecodeSizeAndConnections)
{
    GetNdiOutput().Start();
    const auto sender = GetNdiOutput().Get();
    ASSERT_NE(sender, nullptr);

    NdiStandIn_SetConnections(2);
    EXPECT_EQ(STREAM_GetNumberOfNDIConnections(), 2);

    STREAM_SetViewportWidthHeight({1920.0f, 1080.0f});
    EXPECT_EQ(sender->GetViewportSize().Width, 1920.0f);
    EXPECT_EQ(sender->GetViewportSize().Height, 1080.0f);
    EXPECT_TRUE(sender->TakeSizeChanged());

    auto& pixels = KeptPixels(4 * width * height, 3);
    const ImageBuffer image = Image(pixels, ImageFormat::BGRA);
    STREAM_SetNDITimecode(-2);
    ASSERT_TRUE(STREAM_SendViewportWithNDI(&image));
    const NdiStandInFrame frame = TessalyTest::LastSentFrame();
    EXPECT_EQ(frame.FourCC, NdiFourCCBGRA);
    EXPECT_EQ(frame.Width, width);
    EXPECT_EQ(frame.Timecode, -2);
}

// The time of day in 100-ns ticks passes 32 bits seven minutes after midnight.
TEST_F(NdiStreamApi, TimecodesOfTheWholeDayReachReceiversWhole)
{
    GetNdiOutput().Start();
    auto& pixels = KeptPixels(2 * width * height, 3);
    const ImageBuffer image = Image(pixels, ImageFormat::UYVY);
    for (const int64_t timecode : {int64_t{0}, int64_t{4294967296}, int64_t{360000000000}, int64_t{863999999999}})
    {
        STREAM_SetNDITimecode(timecode);
        ASSERT_TRUE(STREAM_SendViewportWithNDI(&image));
        EXPECT_EQ(TessalyTest::LastSentFrame().Timecode, timecode);
    }
}

TEST_F(NdiStreamApi, DestroyNDIKeepsSenderWithoutInstanceUntilStop)
{
    GetNdiOutput().Start();
    STREAM_DestroyNDI();
    auto pixels = TessalyTest::TestPixels(4 * width * height, 1);
    const ImageBuffer image = Image(pixels, ImageFormat::RGBA);
    EXPECT_FALSE(STREAM_SendViewportWithNDI(&image));
    EXPECT_EQ(STREAM_GetNumberOfNDIConnections(), -1);
    EXPECT_NE(GetNdiOutput().Get(), nullptr);
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_send_destroy"), 1);
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_destroy"), 0);

    EXPECT_TRUE(GetNdiOutput().Stop());
    EXPECT_FALSE(GetNdiOutput().Stop());
    EXPECT_EQ(GetNdiOutput().Get(), nullptr);
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_send_destroy"), 1);
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_destroy"), 1);
}

TEST_F(NdiStreamApi, FlushLetsRuntimeGoOfLastFrameAndSendingGoesOn)
{
    GetNdiOutput().Start();
    auto pixels = TessalyTest::TestPixels(4 * width * height, 5);
    const ImageBuffer image = Image(pixels, ImageFormat::RGBA);
    ASSERT_TRUE(STREAM_SendViewportWithNDI(&image));
    ASSERT_EQ(NdiStandIn_FramesInFlight(), 1);

    STREAM_FlushNDIViewportBuffer();
    EXPECT_EQ(NdiStandIn_FramesInFlight(), 0);
    EXPECT_EQ(NdiStandIn_FrameCount(), 1); // a receiver sees no frame of its own for a flush
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_send_send_video_async_v2"), 2);
    STREAM_FlushNDIViewportBuffer(); // with nothing in flight
    EXPECT_EQ(NdiStandIn_FramesInFlight(), 0);

    auto nextPixels = TessalyTest::TestPixels(4 * width * height, 9);
    const ImageBuffer next = Image(nextPixels, ImageFormat::RGBA);
    ASSERT_TRUE(STREAM_SendViewportWithNDI(&next));
    const NdiStandInFrame frame = TessalyTest::LastSentFrame();
    EXPECT_TRUE(std::equal(std::begin(frame.FirstBytes), std::end(frame.FirstBytes), nextPixels.begin()));
    EXPECT_EQ(NdiStandIn_FramesInFlight(), 1);

    GetNdiOutput().Stop();
    EXPECT_EQ(NdiStandIn_FramesChangedInFlight(), 0);
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

// The stand-in stops the process on a send through a destroyed or unknown instance.
TEST_F(NdiStreamApi, FlushWithoutSendInstanceDoesNothing)
{
    for (const bool runtimeMissing : {false, true})
    {
        NdiStandIn_SetRuntimeMissing(runtimeMissing);
        GetNdiOutput().Start();
        STREAM_DestroyNDI();
        STREAM_FlushNDIViewportBuffer();
        EXPECT_EQ(NdiStandIn_CallCount("NDIlib_send_send_video_async_v2"), 0) << "runtime missing: " << runtimeMissing;
        GetNdiOutput().Stop();
        NdiStandIn_Reset();
    }
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(NdiStreamApi, StartingTwiceKeepsFirstSender)
{
    GetNdiOutput().Start();
    const auto first = GetNdiOutput().Get();
    GetNdiOutput().Start();
    EXPECT_EQ(GetNdiOutput().Get(), first);
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_initialize"), 1);
}

TEST_F(NdiStreamApi, SenderWithoutRuntimeSendsNothing)
{
    NdiStandIn_SetRuntimeMissing(true);
    GetNdiOutput().Start();
    ASSERT_NE(GetNdiOutput().Get(), nullptr);
    auto pixels = TessalyTest::TestPixels(4 * width * height, 1);
    const ImageBuffer image = Image(pixels, ImageFormat::RGBA);
    EXPECT_FALSE(STREAM_SendViewportWithNDI(&image));
    EXPECT_EQ(STREAM_GetNumberOfNDIConnections(), -1);
}

// The render thread streams and flushes on while the game thread starts, destroys and stops the sender;
// every cycle waits for the render thread to get through its loop, so the two really overlap. The
// render thread takes turns between two buffers and refills the one sent the loop before last: by
// then the runtime let go of it, at the last loop's send, or when that send found no sender or no
// send instance, because the game thread stopped or destroyed it.
TEST_F(NdiStreamApiRace, RenderThreadSendsWhileGameThreadStartsAndStopsSender)
{
    std::atomic<bool> done = false;
    std::atomic<uint64_t> renderLoops = 0;
    std::thread render([&] {
        std::vector<uint8_t> turns[2] = {TessalyTest::TestPixels(2 * width * height, 0),
                                         TessalyTest::TestPixels(2 * width * height, 0)};
        for (int32_t loop = 0; !done; ++loop)
        {
            std::vector<uint8_t>& pixels = turns[loop % 2];
            pixels.assign(pixels.size(), static_cast<uint8_t>(loop));
            const ImageBuffer image = Image(pixels, ImageFormat::UYVY);
            STREAM_SetViewportWidthHeight({static_cast<float>(width), static_cast<float>(height + loop % 2)});
            STREAM_SetNDITimecode(loop);
            STREAM_GetNumberOfNDIConnections();
            STREAM_SendViewportWithNDI(&image);
            if (loop % 4 == 3)
                STREAM_FlushNDIViewportBuffer(); // as the runtime module does when it reconfigures
            ++renderLoops;
        }
    });
    const auto awaitRenderLoops = [&](uint64_t count) {
        const uint64_t target = renderLoops + count;
        while (renderLoops < target)
            std::this_thread::yield();
    };

    constexpr int32_t cycles = 1000;
    for (int32_t cycle = 0; cycle < cycles; ++cycle)
    {
        GetNdiOutput().Start();
        awaitRenderLoops(2); // at least one whole loop ran on the new sender
        if (cycle % 2 == 1)
        {
            STREAM_DestroyNDI();
            awaitRenderLoops(1);
        }
        GetNdiOutput().Stop();
    }
    done = true;
    render.join();

    EXPECT_GE(NdiStandIn_FrameCount(), cycles);
    EXPECT_EQ(NdiStandIn_FramesChangedInFlight(), 0);
    for (const char* call : {"NDIlib_initialize", "NDIlib_send_create", "NDIlib_send_destroy", "NDIlib_destroy"})
        EXPECT_EQ(NdiStandIn_CallCount(call), cycles) << call;
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}
