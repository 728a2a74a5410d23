#include <climits>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/SnapApi.h"
#include "Tessaly/API/VideoApi.h"
#include "core/Main.h"
#include "support/LogCapture.h"
#include "support/NotANumber.h"
#include "support/TempFolder.h"
#include "takes/Recording.h"
#include "takes/RecordingVideoWriter.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

constexpr int32_t ReviewedTakeId = 4;
constexpr float Infinity = std::numeric_limits<float>::infinity();

std::string Text(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

std::string Text(float value)
{
    return Text(static_cast<double>(value));
}

std::string Text(const Quaternion& q)
{
    return Text(q.x) + " " + Text(q.y) + " " + Text(q.z) + " " + Text(q.w);
}

// A core with a take under review, one snapshot and settings that differ from the defaults, so
// that a value kept and a value reset can be told apart.
class UnusableNumbers : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Main::Get().ResetSettings());
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String((folder / "Project").c_str()),
                                    String(folder.Path().c_str()), 100.0f));
        std::unique_ptr<Recording> take = TessalyTest::RecordedTake(ReviewedTakeId, 20, 10, "Shot");
        ASSERT_TRUE(Main::Get().Takes().AddRecording(take));
        REV_SetReviewRecordingID(ReviewedTakeId);

        RecordingSettings recording;
        REC_GetRecordingSettings(&recording);
        recording.PreRollSeconds = 2.0f;
        ASSERT_TRUE(REC_SetRecordingSettings(&recording, 0));
        AdditiveRecordingSettings additive;
        MAIN_GetAdditiveRecordingSettings(&additive);
        additive.PreRollSeconds = 1.5f;
        MAIN_SetAdditiveRecordingSettings(&additive, 0);
        VideoRecordingSettings video;
        VIDEO_GetVideoRecordingSettings(&video);
        video.FrameRate = 48;
        VIDEO_SetVideoRecordingSettings(&video);
        snapshot = SNAP_TakeSnapshot(nullptr);
        ASSERT_NE(snapshot, 0u);
        TessalyTest::DrainLog();
    }

    void TearDown() override { REV_SetReviewRecordingID(0); }

    static std::string PreRoll()
    {
        RecordingSettings recording;
        REC_GetRecordingSettings(&recording);
        return Text(recording.PreRollSeconds);
    }

    static std::string AdditivePreRoll()
    {
        AdditiveRecordingSettings additive;
        MAIN_GetAdditiveRecordingSettings(&additive);
        return Text(additive.PreRollSeconds);
    }

    static std::string VideoFrameRate()
    {
        VideoRecordingSettings video;
        VIDEO_GetVideoRecordingSettings(&video);
        return std::to_string(video.FrameRate);
    }

    static std::string ReviewedFocalLengths()
    {
        std::string lengths;
        for (double seconds : {0.0, 0.05, 0.1})
        {
            AnimationState state;
            double sampleTime = 0.0;
            EXPECT_TRUE(REV_GetReviewState(&state, &sampleTime, seconds));
            lengths += Text(state.FocalLength) + " ";
        }
        return lengths;
    }

    SnapshotData StoredSnapshot() const
    {
        SnapshotData data;
        EXPECT_TRUE(SNAP_GetSnapshotData(snapshot, &data));
        return data;
    }

    std::string SnapshotPose() const
    {
        const SnapshotData data = StoredSnapshot();
        return Text(data.CameraRotation) + " | " + Text(data.ZeroRotation) + " | " + Text(data.TrackingRotation) +
               " | " + Text(data.CameraPosition.x) + " | " + Text(data.LocalRotation[1]);
    }

    // The numbers of the snapshot besides its pose, from each of its parts.
    std::string SnapshotNumbers() const
    {
        const SnapshotData data = StoredSnapshot();
        return Text(data.FocalLength) + " " + Text(data.FStop) + " " + Text(data.MasterSequenceTime) + " " +
               Text(data.MasterSequence.MasterSequenceEndTime) + " " + Text(data.Focus.FixedFocusDistance) + " " +
               Text(data.Lens.MinFocalLength) + " " + Text(data.Lens.CxCyCurvePair.DefaultValue.x) + " " +
               Text(data.Sensor.Width);
    }

    // Offers the snapshot's stored data with one change.
    std::optional<bool> OfferSnapshot(const std::function<void(SnapshotData&)>& change) const
    {
        SnapshotData data = StoredSnapshot();
        change(data);
        return SNAP_SetSnapshotData(snapshot, &data);
    }

    TessalyTest::TempFolder folder;
    uint32_t snapshot = 0;
};

size_t WarningsContaining(const std::vector<LogEntry>& lines, const std::string& part)
{
    size_t count = 0;
    for (const LogEntry& line : lines)
        count += line.Level == Level::Warning && line.Text.find(part) != std::string::npos;
    return count;
}

}

TEST_F(UnusableNumbers, AreRefusedWithOneLineAndTheStoredValueStays)
{
    struct Case
    {
        const char* Name;
        std::function<std::string()> Stored;
        // The function's result; none for a function without one.
        std::function<std::optional<bool>()> Offer;
        const char* Refusal;
    };
    const auto recordingPreRoll = [](float seconds) {
        return [seconds]() -> std::optional<bool> {
            RecordingSettings recording;
            REC_GetRecordingSettings(&recording);
            recording.PreRollSeconds = seconds;
            return REC_SetRecordingSettings(&recording, 0);
        };
    };
    const auto additivePreRoll = [](float seconds) {
        return [seconds]() -> std::optional<bool> {
            AdditiveRecordingSettings additive;
            MAIN_GetAdditiveRecordingSettings(&additive);
            additive.PreRollSeconds = seconds;
            MAIN_SetAdditiveRecordingSettings(&additive, 0);
            return std::nullopt;
        };
    };
    const auto videoFrameRate = [](int32_t rate) {
        return [rate]() -> std::optional<bool> {
            VideoRecordingSettings video;
            VIDEO_GetVideoRecordingSettings(&video);
            video.FrameRate = rate;
            VIDEO_SetVideoRecordingSettings(&video);
            return std::nullopt;
        };
    };
    const auto focalLength = [](double millimetres) {
        return [millimetres]() -> std::optional<bool> {
            REV_FORCE_OverrideFocalLength(millimetres);
            return std::nullopt;
        };
    };
    const auto snapshotPose = [this](std::function<void(SnapshotData&)> change) {
        return [this, change]() { return OfferSnapshot(change); };
    };
    const auto pose = [this] { return SnapshotPose(); };
    const auto numbers = [this] { return SnapshotNumbers(); };
    const Case cases[] = {
        {"infinite pre-roll", PreRoll, recordingPreRoll(Infinity), "Refused a pre-roll of inf seconds"},
        {"NaN pre-roll", PreRoll, recordingPreRoll(TessalyTest::NaN), "Refused a pre-roll of"},
        {"infinite additive pre-roll", AdditivePreRoll, additivePreRoll(Infinity), "Refused a pre-roll of inf"},
        {"NaN focal length", ReviewedFocalLengths, focalLength(std::numeric_limits<double>::quiet_NaN()),
         "Refused a focal length of"},
        {"focal length past a float", ReviewedFocalLengths, focalLength(1e300), "Refused a focal length of"},
        {"NaN camera rotation", pose, snapshotPose([](SnapshotData& d) { d.CameraRotation.x = TessalyTest::NaN; }),
         "Refused the data of snapshot"},
        {"zero camera rotation", pose, snapshotPose([](SnapshotData& d) { d.CameraRotation = {0, 0, 0, 0}; }),
         "Refused the data of snapshot"},
        {"zero zero-rotation", pose, snapshotPose([](SnapshotData& d) { d.ZeroRotation = {0, 0, 0, 0}; }),
         "Refused the data of snapshot"},
        {"NaN tracking rotation", pose, snapshotPose([](SnapshotData& d) { d.TrackingRotation.w = TessalyTest::NaN; }),
         "Refused the data of snapshot"},
        {"NaN local rotation", pose, snapshotPose([](SnapshotData& d) { d.LocalRotation[1] = TessalyTest::NaN; }),
         "Refused the data of snapshot"},
        {"infinite camera position", pose, snapshotPose([](SnapshotData& d) { d.CameraPosition.x = Infinity; }),
         "Refused the data of snapshot"},
        {"NaN snapshot focal length", numbers, snapshotPose([](SnapshotData& d) { d.FocalLength = TessalyTest::NaN; }),
         "Refused the data of snapshot"},
        {"infinite snapshot f-stop", numbers, snapshotPose([](SnapshotData& d) { d.FStop = Infinity; }),
         "Refused the data of snapshot"},
        {"NaN master-sequence time", numbers,
         snapshotPose([](SnapshotData& d) { d.MasterSequenceTime = std::numeric_limits<double>::quiet_NaN(); }),
         "Refused the data of snapshot"},
        {"infinite master-sequence end", numbers,
         snapshotPose([](SnapshotData& d) { d.MasterSequence.MasterSequenceEndTime = -Infinity; }),
         "Refused the data of snapshot"},
        {"NaN focus distance", numbers,
         snapshotPose([](SnapshotData& d) { d.Focus.FixedFocusDistance = TessalyTest::NaN; }),
         "Refused the data of snapshot"},
        {"NaN embedded lens range", numbers,
         snapshotPose([](SnapshotData& d) { d.Lens.MinFocalLength = TessalyTest::NaN; }),
         "Refused the data of snapshot"},
        {"infinite embedded lens curve constant", numbers,
         snapshotPose([](SnapshotData& d) { d.Lens.CxCyCurvePair.DefaultValue.x = Infinity; }),
         "Refused the data of snapshot"},
        {"NaN embedded sensor width", numbers,
         snapshotPose([](SnapshotData& d) { d.Sensor.Width = TessalyTest::NaN; }), "Refused the data of snapshot"},
        {"largest video frame rate", VideoFrameRate, videoFrameRate(INT_MAX),
         "Refused a video frame rate of 2147483647"},
        {"video frame rate one past the writer's", VideoFrameRate,
         videoFrameRate(RecordingVideoWriter::MaximumFrameRate + 1), "Refused a video frame rate of 65536"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::string before = c.Stored();
        const std::optional<bool> result = c.Offer();
        EXPECT_NE(result, std::optional<bool>(true));
        EXPECT_EQ(c.Stored(), before);
        EXPECT_EQ(WarningsContaining(TessalyTest::DrainLog(), c.Refusal), 1u);
    }
}

TEST_F(UnusableNumbers, TheUsableEdgesAreTaken)
{
    RecordingSettings recording;
    REC_GetRecordingSettings(&recording);
    recording.PreRollSeconds = std::numeric_limits<float>::max();
    EXPECT_TRUE(REC_SetRecordingSettings(&recording, 0));
    EXPECT_EQ(PreRoll(), Text(std::numeric_limits<float>::max()));

    VideoRecordingSettings video;
    VIDEO_GetVideoRecordingSettings(&video);
    video.FrameRate = RecordingVideoWriter::MaximumFrameRate;
    VIDEO_SetVideoRecordingSettings(&video);
    EXPECT_EQ(VideoFrameRate(), "65535");

    REV_FORCE_OverrideFocalLength(85.0);
    EXPECT_EQ(ReviewedFocalLengths(), Text(85.0f) + " " + Text(85.0f) + " " + Text(85.0f) + " ");

    // Any non-zero length is a rotation: the camera normalises it.
    SnapshotData data = StoredSnapshot();
    data.CameraRotation = {0.0f, 0.0f, 0.0f, 2.0f};
    EXPECT_TRUE(SNAP_SetSnapshotData(snapshot, &data));
    EXPECT_EQ(Text(StoredSnapshot().CameraRotation), Text(Quaternion{0.0f, 0.0f, 0.0f, 2.0f}));
    EXPECT_EQ(WarningsContaining(TessalyTest::DrainLog(), "Refused"), 0u);
}
