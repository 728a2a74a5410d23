/*
 * Exercises the REV_ functions, which evaluate, edit, review and delete recorded takes, against a
 * live core working in a temporary project folder. The fixture starts the core, adds take 3 and
 * runs one update, so that the take's files are on disk before a test body begins. Edits change
 * the take in memory, and MAIN_Update brings its files up to date, so tests of what is stored
 * edit, update, reload and read back. The core is reached through Main::Get() and outlives a test,
 * so TearDown ends the review and removes the hook. The later tests cover correction to a moved
 * platform, additive takes and the master-sequence change count.
 */
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "core/Main.h"
#include "core/VectorMaths.h"
#include "core/camera/CameraStateTrackingFixture.h"
#include "core/settings/RecordingTable.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/Recording.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
using namespace Tessaly::API;
namespace fs = std::filesystem;

namespace
{

constexpr int32_t TakeId = 3;
// The sample take's camera keyframes lie every 1/60 s, its focal length rising 0.02 mm each.
constexpr size_t CameraFrames = 61;

// Kept at namespace scope because the hook installed in SetUp is a lambda without captures and
// cannot reach the fixture. It outlives a test, so SetUp empties it.
std::vector<CustomFbxProperty> HeardProperties;

// Shared setting for the tests: a started core, one saved take named Shot with ID 3, no review and
// a drained log.
class RevApi : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
        // core that did not start.
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String((folder / "Project").c_str()),
                                    String(folder.Path().c_str()), 100.0f));
        recordings = folder / "Project" / "Recordings";
        HeardProperties.clear();
        DELEGATE_HookOnCustomPropertyModified([](const CustomFbxProperty& p) { HeardProperties.push_back(p); });
        AddTake(TakeId, "Shot");
        // AddTake marks the take as changed, and this update writes it out. Files() and the reload
        // tests count on 3_Shot_v1.rec and 3_Shot_v1.meta being there.
        Update();
        // Drops what start-up logged, so that later log checks see lines from the test itself.
        TessalyTest::DrainLog();
    }

    void TearDown() override
    {
        // The hook and the review belong to the core, not to the fixture, and would otherwise
        // carry over into the next test.
        DELEGATE_HookOnCustomPropertyModified(nullptr);
        REV_SetReviewRecordingID(0);
    }

    // Adds a sample take and marks it as changed, so that the next Update writes its files. The
    // returned reference is to the core's own take and must not be used after that take is deleted
    // or reloaded.
    static Recording& AddTake(uint32_t id, const char* name)
    {
        std::unique_ptr<Recording> take = TessalyTest::RecordedTake(id, 2 * CameraFrames, CameraFrames, name);
        // Taken before the pointer is handed to AddRecording, since the pointer may no longer hold
        // the take afterwards.
        Recording& added = *take;
        EXPECT_TRUE(Main::Get().Takes().AddRecording(take));
        Main::Get().Takes().MarkRecordingChanged(id);
        return added;
    }

    // Moves the core on by one 0.1 s step with no take under review (ID 0). Pending renames,
    // deletions and saves reach the disk here.
    void Update()
    {
        time += 0.1;
        MAIN_Update(time, 0.1, 0, 0.0, true);
    }

    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(recordings))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives no fixed order, so the names are sorted to compare with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Evaluates take 3 at the given second. If the call fails, the test is marked as failed and
    // the focal length of a default state is returned.
    static float FocalLengthAt(double seconds)
    {
        AnimationState state;
        double sampleTime = 0.0;
        EXPECT_TRUE(REV_GetAnimationState(TakeId, &state, &sampleTime, seconds));
        return state.FocalLength;
    }

    // Needs a take under review: without one REV_GetReviewIsDirty returns false and the
    // expectation here fails.
    static bool Dirty()
    {
        bool dirty = false;
        EXPECT_TRUE(REV_GetReviewIsDirty(&dirty));
        return dirty;
    }

    TessalyTest::TempFolder folder;
    fs::path recordings;
    // Core time in seconds. EnterAdditive advances it too, by reference, so it keeps rising
    // through a test.
    double time = 0.0;
};

}

TEST_F(RevApi, EvaluatesBetweenKeyframesAndHoldsTheEnds)
{
    struct Case
    {
        double Seconds;
        float FocalLength;
        double SampleTime;
    };
    // 61 keyframes span 60 intervals, so the last one lies at 60 / 60 = 1.0 s.
    const double last = static_cast<double>(CameraFrames - 1) / 60.0;
    // Seconds count from the take's start, while the sample time returned starts at 10.0. At 1/120
    // s the value is halfway between 35.00 and 35.02, so 35.01; at 0.5 s it is 35 + 30 * 0.02 =
    // 35.6. Times of -3 s and 6 s hold the first keyframe and the last, 35 + 60 * 0.02 = 36.2.
    for (const Case& c : {Case{0.0, 35.0f, 10.0}, Case{1.0 / 120.0, 35.01f, 10.0 + 1.0 / 120.0},
                          Case{0.5, 35.6f, 10.5}, Case{-3.0, 35.0f, 10.0}, Case{last + 5.0, 36.2f, 10.0 + last}})
    {
        AnimationState state;
        double sampleTime = -1.0;
        ASSERT_TRUE(REV_GetAnimationState(TakeId, &state, &sampleTime, c.Seconds));
        EXPECT_NEAR(state.FocalLength, c.FocalLength, 1e-4) << c.Seconds;
        EXPECT_NEAR(sampleTime, c.SampleTime, 1e-6) << c.Seconds;
    }
    AnimationState state;
    double sampleTime = 0.0;
    EXPECT_FALSE(REV_GetAnimationState(99, &state, &sampleTime, 0.0));

    REV_SetReviewRecordingID(TakeId);
    AnimationState reviewed;
    // With no override set, the review gives the same value as the take itself at 0.5 s.
    ASSERT_TRUE(REV_GetReviewState(&reviewed, &sampleTime, 0.5));
    EXPECT_NEAR(reviewed.FocalLength, 35.6f, 1e-4);
}

TEST_F(RevApi, AFormatOverrideLastsForTheSameTakeAndIsSavedIntoIt)
{
    REV_SetReviewRecordingID(TakeId);
    const uint32_t format = Main::Get().Global().GetFormatIDByIndex(1);
    const String formatName = Main::Get().Global().GetOutputFormat(format)->Name;
    ASSERT_TRUE(REV_SetReviewFormat(static_cast<int32_t>(format)));
    // Selecting the take already under review again must keep its override, which the dirty flag
    // then shows.
    REV_SetReviewRecordingID(TakeId);
    EXPECT_TRUE(Dirty());
    ASSERT_TRUE(REV_SaveReviewRecording());
    EXPECT_FALSE(Dirty());
    Update();

    // Reading the takes from disk again proves that the format went into the file and not just
    // into the take in memory.
    REC_ReloadRecordings();
    OutputFormat stored;
    ASSERT_TRUE(REV_GetFormat(TakeId, &stored));
    EXPECT_EQ(stored.Name, formatName);
}

TEST_F(RevApi, AnotherTakeOrAnInvalidIdDropsTheOverrides)
{
    AddTake(5, "Other");
    // The three ways to leave the take: to another existing take, to no take, and to an ID that no
    // take has.
    for (const int32_t next : {5, 0, 42})
    {
        REV_SetReviewRecordingID(TakeId);
        ASSERT_TRUE(REV_SetReviewFormat(1));
        REV_SetReviewRecordingID(next);
        // Returning to the first take must start from its stored settings, with nothing left of
        // the format set before.
        REV_SetReviewRecordingID(TakeId);
        EXPECT_FALSE(Dirty()) << next;
    }
    // An unknown ID leaves nothing under review, so the query and both setters report failure.
    REV_SetReviewRecordingID(42);
    bool dirty = false;
    EXPECT_FALSE(REV_GetReviewIsDirty(&dirty));
    EXPECT_FALSE(REV_SetReviewCamera({1, String("/Game/Camera")}));
    EXPECT_FALSE(REV_SetReviewLens({1, String("/Game/Lens")}));
}

TEST_F(RevApi, ARenamedTakesFilesAndVideoFollowItsNameAtTheNextUpdate)
{
    // A video is matched to its take by the shared file name stem. The temporary stream closes at
    // the end of the statement, so the file is complete before the rename.
    std::ofstream(recordings / "3_Shot_v1.mp4") << "video";
    // The version is stored as 2, which is what the low 16 bits of 0x10002 hold.
    ASSERT_TRUE(REV_SetRecordingName(TakeId, String("Hero"), 0x10002));
    // Nothing on disk moves inside the call itself; the old names stay until the update.
    EXPECT_EQ(Files(), (std::vector<std::string>{"3_Shot_v1.meta", "3_Shot_v1.mp4", "3_Shot_v1.rec"}));
    Update();
    EXPECT_EQ(Files(), (std::vector<std::string>{"3_Hero_v2.meta", "3_Hero_v2.mp4", "3_Hero_v2.rec"}));
    RecordingSettings settings;
    ASSERT_TRUE(REV_GetRecordingSettings(TakeId, &settings));
    EXPECT_EQ(settings.Version, 2);
}

TEST_F(RevApi, ANameThatLeadsOutsideKeepsTheTakeInTheRecordingsFolder)
{
    // The name holds both kinds of path separator and several parent steps, which would lead out
    // of the folder if used as a path.
    ASSERT_TRUE(REV_SetRecordingName(TakeId, String("../../../escaped/..\\name"), 1));
    Update();
    // In the file name each ".." becomes "_." and each slash or backslash becomes "_", so "../"
    // turns into "_._". The ID goes in front and the version behind.
    EXPECT_EQ(Files(), (std::vector<std::string>{"3__.__.__._escaped__._name_v1.meta", "3__.__.__._escaped__._name_v1.rec"}));
    EXPECT_FALSE(fs::exists(folder / "escaped"));
    // Searches the whole temporary folder, since a misplaced take file would not show up in
    // Files().
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path()))
    {
        const fs::path extension = entry.path().extension();
        EXPECT_TRUE((extension != ".rec" && extension != ".meta") || entry.path().parent_path() == recordings)
            << entry.path();
    }
    REC_ReloadRecordings();
    RecordingSettings settings;
    ASSERT_TRUE(REV_GetRecordingSettings(TakeId, &settings));
    // The replacement applies to the file name alone; the take keeps the name as it was given.
    EXPECT_EQ(settings.RecordingName, String("../../../escaped/..\\name"));
}

TEST_F(RevApi, RatingAndSmoothingAreWrittenAtTheNextUpdate)
{
    CustomFbxProperty rating;
    ASSERT_TRUE(REV_GetCustomPropertyFromIndex(TakeId, 1, &rating));
    ASSERT_EQ(rating.Name, String("Rating"));
    rating.IntValue = 4;
    // The last argument tells where the change comes from. With 1 the hook stays silent, with 2,
    // as in the next test, it is called.
    ASSERT_TRUE(REV_UpdateCustomPropertyValue(TakeId, &rating, 1));
    EXPECT_TRUE(HeardProperties.empty());
    const SmoothingSettings smoothing{0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    ASSERT_TRUE(REV_SetSmoothing(TakeId, &smoothing));
    // The edits have just marked the take; the update that follows writes it.
    EXPECT_TRUE(Main::Get().Takes().GetChangedRecordingIds().contains(TakeId));
    Update();

    REC_ReloadRecordings();
    CustomFbxProperty stored;
    ASSERT_TRUE(REV_GetCustomPropertyFromIndex(TakeId, 1, &stored));
    EXPECT_EQ(stored.IntValue, 4);
    SmoothingSettings storedSmoothing;
    ASSERT_TRUE(REV_GetSmoothing(TakeId, &storedSmoothing));
    EXPECT_EQ(storedSmoothing, smoothing);
}

TEST_F(RevApi, TheCompanionAppsUnchangedRatingIsHeardButNotWritten)
{
    CustomFbxProperty rating;
    ASSERT_TRUE(REV_GetCustomPropertyFromIndex(TakeId, 1, &rating));
    // The value is sent back as it was read, so there is nothing to save, yet the listener is
    // still told.
    ASSERT_TRUE(REV_UpdateCustomPropertyValue(TakeId, &rating, 2));
    ASSERT_EQ(HeardProperties.size(), 1u);
    EXPECT_EQ(HeardProperties[0].Name, String("Rating"));
    EXPECT_TRUE(Main::Get().Takes().GetChangedRecordingIds().empty());

    // An unknown take is refused with an error in the log, and the hook is not called, so the
    // count of heard properties stays at 1.
    EXPECT_FALSE(REV_UpdateCustomPropertyValue(77, &rating, 2));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Recording with ID 77 does not exist!", Level::Error));
    EXPECT_EQ(HeardProperties.size(), 1u);
}

TEST_F(RevApi, ADeletedTakesFilesAreGoneAtTheNextUpdateAndItsReviewEnds)
{
    AddTake(5, "Other");
    Update();
    std::ofstream(recordings / "3_Shot_v1.mov") << "video";
    REV_SetReviewRecordingID(TakeId);
    ASSERT_TRUE(REV_DeleteRecording(TakeId));
    // The review keeps its ID after the deletion, but the take behind it is gone. A valid-looking
    // ID is therefore no proof of a running review; the failing dirty query shows that it has
    // ended.
    EXPECT_EQ(REV_GetReviewRecordingID(), static_cast<uint32_t>(TakeId));
    bool dirty = false;
    EXPECT_FALSE(REV_GetReviewIsDirty(&dirty));
    // The take leaves the order at once, while its files, the video among them, go at the update.
    EXPECT_EQ(Main::Get().GetTakeOrder(), (std::vector<uint32_t>{5}));
    Update();
    EXPECT_EQ(Files(), (std::vector<std::string>{"5_Other_v1.meta", "5_Other_v1.rec"}));
    EXPECT_FALSE(REV_DeleteRecording(TakeId));
}

TEST_F(RevApi, AForcedFocalLengthIsNotWrittenByAnUnrelatedSave)
{
    REV_SetReviewRecordingID(TakeId);
    // The forced value replaces the evaluated focal length over the whole take, so 0.0 s and 0.7 s
    // both give 55.
    REV_FORCE_OverrideFocalLength(35.0 + 20.0);
    EXPECT_FLOAT_EQ(FocalLengthAt(0.0), 55.0f);
    EXPECT_FLOAT_EQ(FocalLengthAt(0.7), 55.0f);
    // Smoothing rebuilds the evaluated keyframes; the forced value stays.
    const SmoothingSettings smoothing{0.0f, 0.0f, 0.05f, 0.0f, 0.0f};
    ASSERT_TRUE(REV_SetSmoothing(TakeId, &smoothing));
    EXPECT_FLOAT_EQ(FocalLengthAt(0.7), 55.0f);
    // Name and version are unchanged, so this makes the take due for saving without renaming its
    // files.
    ASSERT_TRUE(REV_SetRecordingName(TakeId, String("Shot"), 1));
    Update();

    REC_ReloadRecordings();
    // The smoothing set above was saved with the take, so the tolerance is wider than for an
    // unsmoothed take. It is still far below the 20 mm that a stored override would add.
    EXPECT_NEAR(FocalLengthAt(0.0), 35.0f, 0.05f);
    EXPECT_NEAR(FocalLengthAt(0.5), 35.6f, 0.05f);

    // Without a review there is no take to override, and the call logs a warning instead.
    REV_SetReviewRecordingID(0);
    TessalyTest::DrainLog();
    REV_FORCE_OverrideFocalLength(20.0);
    EXPECT_TRUE(TessalyTest::HasLine(
        TessalyTest::DrainLog(),
        "Trying to override FL for a recording, but we couldn't find which recording you are reviewing",
        Level::Warning));
}

TEST_F(RevApi, FrameRangeFollowsTheFrameRateAndTheSpeed)
{
    Recording& take = *Main::Get().FindTake(TakeId);
    // A length of 10 s played at double speed lasts 5 s, which is the duration checked below.
    take.LastTime = 10.0;
    take.Settings.RecordingSpeed = 2.0f;
    take.FrameRate = {String("23.976"), 24000, 1001};
    // This is a local copy, so the changes take effect through SetMasterSequence. The custom
    // offset of 0 puts the start at frame 0.
    MasterSequenceSettings sequence = take.GetMasterSequence();
    sequence.bHasCustomFrameOffset = 1;
    sequence.MasterSequenceStartOffset = 0.0;
    take.SetMasterSequence(sequence);
    EXPECT_DOUBLE_EQ(REV_GetDuration(TakeId), 5.0);
    EXPECT_EQ(REV_GetStartFrame(TakeId), 0);
    // 5 s * 24000 / 1001 = 119.88, which gives end frame 120.
    EXPECT_EQ(REV_GetEndFrame(TakeId), 120);
    // 5 s at 23.976: frames 0 to 119, the next one lies past the take.
    EXPECT_EQ(REV_GetNumFrames(TakeId), 120);
    REV_SetMasterSequenceStartTime(TakeId, 1.0);
    EXPECT_DOUBLE_EQ(REV_GetMasterSequenceStartTime(TakeId), 1.0);
    // One second is 23.976 frames, which gives frame 24.
    EXPECT_EQ(REV_GetStartFrame(TakeId), 24);
    EXPECT_EQ(REV_GetEndFrame(99), -1);
    EXPECT_EQ(REV_GetNumFrames(99), -1);
    EXPECT_DOUBLE_EQ(REV_GetDuration(99), -1.0);
}

TEST_F(RevApi, TheCountReloadsWhenTakeFilesAppearFromOutside)
{
    EXPECT_EQ(REV_GetNumRecordings(), 1u);
    EXPECT_EQ(REV_GetRecordingIDFromIndex(0), static_cast<uint32_t>(TakeId));
    // An index past the end or below zero gives 0, the ID that stands for no take.
    EXPECT_EQ(REV_GetRecordingIDFromIndex(1), 0u);
    EXPECT_EQ(REV_GetRecordingIDFromIndex(-1), 0u);

    // Builds a second valid take file from the first: its bytes are loaded as a recording, given
    // ID 8 and saved under another name, without telling the core.
    std::string image;
    {
        std::ifstream in(recordings / "3_Shot_v1.rec", std::ios::binary);
        image.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::unique_ptr<Recording> copy = std::make_unique<Recording>(image, Main::Get().Global());
    copy->ID = 8;
    std::ofstream(recordings / "8_Copy.rec", std::ios::binary) << copy->Save();
    // The first call after the file appears still answers 1 and the second answers 2, so a caller
    // who polls the count learns of the file one call late.
    EXPECT_EQ(REV_GetNumRecordings(), 1u);
    EXPECT_EQ(REV_GetNumRecordings(), 2u);
}

TEST_F(RevApi, PlaybackAndReSendFlagsAreTakenOnce)
{
    Main& main = Main::Get();
    main.PlaybackState = PlaybackDirection::Forward;
    main.PlaybackStateChangedForEngine = true;
    // Starts at a value that is no expected answer, so the 0 read for Forward must have been
    // written by the call.
    uint8_t state = 9;
    EXPECT_TRUE(REV_GetPlaybackState(&state));
    EXPECT_EQ(state, 0);
    // The first read took the change flag, so the second reports no change, although the state can
    // still be read.
    EXPECT_FALSE(REV_GetPlaybackState(&state));
    EXPECT_EQ(state, 0);

    // Forward is already the current state, so setting 0 raises no flag for the companion; setting
    // 2 is a real change and does.
    REV_SetPlaybackState(0);
    EXPECT_FALSE(main.PlaybackStateChangedForCompanion);
    REV_SetPlaybackState(2);
    EXPECT_TRUE(main.PlaybackStateChangedForCompanion);

    REV_SyncSelectedRecording();
    // Passing true leaves the selection flag standing, and passing false clears it.
    REV_SyncReviewUI(true);
    EXPECT_TRUE(main.SelectedRecordingChangedForCompanion);
    REV_SyncReviewUI(false);
    EXPECT_FALSE(main.SelectedRecordingChangedForCompanion);
}

TEST_F(RevApi, TheHostsSortedOrderLeadsTheTakeList)
{
    AddTake(5, "Other");
    Update();
    const std::vector<uint32_t> sorted{5, 3};
    REC_OnRecordingSorted(&sorted);
    Main& main = Main::Get();
    EXPECT_TRUE(main.TakeListChangedForCompanion);
    // Takes follow the host's order, joined by "&", with ID, name and version as the first fields
    // of each, separated by ";".
    EXPECT_EQ(main.Takes().GetRecordings_ToString(main.GetTakeOrder()), " 5;Other;1;0&3;Shot;1;0");
}

TEST_F(RevApi, ShotTrackingRecordsAreMadeAndFreedByTheCore)
{
    ShotTrackingData* data = REV_AllocateShotTrackingData();
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->Checkpoint.SnapshotName, "NewSnapshot");
    ASSERT_TRUE(REV_GetShotTrackingData(TakeId, data));
    // The record goes back to the core that allocated it. The pointer is passed by address so that
    // the call can set it to null.
    REV_DellocateShotTrackingData(&data);
    EXPECT_EQ(data, nullptr);
    // Freeing again through the pointer that is now null, or passing no address at all, must do
    // nothing.
    REV_DellocateShotTrackingData(&data);
    REV_DellocateShotTrackingData(nullptr);
}

namespace
{

// A named constant because the correction takes its transforms by address.
constexpr Quaternion Upright;

// The take's state at t, re-targeted to the platform at position.
AnimationState CorrectedAt(int32_t recordingId, double t, const Vector& position)
{
    AnimationState state;
    double sampleTime = 0.0;
    EXPECT_TRUE(REV_GetAnimationState(recordingId, &state, &sampleTime, t));
    EXPECT_TRUE(REV_CorrectAnimationState(recordingId, t, &state, &position, &Upright));
    return state;
}

// One tolerance for the platform tests, as the corrected positions have been through float
// arithmetic.
void ExpectNearCorrected(const Vector& expected, const Vector& actual)
{
    TessalyTest::ExpectNear(expected, actual, 1e-3f);
}

}

TEST_F(RevApi, ATakeOnAPlatformIsPlacedOnItsTargetAsItStandsNow)
{
    Main::Get().Takes().GetRecording(TakeId)->Platform.PlatformMode = PlatformSettings::FollowLocation;
    // Compares two corrections with each other, so the test needs no knowledge of where the
    // platform stood during recording. Moving the platform by (1, 2, 3) must move the camera by
    // the same amount.
    const AnimationState here = CorrectedAt(TakeId, 0.5, {100.0f, 0.0f, 0.0f});
    const AnimationState there = CorrectedAt(TakeId, 0.5, {101.0f, 2.0f, 3.0f});
    ExpectNearCorrected({here.Position.x + 1.0f, here.Position.y + 2.0f, here.Position.z + 3.0f}, there.Position);
    // Correcting changes the caller's state and not the take, so nothing becomes due for saving.
    EXPECT_FALSE(Main::Get().Takes().GetChangedRecordingIds().count(TakeId));
}

TEST_F(RevApi, ATakeWithoutPlatformIsLeftAsEvaluated)
{
    AnimationState evaluated;
    double sampleTime = 0.0;
    ASSERT_TRUE(REV_GetAnimationState(TakeId, &evaluated, &sampleTime, 0.5));
    // The platform position is far from zero, so a correction applied by mistake would show.
    const AnimationState corrected = CorrectedAt(TakeId, 0.5, {100.0f, 0.0f, 0.0f});
    ExpectNearCorrected(evaluated.Position, corrected.Position);
}

TEST_F(RevApi, CorrectionRefusesAnUnknownTakeAMissingRecordAndATransformThatIsNotFinite)
{
    Main::Get().Takes().GetRecording(TakeId)->Platform.PlatformMode = PlatformSettings::FollowLocationAndRotation;
    AnimationState state;
    state.Position = {1.0f, 2.0f, 3.0f};
    const Vector position{10.0f, 0.0f, 0.0f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector badPosition{nan, 0.0f, 0.0f};
    const Quaternion badRotation(nan, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(REV_CorrectAnimationState(99, 0.5, &state, &position, &Upright));
    EXPECT_FALSE(REV_CorrectAnimationState(TakeId, 0.5, nullptr, &position, &Upright));
    EXPECT_FALSE(REV_CorrectAnimationState(TakeId, 0.5, &state, nullptr, &Upright));
    EXPECT_FALSE(REV_CorrectAnimationState(TakeId, 0.5, &state, &position, nullptr));
    // Drops whatever the four refusals above logged, so that the count below covers just the three
    // values that are not finite.
    TessalyTest::DrainLog();
    EXPECT_FALSE(REV_CorrectAnimationState(TakeId, 0.5, &state, &badPosition, &Upright));
    EXPECT_FALSE(REV_CorrectAnimationState(TakeId, 0.5, &state, &position, &badRotation));
    EXPECT_FALSE(REV_CorrectAnimationState(TakeId, std::numeric_limits<double>::quiet_NaN(), &state, &position, &Upright));
    // One line each for the position, the rotation and the time.
    EXPECT_EQ(TessalyTest::DrainLog().size(), 3u);
    // A refused call must leave the caller's state as it was.
    ExpectNearCorrected({1.0f, 2.0f, 3.0f}, state.Position);
}

TEST_F(RevApi, AZeroPlatformRotationCountsAsLevel)
{
    Main::Get().Takes().GetRecording(TakeId)->Platform.PlatformMode = PlatformSettings::FollowLocationAndRotation;
    const Vector position{10.0f, 0.0f, 0.0f};
    // A quaternion of length zero cannot be normalised. It is taken as no rotation, so the result
    // must match the one for Upright.
    const Quaternion zero(0.0f, 0.0f, 0.0f, 0.0f);
    AnimationState state;
    double sampleTime = 0.0;
    ASSERT_TRUE(REV_GetAnimationState(TakeId, &state, &sampleTime, 0.5));
    // Copied before the first correction, because the call overwrites the state it is given.
    AnimationState upright = state;
    ASSERT_TRUE(REV_CorrectAnimationState(TakeId, 0.5, &state, &position, &zero));
    ASSERT_TRUE(REV_CorrectAnimationState(TakeId, 0.5, &upright, &position, &Upright));
    ExpectNearCorrected(upright.Position, state.Position);
    EXPECT_NEAR(state.Rotation.w, upright.Rotation.w, 1e-5f);
}

namespace
{

// The three ways an additive take stands over the reviewed take: previewed, armed (its pre-roll
// running) and recording.
enum class AdditivePhase
{
    Preview,
    Armed,
    Recording,
};

const char* Named(AdditivePhase phase)
{
    switch (phase)
    {
    case AdditivePhase::Preview: return "preview";
    case AdditivePhase::Armed: return "armed";
    case AdditivePhase::Recording: return "recording";
    }
    // Reached only by a value outside the enumeration; it also gives the function a return on each
    // path.
    return "";
}

constexpr double OffsetTakeTime = 0.5;

// Over the take of that id, reviewed at OffsetTakeTime.
void EnterAdditive(AdditivePhase phase, int32_t recordingId, uint8_t location, uint8_t rotation, double& time)
{
    AdditiveRecordingSettings settings;
    MAIN_GetAdditiveRecordingSettings(&settings);
    settings.Location = location;
    settings.Rotation = rotation;
    // Five seconds keep the take in its pre-roll while the test looks at it; zero lets recording
    // begin with the start call.
    settings.PreRollSeconds = phase == AdditivePhase::Armed ? 5.0f : 0.0f;
    MAIN_SetAdditiveRecordingSettings(&settings, 1);
    // A take starts only with a frame-rate preset chosen.
    RecordingSettings recording;
    REC_GetRecordingSettings(&recording);
    recording.FrameRatePreset = 1;
    EXPECT_TRUE(REC_SetRecordingSettings(&recording, 0));
    REV_SetReviewRecordingID(recordingId);
    // Tells the core which take is reviewed and at what time, before the additive take is laid
    // over it.
    MAIN_Update(time += 0.1, 0.1, recordingId, OffsetTakeTime, true);
    if (phase == AdditivePhase::Preview)
        MAIN_SetAdditiveRecordingInPreview(true, 1);
    else
        EXPECT_TRUE(REC_StartRecording());
    // Catches a phase that was not reached: armed and preview must not be recording yet.
    EXPECT_EQ(REC_IsRecording(), phase == AdditivePhase::Recording);
}

// Undoes EnterAdditive for the same phase. Switching the preview off is done in each case; a
// pre-roll is aborted, and a recording is stopped and must yield a take ID.
void LeaveAdditive(AdditivePhase phase)
{
    MAIN_SetAdditiveRecordingInPreview(false, 1);
    if (phase == AdditivePhase::Armed)
        REC_AbortPreRoll();
    if (phase == AdditivePhase::Recording)
    {
        EXPECT_NE(REC_StopRecording(), 0u);
    }
}

// The reviewed take's review state at its time, and the same corrected to the platform given.
std::pair<AnimationState, AnimationState> ReviewedAndCorrected(int32_t recordingId, const Vector& position,
                                                               const Quaternion& rotation)
{
    AnimationState reviewed;
    double sampleTime = 0.0;
    EXPECT_TRUE(REV_GetReviewState(&reviewed, &sampleTime, OffsetTakeTime));
    // The correction works in place, so the state as reviewed is kept apart for comparison.
    AnimationState corrected = reviewed;
    EXPECT_TRUE(REV_CorrectAnimationState(recordingId, OffsetTakeTime, &corrected, &position, &rotation));
    return {reviewed, corrected};
}


// The preview comes last: it gives the live camera the take's equipment, which no take starts with.
constexpr AdditivePhase AdditivePhases[] = {AdditivePhase::Armed, AdditivePhase::Recording, AdditivePhase::Preview};

}

TEST_F(RevApi, OnItsUnmovedPlatformAnAdditiveReviewIsLeftAsTheReviewComposedIt)
{
    for (const uint8_t mode : {PlatformSettings::FollowLocation, PlatformSettings::FollowLocationAndRotation})
    {
        // Adding the mode to 7 gives each platform mode a take of its own, found again below as 7
        // + mode.
        std::unique_ptr<Recording> take = TessalyTest::OffsetPlatformTake(7u + mode, mode);
        ASSERT_TRUE(Main::Get().Takes().AddRecording(take));
    }
    // Runs 3 phases * 2 modes * 4 location settings * 4 rotation settings = 96 combinations.
    for (const AdditivePhase phase : AdditivePhases)
        for (const uint8_t mode : {PlatformSettings::FollowLocation, PlatformSettings::FollowLocationAndRotation})
            for (uint8_t location = 0; location < 4; ++location)
                for (uint8_t rotation = 0; rotation < 4; ++rotation)
                {
                    // The casts are needed because a uint8_t would be streamed as a character, not
                    // as a number.
                    SCOPED_TRACE(testing::Message() << "mode " << int(mode) << ", " << Named(phase) << ", location "
                                                    << int(location) << ", rotation " << int(rotation));
                    const int32_t id = 7 + mode;
                    EnterAdditive(phase, id, location, rotation, time);
                    // With the platform where it stood for the sample take, the correction has
                    // nothing to move, so both states must agree.
                    const auto [reviewed, corrected] = ReviewedAndCorrected(id, TessalyTest::OffsetTakePlatform,
                                                                            TessalyTest::OffsetTakePlatformTurn());
                    TessalyTest::ExpectNear(reviewed.Position, corrected.Position, 1e-3f);
                    TessalyTest::ExpectNear(reviewed.Rotation, corrected.Rotation);
                    LeaveAdditive(phase);
                }
}

TEST_F(RevApi, OnAMovedPlatformAnAdditiveReviewFollowsItAsAPlainTakeDoes)
{
    std::unique_ptr<Recording> reviewed = TessalyTest::OffsetPlatformTake(8, PlatformSettings::FollowLocationAndRotation);
    // A twin of the reviewed take that is evaluated directly and so gives the expected result
    // without any additive composition.
    std::unique_ptr<Recording> plain = TessalyTest::OffsetPlatformTake(9, PlatformSettings::FollowLocationAndRotation);
    ASSERT_TRUE(Main::Get().Takes().AddRecording(reviewed));
    ASSERT_TRUE(Main::Get().Takes().AddRecording(plain));
    const Vector moved{100.0f, -20.0f, 5.0f};
    // Turns the platform by a further 90 degrees on top of its recorded turn, so that position and
    // rotation both have to follow.
    const Quaternion turned = RotatorToQuaternion({90.0f, 0.0f, 0.0f}) * TessalyTest::OffsetTakePlatformTurn();
    for (const AdditivePhase phase : AdditivePhases)
    {
        SCOPED_TRACE(Named(phase));
        // Both channels kept: the review composes the take's own camera.
        EnterAdditive(phase, 8, 1, 1, time);
        AnimationState expected;
        double sampleTime = 0.0;
        ASSERT_TRUE(REV_GetAnimationState(9, &expected, &sampleTime, OffsetTakeTime));
        ASSERT_TRUE(REV_CorrectAnimationState(9, OffsetTakeTime, &expected, &moved, &turned));
        const AnimationState corrected = ReviewedAndCorrected(8, moved, turned).second;
        TessalyTest::ExpectNear(expected.Position, corrected.Position, 1e-3f);
        TessalyTest::ExpectNear(expected.Rotation, corrected.Rotation);
        LeaveAdditive(phase);
    }
}

// The count a reader of master-sequence settings keeps what it read by: every writer of what the
// take's or the review's settings read moves it, the reads themselves do not.
TEST_F(RevApi, EveryWriterOfMasterSequenceSettingsMovesTheirChangeCount)
{
    MasterSequenceSettings other;
    other.MasterSequence.Asset = String("/Game/Sequences/Other.Other");
    other.bHasMasterSequence = 1;
    const auto reviewed = [] { REV_SetReviewRecordingID(TakeId); };
    // An ASSERT inside a lambda leaves that lambda alone, so the loop still goes on to compare the
    // counts.
    const auto overridden = [&] {
        REV_SetReviewRecordingID(TakeId);
        ASSERT_TRUE(REV_SetReviewMasterSequenceSettings(&other));
    };
    struct Case
    {
        const char* Writer;
        std::function<void()> Before;
        // Before sets up what a writer needs, Write is the one change under test.
        std::function<void()> Write;
    };
    const Case cases[] = {
        {"a take's settings", {}, [&] { ASSERT_TRUE(REV_SetMasterSequenceSettings(TakeId, &other)); }},
        {"a take's start time", {}, [] { REV_SetMasterSequenceStartTime(TakeId, 4.0); }},
        {"the reviewed take", {}, reviewed},
        {"the review's override", reviewed, [&] { ASSERT_TRUE(REV_SetReviewMasterSequenceSettings(&other)); }},
        {"the review's start time", reviewed, [] { ASSERT_TRUE(REV_SetReviewMasterSequenceStartTime(7.0)); }},
        {"the override applied", overridden, [] { ASSERT_TRUE(REV_SaveReviewRecording()); }},
        {"the override dropped", overridden, [] { REV_ReloadOriginalReviewRecording(); }},
        {"the review ended", reviewed, [] { REV_SetReviewRecordingID(0); }},
        {"a take added", {}, [] { AddTake(TakeId + 1, "Added"); }},
        {"a take deleted", {}, [] { ASSERT_TRUE(REV_DeleteRecording(TakeId)); }},
        {"the takes read again", {}, [] { Main::Get().ReloadTakes(); }},
        {"the settings reset", {}, [] { ASSERT_TRUE(CFG_ResetAllSettingsToDefault()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Writer);
        // Gives each case a fresh take and no override from the case before. The result of the
        // deletion is not checked, since an earlier case may have removed the take already.
        REV_SetReviewRecordingID(0);
        Main::Get().Takes().DeleteRecording(TakeId);
        AddTake(TakeId, "Shot");
        // Calling an empty std::function throws, so cases without preparation are skipped here.
        if (c.Before)
            c.Before();
        // Read after the preparation, which moves the count itself and would otherwise hide a
        // writer that does not.
        const uint64_t before = REV_GetMasterSequenceChangeCount();
        MasterSequenceSettings read;
        REV_GetMasterSequenceSettings(TakeId, &read);
        // The result is ignored because some cases have no review; a read that fails must not move
        // the count either.
        REV_GetReviewMasterSequenceSettings(&read);
        EXPECT_EQ(REV_GetMasterSequenceChangeCount(), before) << "reads";
        c.Write();
        // Asks for an increase and not for exactly one step, since a writer may move the count
        // more than once.
        EXPECT_GT(REV_GetMasterSequenceChangeCount(), before);
    }
}
