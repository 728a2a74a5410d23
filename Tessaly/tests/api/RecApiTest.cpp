/*
 * Takes recordings through the host-facing API: start, optional pre-roll, frames, stop and save,
 * as well as additive takes recorded over one under review. The fixture initializes Main on a
 * project in a temporary folder, hooks the host callbacks, which write to file-level variables,
 * and moves a made-up clock on with Frame. Stopping ends a take at once, while its files normally
 * follow in the next frame, so several cases look at the state between the two. Main outlives the
 * cases, so teardown has to end a running take and restore the default settings.
 */
#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/API/UemuApi.h"
#include "Tessaly/API/VideoApi.h"
#include "core/Main.h"
#include "core/settings/RecordingTable.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/VideoProbe.h"
#include "takes/Recording.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
using namespace Tessaly::API;
using TessalyTest::HasLine;

namespace
{

// The hooked lambdas capture nothing and therefore write to file-level variables, which outlive a
// case; SetUp clears the counters and id lists.
int StartCallbacks = 0;
int PreRollCallbacks = 0;
std::vector<uint32_t> StoppedIds;
std::vector<uint32_t> DataChangedIds;
std::filesystem::path RecordingsFolder;
// Whether the take's files were on disk when its data callback fired.
bool FilesWereWrittenBeforeTheCallback = false;

class RecApi : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the case body, so no case goes on with the
        // project of an earlier one.
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String((folder / "Project").c_str()),
                                    String(folder.Path().c_str()), 100.0f));
        RecordingsFolder = folder / "Project" / "Recordings";
        StartCallbacks = PreRollCallbacks = 0;
        StoppedIds.clear();
        DataChangedIds.clear();
        DELEGATE_HookOnRecordingStart([] { ++StartCallbacks; });
        DELEGATE_HookOnRecordingStartPreRoll([] { ++PreRollCallbacks; });
        DELEGATE_HookOnRecordingStop([](uint32_t id) { StoppedIds.push_back(id); });
        // The flag is set anew at each call and looks for the name Shot at version 1; a take
        // stored as 7_Take_v2 would turn it false.
        DELEGATE_HookOnRecordingDataChanged([](uint32_t id) {
            DataChangedIds.push_back(id);
            FilesWereWrittenBeforeTheCallback = std::filesystem::exists(RecordingsFolder / (std::to_string(id) + "_Shot_v1.rec"));
        });
        // The version stays at its default of 1, so a take with id 5 would be saved as 5_Shot_v1.
        RecordingSettings settings;
        settings.RecordingName = "Shot";
        settings.FrameRatePreset = 1;
        SetRecording(settings);
        TessalyTest::DrainLog();
    }

    void TearDown() override
    {
        // This must come first: while the multi-user flag is set, REC_StopRecording returns 0 and
        // leaves the take running. The settings reset further down needs the take ended, as it is
        // refused during one.
        UEMU_SetIsRecording(false);
        REC_AbortPreRoll();
        if (REC_IsRecording())
            REC_StopRecording();
        // The next case starts from the default settings, as in a fresh process: a master
        // sequence this case set would refuse its takes.
        CFG_ResetAllSettingsToDefault();
        // Unhooked after the stop and the reset, since both can still lead to callbacks. These two
        // hooks share a signature, so one loop serves them.
        for (auto hook : {DELEGATE_HookOnRecordingStart, DELEGATE_HookOnRecordingStartPreRoll})
            hook(nullptr);
        DELEGATE_HookOnRecordingStop(nullptr);
        DELEGATE_HookOnRecordingDataChanged(nullptr);
    }

    // A failed ASSERT_TRUE leaves just this helper, and the calling case runs on.
    static void SetRecording(const RecordingSettings& settings) { ASSERT_TRUE(REC_SetRecordingSettings(&settings, 0)); }

    // The next takes record at numerator / denominator frames a second.
    static void WithFrameRate(uint64_t numerator, uint64_t denominator)
    {
        FrameRatePreset preset;
        preset.Name = String((std::to_string(numerator) + "/" + std::to_string(denominator)).c_str());
        preset.Numerator = numerator;
        preset.Denominator = denominator;
        RecordingSettings settings;
        // Starting from the settings in force changes the rate alone and keeps, for example, an
        // earlier pre-roll.
        REC_GetRecordingSettings(&settings);
        settings.FrameRatePreset = PKG_SetFrameRatePreset(0, &preset);
        SetRecording(settings);
    }

    // Reads, changes and writes back the settings, so it must be called before recording begins;
    // the setter refuses after that.
    static void WithPreRoll(float seconds)
    {
        RecordingSettings settings;
        REC_GetRecordingSettings(&settings);
        settings.PreRollSeconds = seconds;
        SetRecording(settings);
    }

    // Plays one host frame: the clock moves first, then the update, then the late update with the
    // frame's timecode. A review id other than 0 names the take under review, and a start after
    // such a frame is additive.
    void Frame(double delta = 0.5, int32_t review = 0, const Timecode& timecode = {})
    {
        time += delta;
        MAIN_Update(time, delta, review, 0.0, false);
        MAIN_LateUpdate(delta, &timecode);
    }

    // Needs an active take, which exists from the start of a pre-roll on; after a stop or an abort
    // the pointer is null.
    static size_t CameraKeyFrames() { return Main::Get().ActiveTake()->Raw()->CameraKeyFrameCount(); }

    // Puts a finished take into the library without recording it. The extra sample closes the
    // range: 2 seconds make 2 * 60 + 1 = 121 samples.
    static Recording& AddTake(uint32_t id, const char* name, uint16_t version, double seconds = 2.0)
    {
        std::unique_ptr<Recording> take = TessalyTest::RecordedTake(id, 2, static_cast<size_t>(seconds * 60) + 1, name);
        take->Settings.Version = version;
        // The reference is taken before the pointer is handed over, and is good for as long as the
        // library keeps the take.
        Recording& added = *take;
        EXPECT_TRUE(Main::Get().Takes().AddRecording(take));
        return added;
    }

    // GoogleTest builds a new fixture for each case, so the folder and the clock start afresh
    // although Main does not.
    TessalyTest::TempFolder folder;
    double time = 0.0;
};

}

TEST_F(RecApi, PreRollEndsOnTheSixthLateUpdateAndTheFirstKeyframeLiesAtZero)
{
    WithPreRoll(2.0f);
    ASSERT_TRUE(REC_StartRecording());
    EXPECT_EQ(PreRollCallbacks, 1);
    EXPECT_FALSE(REC_IsRecording());
    float left = -1.0f;
    EXPECT_TRUE(REC_IsPreRolling(&left));
    EXPECT_FLOAT_EQ(left, 2.0f);

    // Four frames of 0.5 s use up the 2 seconds, yet after the fifth there is still no start
    // callback and no keyframe.
    for (int frame = 1; frame <= 5; ++frame)
        Frame();
    EXPECT_EQ(StartCallbacks, 0);
    EXPECT_EQ(CameraKeyFrames(), 0u);
    // Drained just before the sixth frame, so the message below can come from that frame alone.
    TessalyTest::DrainLog();
    Frame();
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), "Started recording.", Level::Info));
    EXPECT_EQ(StartCallbacks, 1);
    EXPECT_TRUE(REC_IsRecording());
    EXPECT_FALSE(REC_IsPreRolling(&left));
    EXPECT_EQ(CameraKeyFrames(), 1u);
    // The take's clock starts with its first keyframe, so neither the pre-roll nor the host's time
    // counts towards it.
    EXPECT_EQ(Main::Get().ActiveTake()->LastTime, 0.0);

    Frame();
    Frame();
    // Two more frames of 0.5 s add keyframes at 0.5 and 1.0, which is also the recording time.
    EXPECT_EQ(CameraKeyFrames(), 3u);
    EXPECT_DOUBLE_EQ(REC_GetRecordingTime(), 1.0);
}

// Record is pressed in the frame after 10:00:00:01; each frame's timecode comes with its late
// update. Without a pre-roll the first keyframe is in 10:00:00:02; a 2-second one ends on the
// sixth late update.
TEST_F(RecApi, StartingTimecodeIsTheFirstRecordedFramesWithOrWithoutPreRoll)
{
    // With the pre-roll, the six late updates after the start carry frames 2 to 7, hence 7.
    for (const auto& [preRoll, firstFrame] : {std::pair{0.0f, 2}, std::pair{2.0f, 7}})
    {
        SCOPED_TRACE(preRoll);
        WithPreRoll(preRoll);
        Timecode timecode;
        timecode.Hours = 10;
        timecode.Frames = 1;
        Frame(0.5, 0, timecode);
        ASSERT_TRUE(REC_StartRecording());
        while (timecode.Frames < 9)
        {
            ++timecode.Frames;
            // A count that leaves zero during this frame marks the pre-roll's end. Without a
            // pre-roll the start has already recorded a keyframe, so that round rests on the check
            // after the stop.
            const bool recordedBefore = CameraKeyFrames() > 0;
            Frame(0.5, 0, timecode);
            if (!recordedBefore && CameraKeyFrames() > 0)
            {
                EXPECT_EQ(timecode.Frames, firstFrame);
            }
        }
        const uint32_t id = REC_StopRecording();
        Timecode started;
        // Asked for by id straight after the stop, with no frame in between to save the take.
        ASSERT_TRUE(REC_GetStartingTimecode(static_cast<int32_t>(id), &started));
        EXPECT_EQ(started.Hours, 10);
        EXPECT_EQ(started.Frames, firstFrame);
    }
}

TEST_F(RecApi, TakeWithoutPreRollRecordsAtOnce)
{
    ASSERT_TRUE(REC_StartRecording());
    EXPECT_EQ(StartCallbacks, 1);
    EXPECT_EQ(PreRollCallbacks, 0);
    EXPECT_TRUE(REC_IsRecording());
    // The start itself records the first keyframe; no Frame has run yet.
    EXPECT_EQ(CameraKeyFrames(), 1u);
}

// A pushed tracker started with the take reports its first pose a frame later, its clock then
// at 100 s: the take's poses lie on the take's clock from there, not 100 s on.
TEST_F(RecApi, ATakeStartedBeforeTheTrackersFirstPoseKeepsItsPosesOnTheTakesClock)
{
    TrackerSettings tracker;
    TRACK_GetTrackerSettings(&tracker);
    tracker.TrackingMode = TrackerType::Custom;
    ASSERT_TRUE(TRACK_SetTrackerSettings(&tracker));
    ASSERT_TRUE(TRACK_Startup());
    ASSERT_TRUE(REC_StartRecording());
    std::vector<Vector> live;
    for (int frame = 1; frame <= 4; ++frame)
    {
        const Vector position{0.0f, 0.0f, static_cast<float>(frame)};
        const Rotator rotation;
        // The tracker's stamps run 100.5, 101.0, 101.5 and 102.0, and belong at 0, 0.5, 1.0 and
        // 1.5 on the take's clock. The first pose arrives before the first Frame, when that clock
        // is still at 0.
        ASSERT_TRUE(TRACK_UpdateCustomTracker(&position, &rotation, 100.0 + 0.5 * frame));
        AnimationState state;
        // The camera's own live position is the expected value, so the comparison holds whatever
        // mapping lies between tracker and camera.
        CAM_GetCameraState(&state);
        live.push_back(state.Position);
        Frame();
    }
    const uint32_t id = REC_StopRecording();
    TRACK_Shutdown();
    ASSERT_NE(id, 0u);
    // The first pose where the take's clock stood when it came, each later one a step on.
    for (size_t index = 0; index < live.size(); ++index)
    {
        AnimationState reviewed;
        double sampleTime = 0.0;
        ASSERT_TRUE(REV_GetAnimationState(static_cast<int32_t>(id), &reviewed, &sampleTime, 0.5 * static_cast<double>(index)));
        EXPECT_NEAR(reviewed.Position.z, live[index].z, 1e-3f) << index;
        EXPECT_NEAR(reviewed.Position.x, live[index].x, 1e-3f) << index;
        EXPECT_NEAR(reviewed.Position.y, live[index].y, 1e-3f) << index;
    }
}

TEST_F(RecApi, StopWritesTheTakeFilesAtTheNextUpdateAndTellsTheHostAfterTheSave)
{
    ASSERT_TRUE(REC_StartRecording());
    Frame();
    const uint32_t id = REC_StopRecording();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(REC_GetLastRecordingID(), id);
    // The stop callback fires inside the stop call, before any file exists. A host that needs the
    // files has to wait for the data callback.
    EXPECT_EQ(StoppedIds, std::vector<uint32_t>{id});
    const std::string stem = std::to_string(id) + "_Shot_v1";
    EXPECT_FALSE(std::filesystem::exists(RecordingsFolder / (stem + ".rec")));

    Frame();
    EXPECT_TRUE(std::filesystem::exists(RecordingsFolder / (stem + ".rec")));
    EXPECT_TRUE(std::filesystem::exists(RecordingsFolder / (stem + ".meta")));
    EXPECT_EQ(DataChangedIds, std::vector<uint32_t>{id});
    EXPECT_TRUE(FilesWereWrittenBeforeTheCallback);
    RecordingSettings next;
    REC_GetRecordingSettings(&next);
    // The version moves on after a take, so the next one of the same name does not share v1.
    EXPECT_EQ(next.Version, 2);
}

TEST_F(RecApi, ResetRightAfterAStopWritesTheTakeFirstAndTheNextTakeGetsTheNextId)
{
    ASSERT_TRUE(REC_StartRecording());
    Frame();
    const uint32_t id = REC_StopRecording();
    ASSERT_NE(id, 0u);
    // The save is still pending here. The reset has to write it out first, or the take would be
    // lost with the state it clears.
    ASSERT_TRUE(CFG_ResetAllSettingsToDefault());
    const std::string stem = std::to_string(id) + "_Shot_v1";
    EXPECT_TRUE(std::filesystem::exists(RecordingsFolder / (stem + ".rec")));
    EXPECT_TRUE(std::filesystem::exists(RecordingsFolder / (stem + ".meta")));
    EXPECT_EQ(DataChangedIds, std::vector<uint32_t>{id});
    ASSERT_NE(Main::Get().Takes().GetRecording(id), nullptr) << "read back from its files";
    EXPECT_GT(Main::Get().Takes().GetRecording(id)->Raw()->CameraKeyFrameCount(), 0u);

    ASSERT_TRUE(REC_StartRecording());
    Frame();
    // Ids carry on across the reset; starting over could give a new take the id of one already on
    // disk.
    EXPECT_EQ(REC_StopRecording(), id + 1);
}

TEST_F(RecApi, MultiUserClientRecordingRefusesStartAndStop)
{
    ASSERT_TRUE(REC_StartRecording());
    // Set after the start, so that there is a running take for the refused stop to leave alone.
    UEMU_SetIsRecording(true);
    TessalyTest::DrainLog();
    EXPECT_FALSE(REC_StartRecording());
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(),
                        "Cannot start recording because an Unreal Multi-User client is recording!", Level::Warning));
    // The refused stop answers 0 and logs nothing, unlike the refused start, and the take goes on.
    EXPECT_EQ(REC_StopRecording(), 0u);
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
    EXPECT_NE(Main::Get().ActiveTake(), nullptr);
}

TEST_F(RecApi, LastFrameOfTheMasterSequenceRefusesAStart)
{
    WithFrameRate(24, 1);
    MasterSequenceSettings master;
    master.bHasMasterSequence = 1;
    master.MasterSequenceEndTime = 10.0;
    ASSERT_TRUE(REC_SetMasterSequenceSequenceSettings(&master));

    // One frame at 24 per second lasts about 0.0417 s, so the last frame begins at about 9.958:
    // 9.96 is refused and 9.95 accepted. MAIN_Update is called directly to set these times
    // exactly.
    MAIN_Update(9.96, 0.0, 0, 0.0, false);
    TessalyTest::DrainLog();
    EXPECT_FALSE(REC_StartRecording());
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), "Cannot start recording whilst one frame from end.", Level::Warning));
    MAIN_Update(9.95, 0.0, 0, 0.0, false);
    EXPECT_TRUE(REC_StartRecording());
}

TEST_F(RecApi, SecondStartDuringThePreRollCancelsItWithoutAWord)
{
    WithPreRoll(2.0f);
    ASSERT_TRUE(REC_StartRecording());
    TessalyTest::DrainLog();
    // During a pre-roll a second start works as a cancel: it returns false, logs nothing and drops
    // the take. The stop that follows therefore finds nothing to end.
    EXPECT_FALSE(REC_StartRecording());
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
    EXPECT_EQ(Main::Get().ActiveTake(), nullptr);
    EXPECT_EQ(REC_StopRecording(), 0u);
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), "Not recording.", Level::Warning));
}

TEST_F(RecApi, StartWhileRecordingLeavesTheTakeAlone)
{
    ASSERT_TRUE(REC_StartRecording());
    const Recording* take = Main::Get().ActiveTake();
    TessalyTest::DrainLog();
    EXPECT_FALSE(REC_StartRecording());
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), "Cannot start another recording while recording", Level::Warning));
    // The pointer shows that the running take was neither replaced nor cancelled, as it would have
    // been during a pre-roll.
    EXPECT_EQ(Main::Get().ActiveTake(), take);
}

TEST_F(RecApi, StartWithoutAFrameRateIsRefused)
{
    RecordingSettings settings;
    REC_GetRecordingSettings(&settings);
    // The setter accepts an id that no preset has; the check comes at the start of the take.
    settings.FrameRatePreset = 999;
    SetRecording(settings);
    TessalyTest::DrainLog();
    EXPECT_FALSE(REC_StartRecording());
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), "Recordings can only be started with a valid Lens, Format and Frame Rate.",
                        Level::Warning));
}

TEST_F(RecApi, SettersRefuseOnlyOnceThePreRollHasEnded)
{
    WithPreRoll(0.5f);
    ASSERT_TRUE(REC_StartRecording());
    RecordingSettings settings;
    REC_GetRecordingSettings(&settings);
    // The pre-roll is still running, so the change is accepted; the same call below fails once
    // recording has begun.
    EXPECT_TRUE(REC_SetRecordingSettings(&settings, 0));
    // One frame of 0.6 s already outlasts the 0.5 s pre-roll; after the second, recording must be
    // under way.
    Frame(0.6);
    Frame(0.6);
    ASSERT_TRUE(REC_IsRecording());
    TessalyTest::DrainLog();
    EXPECT_FALSE(REC_SetRecordingSettings(&settings, 0));
    MasterSequenceSettings master;
    EXPECT_FALSE(REC_SetMasterSequenceSequenceSettings(&master));
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(HasLine(lines, "Cannot change Recording settings while recording...", Level::Warning));
    EXPECT_TRUE(HasLine(lines, "Cannot change Mastersequence while recording...", Level::Warning));
}

TEST_F(RecApi, InitializeAndResetAreRefusedWhileATakeRuns)
{
    ASSERT_TRUE(REC_StartRecording());
    TessalyTest::DrainLog();
    // Another folder makes this a real change of project, which would pull the storage from under
    // the running take.
    EXPECT_FALSE(MAIN_Initialize(String("VantorTest"), String((folder / "Other").c_str()), String(""), 100.0f));
    EXPECT_FALSE(Main::Get().ResetSettings());
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(HasLine(lines, "Cannot initialize while recording.", Level::Error));
    EXPECT_TRUE(HasLine(lines, "Cannot reset settings while recording.", Level::Error));
}

TEST_F(RecApi, AbortedPreRollStoresNothing)
{
    ASSERT_TRUE(REC_StartRecording());
    // A stored take gives the later checks something to compare with: the abort must leave this id
    // as the last one and the stop count at 1.
    const uint32_t first = REC_StopRecording();
    WithPreRoll(2.0f);
    ASSERT_TRUE(REC_StartRecording());
    REC_AbortPreRoll();
    EXPECT_EQ(Main::Get().ActiveTake(), nullptr);
    EXPECT_EQ(REC_GetLastRecordingID(), first);
    EXPECT_EQ(StoppedIds.size(), 1u);
}

TEST_F(RecApi, StopThatCannotStoreTheTakeReportsFailureAndFreesIt)
{
    // The next id is the last one, already held by a take read from disk.
    Main::Get().Takes().RaiseNextRecordingId(std::numeric_limits<uint32_t>::max() - 1);
    AddTake(std::numeric_limits<uint32_t>::max(), "Old", 1);
    ASSERT_TRUE(REC_StartRecording());
    TessalyTest::DrainLog();
    // A failed store still ends the take. The caller gets 0 and a log line, no stop callback
    // fires, and the last id stays 0.
    EXPECT_EQ(REC_StopRecording(), 0u);
    EXPECT_FALSE(TessalyTest::DrainLog().empty());
    EXPECT_EQ(Main::Get().ActiveTake(), nullptr);
    EXPECT_TRUE(StoppedIds.empty());
    EXPECT_EQ(REC_GetLastRecordingID(), 0u);
}

TEST_F(RecApi, AdditiveTakeTakesTheNextFreeVersionOfItsBase)
{
    struct Case
    {
        bool versionThreeTaken;
        uint16_t expected;
    };
    for (const Case c : {Case{false, 3}, Case{true, 4}})
    {
        // The take recorded in the first round would otherwise occupy version 3 in the second.
        Main::Get().Takes().ClearRecordings();
        AddTake(7, "Take", 2);
        if (c.versionThreeTaken)
            AddTake(8, "Take", 3);
        // Reviewing take 7 in the frame before the start is what makes the start additive.
        Frame(0.5, 7);
        ASSERT_TRUE(REC_StartRecording());
        EXPECT_TRUE(REC_IsAdditivelyRecording());
        RecordingSettings current;
        REC_GetCurrentRecordingSettings(&current);
        // The base is version 2, so 3 comes next; with take 8 already at 3, it is 4. The name is
        // the base's too, not the Shot from the settings.
        EXPECT_EQ(current.Version, c.expected);
        EXPECT_EQ(current.PreRollSeconds, 0.0f);
        EXPECT_STREQ(current.RecordingName.c_str(), "Take");
        ASSERT_NE(REC_StopRecording(), 0u);
        EXPECT_FALSE(REC_IsAdditivelyRecording());
    }
}

TEST_F(RecApi, AdditiveTakeKeepsItsBaseTakesLength)
{
    Recording& base = AddTake(7, "Take", 2, 2.0);
    // Set by hand, so the length the new take must inherit is exactly 2.0.
    base.LastTime = 2.0;
    Frame(0.5, 7);
    ASSERT_TRUE(REC_StartRecording());
    Frame(0.5, 7);
    const uint32_t id = REC_StopRecording();
    const Recording* take = Main::Get().Takes().GetRecording(id);
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->LastTime, 2.0);
    // Its own two frames (at 0 and 0.5 s), then the base take's frames after 0.5 s.
    const auto& baseTimes = base.Raw()->CameraTimes;
    // Counted from the base's own times rather than written as a number, so the check does not
    // depend on their spacing. Frames at 0.5 s or earlier are left out because the new take has
    // its own there.
    const auto after = static_cast<size_t>(std::count_if(baseTimes.begin(), baseTimes.end(), [](double t) { return t > 0.5; }));
    EXPECT_EQ(take->Raw()->CameraKeyFrameCount(), 2 + after);
    EXPECT_EQ(take->Raw()->CameraTimes.back(), baseTimes.back());
}

TEST_F(RecApi, AdditiveTakeLongerThanItsBaseIsStopped)
{
    Recording& base = AddTake(7, "Take", 2, 1.0);
    base.LastTime = 1.0;
    Frame(0.5, 7);
    ASSERT_TRUE(REC_StartRecording());
    Frame(0.5, 7);
    Frame(0.5, 7);
    // After two frames of 0.5 s the take is exactly as long as its 1-second base, which does not
    // end it yet.
    EXPECT_NE(Main::Get().ActiveTake(), nullptr);
    Frame(0.5, 7);
    Frame(0.5, 7);
    // No stop was called: the take ended itself on passing the base's end, fired the stop callback
    // once, and was cut back to the base's 1.0 s.
    EXPECT_EQ(Main::Get().ActiveTake(), nullptr);
    ASSERT_EQ(StoppedIds.size(), 1u);
    const Recording* take = Main::Get().Takes().GetRecording(StoppedIds.front());
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->LastTime, base.LastTime);
}

TEST_F(RecApi, AdditiveTakeHandsThePlatformOfItsBaseToTheHost)
{
    Recording& base = AddTake(7, "Take", 2);
    // Written straight into the stored take before the start, which copies the mode to the
    // project's platform settings as well.
    base.Platform.PlatformMode = 1;
    Frame(0.5, 7);
    ASSERT_TRUE(REC_StartRecording());
    PlatformSettings platform;
    TRACK_GetPlatformTarget(&platform);
    EXPECT_EQ(platform.PlatformMode, 1);
    EXPECT_EQ(Main::Get().Project().GetPlatformSettings().PlatformMode, 1);
    REC_StopRecording();
    PlatformSettings changed;
    changed.PlatformMode = 2;
    // Once the take has ended, the host's own value counts again: 2 replaces the 1 that came from
    // the base.
    TRACK_SetPlatformTarget(&changed);
    TRACK_GetPlatformTarget(&platform);
    EXPECT_EQ(platform.PlatformMode, 2);
}

TEST_F(RecApi, PreviewGivesTheLiveCameraTheStartOfTheReviewedTake)
{
    AddTake(7, "Take", 2);
    Frame(0.5, 7);
    MAIN_SetAdditiveRecordingInPreview(true, 1);
    EXPECT_TRUE(MAIN_GetAdditiveRecordingInPreview());
    // The sample take's format and up orientation at its start.
    EXPECT_EQ(Main::Get().Project().GetCameraSettings().OutputFormat, 3u);
    EXPECT_EQ(Main::Get().Global().GetTrackingSettings().UpOrientation, 90.0f);
    EXPECT_TRUE(Main::Get().Additive().ChangedForCompanion);

    MAIN_SetAdditiveRecordingInPreview(false, 1);
    EXPECT_FALSE(MAIN_GetAdditiveRecordingInPreview());
    // Leaving the preview does not bring back the format selected before it; the camera keeps the
    // take's format 3.
    EXPECT_EQ(Main::Get().Project().GetCameraSettings().OutputFormat, 3u);
}

TEST_F(RecApi, BaseTakeDeletedDuringTheTakeLeavesNothingDangling)
{
    AddTake(7, "Take", 2);
    Frame(0.5, 7);
    ASSERT_TRUE(REC_StartRecording());
    // The running take was started from take 7. The frame, the platform query and the stop below
    // must all cope with that base being gone, and the stop must still return an id.
    Main::Get().Takes().DeleteRecording(7);
    Frame(0.5, 7);
    PlatformSettings platform;
    TRACK_GetPlatformTarget(&platform);
    EXPECT_NE(REC_StopRecording(), 0u);
    EXPECT_FALSE(REC_IsAdditivelyRecording());
}

TEST_F(RecApi, TakeVideoHoldsTheFramesOfTheTakeOnly)
{
    VideoRecordingSettings video;
    VIDEO_GetVideoRecordingSettings(&video);
    video.Type = 1;
    video.Format = 1;
    video.FrameRate = 0;
    VIDEO_SetVideoRecordingSettings(&video);
    // Read back to show that a rate of 0 was raised to 1 on storing.
    VIDEO_GetVideoRecordingSettings(&video);
    EXPECT_EQ(video.FrameRate, 1);

    const TessalyTest::SolidFrame frame(64, 48, 10, 20, 30);
    // Neither before a take nor during an aborted pre-roll does a frame reach a file.
    EXPECT_FALSE(VIDEO_WriteFramesToVideo(&frame.Image()));
    WithPreRoll(1.0f);
    ASSERT_TRUE(REC_StartRecording());
    EXPECT_FALSE(VIDEO_WriteFramesToVideo(&frame.Image()));
    // The abort must leave no VantorRecording.avi in the folder, which the next line checks.
    REC_AbortPreRoll();
    EXPECT_FALSE(std::filesystem::exists(RecordingsFolder / "VantorRecording.avi"));

    WithPreRoll(0.0f);
    ASSERT_TRUE(REC_StartRecording());
    // No Frame runs between these calls, so the length of the video follows from the images handed
    // over, not from the clock.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(VIDEO_WriteFramesToVideo(&frame.Image()));
    const uint32_t id = REC_StopRecording();
    EXPECT_FALSE(VIDEO_WriteFramesToVideo(&frame.Image()));
    // After the stop the video carries the take's id, name and version, like its other files.
    const std::filesystem::path file = RecordingsFolder / (std::to_string(id) + "_Shot_v1.avi");
    // Two independent readers must agree on five frames of 64 by 48, so one lenient decoder cannot
    // hide a wrong count.
    EXPECT_EQ(TessalyTest::ReadWithFfprobe(file), (TessalyTest::VideoFacts{5, 64, 48}));
    EXPECT_EQ(TessalyTest::ReadWithOpenCV(file), (TessalyTest::VideoFacts{5, 64, 48}));
}

// The video settings hold a whole rate; the take's video keeps the take's own.
TEST_F(RecApi, TakeVideoIsAtTheTakesOwnRate)
{
    for (const uint64_t numerator : {24000u, 30000u, 60000u})
    {
        SCOPED_TRACE(numerator);
        WithFrameRate(numerator, 1001);
        VideoRecordingSettings video;
        VIDEO_GetVideoRecordingSettings(&video);
        video.Type = 1;
        // For 24000 / 1001 the settings hold 24, while the file must report about 23.976; equal
        // values would mean the setting had won over the take.
        video.FrameRate = static_cast<int32_t>(numerator / 1000);
        VIDEO_SetVideoRecordingSettings(&video);

        ASSERT_TRUE(REC_StartRecording());
        const TessalyTest::SolidFrame frame(64, 48, 10, 20, 30);
        for (int i = 0; i < 90; ++i)
            EXPECT_TRUE(VIDEO_WriteFramesToVideo(&frame.Image()));
        const uint32_t id = REC_StopRecording();
        std::filesystem::path file;
        // The underscore keeps take 1 from matching the files of take 10. The folder is searched
        // by id because the version rises from round to round.
        const std::string stem = std::to_string(id) + "_";
        for (const auto& entry : std::filesystem::directory_iterator(RecordingsFolder))
            if (entry.path().extension() == ".mp4" && entry.path().stem().string().starts_with(stem))
                file = entry.path();
        EXPECT_EQ(TessalyTest::ReadWithFfprobe(file), (TessalyTest::VideoFacts{90, 64, 48}));
        EXPECT_DOUBLE_EQ(TessalyTest::FfprobeFrameRate(file), static_cast<double>(numerator) / 1001.0);
    }
}

TEST_F(RecApi, TakeDataByIdAndItsAbsence)
{
    Recording& take = AddTake(7, "Take", 2);
    // Changed through the reference to the stored take, so the getter below must answer from the
    // take itself, not from the preset list.
    take.FrameRate.Name = "48";
    FrameRatePreset preset;
    EXPECT_TRUE(REC_GetFrameRatePreset(7, &preset));
    EXPECT_STREQ(preset.Name.c_str(), "48");
    EXPECT_FALSE(REC_GetFrameRatePreset(8, &preset));
    // A negative id is refused and does not match the take with the same digits.
    EXPECT_FALSE(REC_GetFrameRatePreset(-7, &preset));

    RecordingLevels levels;
    // A take has no levels until some are set, and the getter says so by returning false.
    EXPECT_FALSE(REC_GetRecordingLevels(7, &levels));
    // The count is limited to 16 on storing, so a caller's 40 cannot send a reader past the stored
    // levels.
    levels.Levels.Count = 40;
    ASSERT_TRUE(REC_SetRecordingLevels(7, &levels));
    RecordingLevels read;
    EXPECT_TRUE(REC_GetRecordingLevels(7, &read));
    EXPECT_EQ(read.Levels.Count, 16);
    // The file is there without a Frame since the levels were set, unlike the save after a stop.
    EXPECT_TRUE(std::filesystem::exists(RecordingsFolder / "7_Take_v2.rec"));

    // The -1 shows that the getter writes 0 even when it returns false.
    int32_t selected = -1;
    EXPECT_FALSE(REC_GetRecordingIDFromCompanion(&selected));
    EXPECT_EQ(selected, 0);
}
