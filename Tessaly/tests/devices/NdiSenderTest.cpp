#include "devices/NdiSender.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devices/NdiFixture.h"
#include "support/LogCapture.h"

using Tessaly::ImageBuffer;
using Tessaly::NdiSender;
namespace ImageFormat = Tessaly::ImageFormat;

namespace
{

using NdiSenderLifetime = TessalyTest::NdiFixture;
using NdiSenderFrames = TessalyTest::NdiFixture;
using NdiSenderViewport = TessalyTest::NdiFixture;

constexpr uint16_t width = 6;
constexpr uint16_t height = 3;
constexpr size_t largestImage = 64 * height; // covers every stride below

ImageBuffer Image(std::vector<uint8_t>& pixels, uint8_t format, uint16_t stride = 0)
{
    return ImageBuffer{pixels.data(), width, height, stride, format, 0};
}

bool SameFirstBytes(const NdiStandInFrame& frame, const std::vector<uint8_t>& pixels)
{
    return std::equal(std::begin(frame.FirstBytes), std::end(frame.FirstBytes), pixels.begin());
}

}

TEST_F(NdiSenderLifetime, CreatesSourceUnderVantorNameAndKeepsNameRuntimeReports)
{
    {
        const NdiSender sender;
        EXPECT_STREQ(sender.GetSourceName().c_str(), NdiStandIn_SourceName());
        EXPECT_NE(std::string(sender.GetSourceName().c_str()).find("(Vantor NDI Source)"), std::string::npos);
        EXPECT_EQ(sender.GetNumberOfConnections(), 0);
        NdiStandIn_SetConnections(3);
        EXPECT_EQ(sender.GetNumberOfConnections(), 3);
    }
    EXPECT_STREQ(NdiStandIn_SourceName(), "");
    for (const char* call : {"NDIlib_initialize", "NDIlib_send_create", "NDIlib_send_get_source_name",
                             "NDIlib_send_destroy", "NDIlib_destroy"})
        EXPECT_EQ(NdiStandIn_CallCount(call), 1) << call;
}

TEST_F(NdiSenderLifetime, WithoutRuntimeHasNoInstanceButStillReleasesRuntime)
{
    NdiStandIn_SetRuntimeMissing(true);
    auto pixels = TessalyTest::TestPixels(largestImage, 1);
    {
        NdiSender sender;
        EXPECT_EQ(sender.GetSourceName().len(), 0u);
        EXPECT_EQ(sender.GetNumberOfConnections(), -1);
        EXPECT_FALSE(sender.SendVideo(Image(pixels, ImageFormat::RGBA)));
    }
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_send_create"), 0);
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_send_destroy"), 0);
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_destroy"), 1);
    EXPECT_EQ(NdiStandIn_FrameCount(), 0);
}

TEST_F(NdiSenderLifetime, DestroyedInstanceSendsNothingAndCloseReleasesRuntimeOnce)
{
    auto pixels = TessalyTest::TestPixels(largestImage, 1);
    {
        NdiSender sender;
        ASSERT_TRUE(sender.SendVideo(Image(pixels, ImageFormat::BGRA)));
        sender.DestroySendInstance();
        sender.DestroySendInstance();
        EXPECT_EQ(sender.GetNumberOfConnections(), -1);
        EXPECT_FALSE(sender.SendVideo(Image(pixels, ImageFormat::BGRA)));
        EXPECT_EQ(NdiStandIn_CallCount("NDIlib_destroy"), 0);
        sender.Close();
        EXPECT_EQ(NdiStandIn_CallCount("NDIlib_destroy"), 1);
    }
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_send_destroy"), 1);
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_destroy"), 1);
    EXPECT_EQ(NdiStandIn_FrameCount(), 1);
}

TEST_F(NdiSenderFrames, CarryFourCCSizeAndStrideOfImage)
{
    struct Case
    {
        uint8_t Format;
        uint16_t Stride;
        uint32_t FourCC;
        int32_t LineStride;
    };
    const Case cases[] = {
        {ImageFormat::RGBA, 0, NdiFourCCRGBA, 4 * width},  {ImageFormat::BGRA, 0, NdiFourCCBGRA, 4 * width},
        {ImageFormat::UYVY, 0, NdiFourCCUYVY, 2 * width},  {ImageFormat::UYVY, 2 * width, NdiFourCCUYVY, 2 * width},
        {ImageFormat::RGB, 0, NdiFourCCUYVY, 2 * width},   {ImageFormat::ARGB, 0, NdiFourCCUYVY, 2 * width},
        {ImageFormat::RGBA, 64, NdiFourCCRGBA, 64},        {ImageFormat::UYVY, 20, NdiFourCCUYVY, 20},
    };
    NdiSender sender;
    for (const Case& test : cases)
    {
        SCOPED_TRACE("format " + std::to_string(test.Format) + ", stride " + std::to_string(test.Stride));
        auto& pixels = KeptPixels(largestImage, test.Format);
        ASSERT_TRUE(sender.SendVideo(Image(pixels, test.Format, test.Stride)));
        const NdiStandInFrame frame = TessalyTest::LastSentFrame();
        EXPECT_EQ(frame.FourCC, test.FourCC);
        EXPECT_EQ(frame.LineStride, test.LineStride);
        EXPECT_EQ(frame.Width, width);
        EXPECT_EQ(frame.Height, height);
        EXPECT_EQ(frame.FrameRateNumerator, 60000);
        EXPECT_EQ(frame.FrameRateDenominator, 1000);
        EXPECT_EQ(frame.Timecode, NdiSynthesizeTimecode);
        EXPECT_TRUE(SameFirstBytes(frame, pixels));
    }
    EXPECT_EQ(NdiStandIn_FrameCount(), static_cast<int32_t>(std::size(cases)));
}

// The runtime reads the caller's own pixels until the next frame is handed over, a flush or the
// close: a caller taking turns between two buffers refills each one only after the runtime let
// go of it, and frees or reuses a buffer at once after a flush or the close.
TEST_F(NdiSenderFrames, RuntimeReadsCallersPixelsUntilNextSendFlushOrClose)
{
    NdiSender sender;
    std::vector<uint8_t> turns[2] = {std::vector<uint8_t>(largestImage), std::vector<uint8_t>(largestImage)};
    for (uint8_t seed = 0; seed < 6; ++seed)
    {
        std::vector<uint8_t>& pixels = turns[seed % 2];
        pixels = TessalyTest::TestPixels(largestImage, seed);
        ASSERT_TRUE(sender.SendVideo(Image(pixels, ImageFormat::RGBA)));
        EXPECT_TRUE(SameFirstBytes(TessalyTest::LastSentFrame(), pixels)) << "frame " << int{seed};
        EXPECT_EQ(NdiStandIn_FramesInFlight(), 1);
    }
    {
        auto freed = TessalyTest::TestPixels(largestImage, 9);
        ASSERT_TRUE(sender.SendVideo(Image(freed, ImageFormat::UYVY, 20)));
        sender.FlushVideo();
        EXPECT_EQ(NdiStandIn_FramesInFlight(), 0);
    }
    EXPECT_EQ(NdiStandIn_FramesChangedInFlight(), 0);

    // No copy in between: a caller changing a frame in flight changes what the runtime reads.
    ASSERT_TRUE(sender.SendVideo(Image(turns[0], ImageFormat::BGRA)));
    std::fill(turns[0].begin(), turns[0].end(), 0);
    ASSERT_TRUE(sender.SendVideo(Image(turns[1], ImageFormat::BGRA)));
    EXPECT_EQ(NdiStandIn_FramesChangedInFlight(), 1);

    sender.Close();
    EXPECT_EQ(NdiStandIn_FramesInFlight(), 0);
    std::fill(turns[1].begin(), turns[1].end(), 0);
    EXPECT_EQ(NdiStandIn_FrameCount(), 9);
    EXPECT_EQ(NdiStandIn_FramesChangedInFlight(), 1);
}

TEST_F(NdiSenderFrames, StandInNoticesPixelsChangedInFlight)
{
    ASSERT_TRUE(NDIlib_initialize());
    const NdiSendSettings settings{"probe", nullptr, true, false};
    NdiSendHandle instance = NDIlib_send_create(&settings);
    auto pixels = TessalyTest::TestPixels(16, 1);
    const NdiVideoFrame frame{2, 2, NdiFourCCRGBA, 60, 1, 0.0f, NdiFrameFormatProgressive, 0, pixels.data(),
                              8, nullptr, 0};
    NDIlib_send_send_video_async_v2(instance, &frame);
    pixels[15] ^= 1;
    NDIlib_send_send_video_async_v2(instance, nullptr);
    NDIlib_send_destroy(instance);
    NDIlib_destroy();
    EXPECT_EQ(NdiStandIn_FramesChangedInFlight(), 1);
}

// A full-HD frame is checked on a sample of its bytes: a caller that refills its buffer or
// overwrites the frame's last row while the runtime reads it is still caught.
TEST_F(NdiSenderFrames, StandInNoticesAFullHDFrameChangedInFlight)
{
    ASSERT_TRUE(NDIlib_initialize());
    const NdiSendSettings settings{"probe", nullptr, true, false};
    NdiSendHandle instance = NDIlib_send_create(&settings);
    constexpr int32_t width = 1920, height = 1080, stride = width * 2;
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height, 16);
    const NdiVideoFrame frame{width, height, NdiFourCCUYVY, 60, 1, 0.0f, NdiFrameFormatProgressive, 0, pixels.data(),
                              stride, nullptr, 0};
    const std::function<void()> changes[] = {
        [&pixels] { std::fill(pixels.begin(), pixels.end(), 235); },
        [&pixels] { std::fill(pixels.end() - stride, pixels.end(), 128); },
        [] {},
    };
    for (const auto& change : changes)
    {
        NDIlib_send_send_video_async_v2(instance, &frame);
        change();
        NDIlib_send_send_video_async_v2(instance, nullptr);
    }
    NDIlib_send_destroy(instance);
    NDIlib_destroy();
    EXPECT_EQ(NdiStandIn_FramesChangedInFlight(), 2);
}

TEST_F(NdiSenderFrames, RefuseImagesWithoutPixelsOrWithShortStride)
{
    struct Case
    {
        bool WithData;
        uint16_t Width;
        uint16_t Height;
        uint8_t Format;
        uint16_t Stride;
        const char* Line;
    };
    const Case cases[] = {
        {false, width, height, ImageFormat::RGBA, 0, "The viewport image has no pixels."},
        {true, 0, height, ImageFormat::RGBA, 0, "The viewport image has no pixels."},
        {true, width, 0, ImageFormat::RGBA, 0, "The viewport image has no pixels."},
        {true, width, height, ImageFormat::RGBA, 4 * width - 1,
         "The viewport image's stride of 23 bytes is shorter than its rows of 24 bytes."},
        {true, width, height, ImageFormat::UYVY, 2 * width - 2,
         "The viewport image's stride of 10 bytes is shorter than its rows of 12 bytes."},
    };
    NdiSender sender;
    auto pixels = TessalyTest::TestPixels(largestImage, 1);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Line);
        const ImageBuffer image{test.WithData ? pixels.data() : nullptr, test.Width, test.Height, test.Stride,
                                test.Format, 0};
        EXPECT_FALSE(sender.SendVideo(image));
        EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), test.Line, Tessaly::Level::Error));
    }
    EXPECT_EQ(NdiStandIn_FrameCount(), 0);
}

TEST_F(NdiSenderFrames, CarryTimecodeLastSet)
{
    NdiSender sender;
    auto& pixels = KeptPixels(largestImage, 1);
    for (const int64_t timecode : {int64_t{0}, int64_t{-1}, int64_t{1} << 40})
    {
        sender.SetTimecode(timecode);
        ASSERT_TRUE(sender.SendVideo(Image(pixels, ImageFormat::UYVY)));
        EXPECT_EQ(TessalyTest::LastSentFrame().Timecode, timecode);
    }
}

TEST_F(NdiSenderFrames, StandInCountsEveryFrameButKeepsOnlyTheNewestItIsAskedFor)
{
    NdiSender sender;
    auto& pixels = KeptPixels(largestImage, 1);
    const auto sendFrames = [&](int32_t first, int32_t count) {
        for (int32_t timecode = first; timecode < first + count; ++timecode)
        {
            sender.SetTimecode(timecode);
            ASSERT_TRUE(sender.SendVideo(Image(pixels, ImageFormat::UYVY)));
        }
    };
    const auto keptTimecodes = [] {
        std::vector<int64_t> timecodes;
        NdiStandInFrame frame{};
        for (int32_t index = 0; index < NdiStandIn_FrameCount(); ++index)
            if (NdiStandIn_GetFrame(index, &frame))
            {
                EXPECT_EQ(frame.Timecode, index);
                timecodes.push_back(frame.Timecode);
            }
        return timecodes;
    };

    sendFrames(0, 3000);
    EXPECT_EQ(NdiStandIn_FrameCount(), 3000);
    const std::vector<int64_t> kept = keptTimecodes();
    ASSERT_EQ(kept.size(), 1024u);
    EXPECT_EQ(kept.front(), 3000 - 1024);
    NdiStandInFrame frame{};
    EXPECT_FALSE(NdiStandIn_GetFrame(3000, &frame));

    NdiStandIn_KeepFrames(2);
    EXPECT_EQ(keptTimecodes(), (std::vector<int64_t>{2998, 2999}));
    sendFrames(3000, 1);
    EXPECT_EQ(keptTimecodes(), (std::vector<int64_t>{2999, 3000}));
    EXPECT_EQ(NdiStandIn_FrameCount(), 3001);
    EXPECT_EQ(NdiStandIn_CallCount("NDIlib_send_send_video_async_v2"), 3001);
}

TEST_F(NdiSenderViewport, MarksSizeChangedOnlyWhenSizeDiffers)
{
    struct Step
    {
        float Width;
        float Height;
        bool Take; // read and clear the flag after this step
        bool Changed;
    };
    const Step steps[] = {
        {0.0f, 0.0f, true, false},       {1280.0f, 720.0f, true, true}, {1280.0f, 720.0f, true, false},
        {1280.0f, 721.0f, false, false}, {1280.0f, 721.0f, true, true}, {1920.0f, 721.0f, true, true},
    };
    NdiSender sender;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.Width) + " x " + std::to_string(step.Height));
        sender.SetViewportSize({step.Width, step.Height});
        EXPECT_EQ(sender.GetViewportSize().Width, step.Width);
        EXPECT_EQ(sender.GetViewportSize().Height, step.Height);
        if (step.Take)
        {
            EXPECT_EQ(sender.TakeSizeChanged(), step.Changed);
        }
    }
}

// The stand-in tells a picture from a flat colour by the distinct words a frame holds, up to 64,
// whatever runs of one word lie between them; of a frame over 16 KiB, by the words of blocks
// spread from its first word to its last, read at the frame's word boundaries.
TEST_F(NdiSenderFrames, StandInCountsTheDistinctWordsBetweenRunsOfOneWord)
{
    struct Case
    {
        const char* Name;
        std::vector<uint32_t> Words;
        int32_t DistinctWords;
    };
    const auto runs = [](std::initializer_list<std::pair<uint32_t, size_t>> parts) {
        std::vector<uint32_t> words;
        for (const auto& [word, count] : parts)
            words.insert(words.end(), count, word);
        return words;
    };
    std::vector<uint32_t> largePicture(30001);
    for (size_t word = 0; word < largePicture.size(); ++word)
        largePicture[word] = static_cast<uint32_t>(word * 2654435761u);
    std::vector<uint32_t> manyWords;
    for (uint32_t word = 0; word < 100; ++word)
        manyWords.insert(manyWords.end(), 3, word);
    const Case cases[] = {
        {"flat", runs({{7, 1000}}), 1},
        {"runs of odd lengths", runs({{7, 37}, {8, 1}, {7, 100}, {9, 3}, {7, 257}}), 3},
        {"a last word of its own", runs({{7, 999}, {8, 1}}), 2},
        {"a first word of its own", runs({{8, 1}, {7, 999}}), 2},
        {"more than are counted", manyWords, 64},
        {"large and flat", runs({{7, 30001}}), 1},
        {"large with a first word of its own", runs({{8, 1}, {7, 30000}}), 2},
        {"large with a last word of its own", runs({{7, 30000}, {8, 1}}), 2},
        {"large with many words", runs({{7, 10000}, {8, 10000}, {9, 10001}}), 3},
        {"a large picture", largePicture, 64},
    };
    NdiSender sender;
    for (const Case& test : cases)
    {
        std::vector<uint8_t>& pixels = KeptPixels(test.Words.size() * 4, 0);
        std::memcpy(pixels.data(), test.Words.data(), pixels.size());
        const auto words = static_cast<uint16_t>(test.Words.size());
        ASSERT_TRUE(sender.SendVideo(ImageBuffer{pixels.data(), static_cast<uint16_t>(2 * words), 1, 0, ImageFormat::UYVY, 0}));
        EXPECT_EQ(TessalyTest::LastSentFrame().DistinctWords, test.DistinctWords) << test.Name;
    }
}
