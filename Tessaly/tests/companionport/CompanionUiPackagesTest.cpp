// What a tablet receives of the operator's state and of the viewport, through the C API, played
// by raknet-native. The discovery responder has a fixed port, so these run one at a time.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/StreamApi.h"
#include "companionport/CompanionAppSession.h"
#include "support/HexBytes.h"
#include "support/TabletProcess.h"

using namespace Tessaly;
using namespace Tessaly::API;
using namespace TessalyTest;

namespace
{

using Bytes = std::vector<uint8_t>;

// Keeps the order of arrival, which is what the refresh tests compare.
std::vector<uint8_t> TypesOf(const nlohmann::json& received)
{
    std::vector<uint8_t> types;
    for (const auto& package : received)
        types.push_back(package["type"].get<uint8_t>());
    return types;
}

// The whole packages of a type the tablet kept, frame byte first.
std::vector<Bytes> PackagesOfType(const nlohmann::json& received, uint8_t type)
{
    // Filled in order of arrival, so index 0 is the first package of that type and index 1 the
    // next. Callers use at(), which throws and fails the test if none came.
    std::vector<Bytes> packages;
    for (const auto& package : received)
        if (package["type"].get<uint8_t>() == type)
            packages.push_back(FromHex(package["hex"].get<std::string>()));
    return packages;
}

// Reads four bytes with the lowest first: 2, 1, 0, 0 gives 2 + 256 = 258. The value is built
// unsigned so that the top byte can be shifted into the sign bit. A package that is too short
// makes at() throw.
int32_t Int32At(const Bytes& bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes.at(offset + i)) << (8 * i);
    return static_cast<int32_t>(value);
}

// A tablet that stays a while and keeps what it received whole.
class TabletSession : public CompanionAppSession
{
protected:
    void StartServer()
    {
        UsePort(Port);
        // The lambda runs only if the start fails, so on success the log stays undrained.
        ASSERT_TRUE(MAIN_StartupCompanionApp()) << [] {
            std::string lines;
            for (const LogEntry& line : DrainLog())
                lines += line.Text + "\n";
            return lines;
        }();
    }
    // Returns as soon as the process is launched; the connection comes about while frames run.
    // PackagesOfType depends on --keep-bytes for the hex text it decodes.
    TabletProcess ConnectTablet()
    {
        return TabletProcess({"--port", std::to_string(Port), "--role", "0", "--linger", "1500", "--keep-bytes"});
    }
    // Frames must go on until the tablet has left, because the core sends its packages from them.
    // A result that is not an object is reported and replaced by an empty array, so callers loop
    // over nothing.
    nlohmann::json FinishTablet(TabletProcess& tablet)
    {
        UpdateUntil([&] { return !tablet.IsRunning(); });
        nlohmann::json result = tablet.Finish();
        EXPECT_TRUE(result.is_object());
        return result.is_object() ? result["received"] : nlohmann::json::array();
    }

    const uint16_t Port = UnusedUdpPort();
};

void RecordTake(const char* name)
{
    RecordingSettings settings;
    REC_GetRecordingSettings(&settings);
    settings.RecordingName = name;
    settings.FrameRatePreset = 1;
    // Without a pre-roll, the single late update below falls into the take itself.
    settings.PreRollSeconds = 0.0f;
    ASSERT_TRUE(REC_SetRecordingSettings(&settings, 1));
    ASSERT_TRUE(REC_StartRecording());
    const Timecode timecode;
    MAIN_LateUpdate(1.0 / 60.0, &timecode);
    EXPECT_NE(REC_StopRecording(), 0u);
}

class GreetingAndRefresh : public TabletSession, public testing::WithParamInterface<bool>
{
};

}

TEST_P(GreetingAndRefresh, GreetingThenOneFullRefreshThenTheCameraEveryFrame)
{
    // The interaction is switched off before the server starts, so that the greeting already
    // reports it with package 16.
    const bool hudDisabled = GetParam();
    if (hudDisabled)
        CAM_DisableHUDInteraction();
    StartServer();
    TabletProcess tablet = ConnectTablet();
    const nlohmann::json received = FinishTablet(tablet);

    // The greeting is 17, 33, 23; the rest is one full refresh, ending with the first camera
    // package of type 31 and then 34.
    std::vector<uint8_t> expected = {17, 33, 23, 4, 5, 6, 7, 8, 20, 22, 24, 25, 26, 26, 26, 26, 26, 27, 31, 34};
    if (hudDisabled)
        expected.insert(expected.begin(), 16);
    const std::vector<uint8_t> types = TypesOf(received);
    // Strictly more, so that the range taken below is valid and at least one later package is
    // checked.
    ASSERT_GT(types.size(), expected.size());
    EXPECT_EQ(std::vector<uint8_t>(types.begin(), types.begin() + expected.size()), expected);
    // Nothing changed afterwards: only the camera goes out, every frame.
    for (size_t i = expected.size(); i < types.size(); ++i)
        EXPECT_EQ(types[i], 31) << "package " << i;

    // The frame byte is the type plus 134, here 151.
    EXPECT_EQ(PackagesOfType(received, 17).at(0), (Bytes{17 + 134, 10}));
    // Without takes the list is a lone space, the same one that precedes the entries when there
    // are some.
    EXPECT_EQ(PackagesOfType(received, 24).at(0), (Bytes{24 + 134, ' '}));
    EXPECT_EQ(PackagesOfType(received, 31).at(0).size(), 29u);
    EXPECT_EQ(PackagesOfType(received, 34).at(0).size(), 7u);
    // The count of formats is the number of names that follow.
    const Bytes formats = PackagesOfType(received, 7).at(0);
    // Bytes 1 to 4 hold a number that must stay below the count, bytes 5 to 8 the count itself,
    // and the names start at 9. Each name is a four-byte length and its text: names of 3 and 5
    // bytes would end at 9 + 7 + 9 = 25, which has to be the package size.
    const int32_t count = Int32At(formats, 5);
    size_t at = 9;
    for (int32_t i = 0; i < count; ++i)
        at += 4 + static_cast<size_t>(Int32At(formats, at));
    EXPECT_GT(count, 0);
    EXPECT_EQ(at, formats.size());
    EXPECT_LT(Int32At(formats, 1), count);
}

INSTANTIATE_TEST_SUITE_P(HudInteraction, GreetingAndRefresh, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Disabled" : "Enabled"; });

TEST_F(TabletSession, TakeListEscapesTheSeparatorsInNames)
{
    RecordTake("A;B");
    RecordTake("C&D 5%");
    StartServer();
    TabletProcess tablet = ConnectTablet();
    const std::vector<Bytes> lists = PackagesOfType(FinishTablet(tablet), 24);
    ASSERT_EQ(lists.size(), 1u);
    // Takes are joined by & and their fields by semicolons, so both are escaped inside names. The
    // percent sign is escaped too, or a name containing %3B could not be told from an escaped
    // semicolon.
    EXPECT_EQ(std::string(lists[0].begin() + 1, lists[0].end()), " 1;A%3BB;1;0&2;C%26D 5%25;1;0");
}

TEST_F(TabletSession, EnteringReviewRefreshesAllAndAReviewTimeOnlyTheTimelineAndLens)
{
    RecordTake("Rev");
    StartServer();
    TabletProcess tablet = ConnectTablet();
    // The tablet must be connected before the frames below, or it would miss the change from live
    // to review.
    ASSERT_TRUE(UpdateUntil([] { return MAIN_GetCompanionAppConnectionState() == 2; }));
    const auto frames = [](int count, int32_t review, double time) {
        for (int i = 0; i < count; ++i)
            MAIN_Update(0.0, 1.0 / 60.0, review, time, false);
    };
    // Live first, then review of take 1 at time 0, then the same take at 0.5. Repeating each state
    // shows that an unchanged frame sends nothing but the camera.
    frames(3, 0, 0.0);
    frames(3, 1, 0.0);
    frames(3, 1, 0.5);
    // FinishTablet is not used here: its frames pass review id 0, which would leave review and
    // cause another refresh.
    while (tablet.IsRunning())
        frames(1, 1, 0.5);
    const nlohmann::json result = tablet.Finish();
    ASSERT_TRUE(result.is_object());
    const nlohmann::json& received = result["received"];

    // Camera packages go out every frame and their number depends on timing, so they are left out
    // of the comparison.
    std::vector<uint8_t> withoutCamera;
    for (const uint8_t type : TypesOf(received))
        if (type != 31)
            withoutCamera.push_back(type);
    const std::vector<uint8_t> refresh = {4, 5, 6, 7, 8, 20, 22, 24, 25, 26, 26, 26, 26, 26, 27, 34};
    std::vector<uint8_t> expected = {17, 33, 23};
    expected.insert(expected.end(), refresh.begin(), refresh.end());
    expected.insert(expected.end(), refresh.begin(), refresh.end());
    // Moving the review time sends just the timeline, 5, and the lens, 8.
    expected.insert(expected.end(), {5, 8});
    EXPECT_EQ(withoutCamera, expected);

    const std::vector<Bytes> names = PackagesOfType(received, 4);
    ASSERT_EQ(names.size(), 2u);
    // Index 1 belongs to the second refresh, the one caused by entering review.
    EXPECT_EQ(std::string(names[1].begin() + 1, names[1].end()), "Rev_v1");
    const std::vector<Bytes> timelines = PackagesOfType(received, 5);
    ASSERT_EQ(timelines.size(), 3u);
    // Byte 0 is the frame byte, so the state of the timeline is at index 1.
    EXPECT_EQ(timelines[0].at(1), 0) << "live, not recording";
    EXPECT_EQ(timelines[1].at(1), 2) << "review";
    EXPECT_EQ(timelines[2].at(1), 2);
    EXPECT_EQ(timelines[2].size(), 31u);
}

namespace
{

// Which export sends the image, and whether its rows are stored bottom-up.
struct ViewportCase
{
    // Becomes part of the test name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* Name;
    bool AsViewportImage;
    bool Flipped;
};

const ViewportCase ViewportCases[] = {
    {"ImageBuffer", false, false},
    {"ImageBufferFlipped", false, true},
    {"ViewportImageFlipped", true, true},
};

class ViewportJpeg : public TabletSession, public testing::WithParamInterface<ViewportCase>
{
protected:
    static constexpr uint16_t Width = 64;
    static constexpr uint16_t Height = 48;

    // Upright: a red top half over a blue bottom half, RGBA; stored bottom-up when flipped.
    void PaintImage(bool flipped)
    {
        // The loop leaves the fourth byte of each pixel alone, so alpha stays at 255.
        Pixels.assign(size_t{Width} * Height * 4, 255);
        for (uint16_t row = 0; row < Height; ++row)
        {
            const bool top = row < Height / 2;
            // When flipped, row 0 is stored as row 47, at byte 47 * 64 * 4 = 12032.
            const size_t stored = flipped ? Height - 1 - row : row;
            for (uint16_t column = 0; column < Width; ++column)
            {
                uint8_t* pixel = &Pixels[(stored * Width + column) * 4];
                pixel[0] = top ? 220 : 20;
                pixel[1] = 30;
                pixel[2] = top ? 20 : 220;
            }
        }
    }

    // Both structures point into Pixels without owning it, so PaintImage has to come first.
    bool Send(const ViewportCase& c)
    {
        if (c.AsViewportImage)
        {
            const ViewportImage image{Pixels.data(), Width, Height, static_cast<uint8_t>(c.Flipped ? 1 : 0)};
            return STREAM_SendViewportImage(&image);
        }
        ImageBuffer image;
        image.Data = Pixels.data();
        image.Width = Width;
        image.Height = Height;
        image.Format = ImageFormat::RGBA;
        image.Flipped = c.Flipped ? 1 : 0;
        return STREAM_SendViewportImageBuffer(&image);
    }

    std::vector<uint8_t> Pixels;
};

}

TEST_P(ViewportJpeg, DecodesUprightOnTheTabletAndNeedsATablet)
{
    const ViewportCase& c = GetParam();
    // Painted before the refused sends, so that a missing server or tablet is the reason for them
    // and not an empty image.
    PaintImage(c.Flipped);
    EXPECT_FALSE(Send(c)) << "without a server";
    StartServer();
    EXPECT_FALSE(Send(c)) << "without a tablet";

    TabletProcess tablet = ConnectTablet();
    ASSERT_TRUE(UpdateUntil([] { return MAIN_GetCompanionAppConnectionState() == 2; }));
    EXPECT_TRUE(Send(c));
    const std::vector<Bytes> images = PackagesOfType(FinishTablet(tablet), 0);
    // One image also shows that the two refused sends were not queued for later.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0][0], 134);

    // The matrix wraps the bytes after the frame byte without copying them, so images has to
    // outlive it. The cast is needed because the constructor takes a non-const pointer; decoding
    // only reads.
    const cv::Mat jpeg(1, static_cast<int>(images[0].size() - 1), CV_8UC1, const_cast<uint8_t*>(images[0].data() + 1));
    const cv::Mat decoded = cv::imdecode(jpeg, cv::IMREAD_COLOR);
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(decoded.cols, Width);
    EXPECT_EQ(decoded.rows, Height);
    // OpenCV gives blue, green, red.
    const cv::Vec3b top = decoded.at<cv::Vec3b>(4, 4);
    // Rows 4 and 44 lie well away from the colour edge at row 24. The limits of 180 and 60 leave
    // 40 steps around the painted 220 and 20 for JPEG loss, while an image left upside down would
    // swap red and blue and fail.
    const cv::Vec3b bottom = decoded.at<cv::Vec3b>(Height - 4, 4);
    EXPECT_GT(top[2], 180);
    EXPECT_LT(top[0], 60);
    EXPECT_GT(bottom[0], 180);
    EXPECT_LT(bottom[2], 60);
}

INSTANTIATE_TEST_SUITE_P(Exports, ViewportJpeg, testing::ValuesIn(ViewportCases),
                         [](const auto& info) { return std::string(info.param.Name); });
