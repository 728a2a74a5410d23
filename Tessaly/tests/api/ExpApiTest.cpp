/*
 * Runs take exports from request to result through the EXP_ calls, standing in for the engine that
 * corrects platform transforms, renders images and reads native data. The fixture adds one
 * recorded take to a project in a temporary folder. A test stores export settings, queues takes
 * with Export, then answers the task at the head of the queue call by call or lets Drive answer
 * until the queue is empty. Images can reach the disk after their push, so the queue is done only
 * when no progress is reported any more. Results are handed out once, and both Drive and Results
 * take them.
 */
#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/scene.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "core/Main.h"
#include "core/camera/CameraStateTrackingFixture.h"
#include "core/settings/RecordingTable.h"
#include "support/FbxNodeTree.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/Recording.h"
#include "takes/TakeSamples.h"
#include "takes/export/ExportTask.h"

using namespace Tessaly;
using namespace Tessaly::API;
using TessalyTest::HasLine;
namespace fs = std::filesystem;

namespace
{

// FBX stores key times as whole ticks; dividing by this gives seconds, so a key at 11 s is stored
// as 508047738000.
constexpr double TicksPerSecond = 46186158000.0;
// Camera keyframes every 1/60 s for 4 s: at the take's 30 frames a second, 121 frames.
constexpr size_t CameraFrames = 241;
// Both ends count: 240 steps of 1/60 s make 4 s, and 4 s at 30 frames a second are 120 steps and
// so 121 frames.
constexpr uint32_t TakeFrames = 121;
constexpr uint16_t ImageWidth = 64;
constexpr uint16_t ImageHeight = 36;

// What the runtime module saw while it drove the exports.
struct DriveRecord
{
    std::vector<std::string> Progress; // "id:done/total" whenever it changed
    std::vector<ExportTaskResult> Results;
    uint32_t ImagesPushed = 0;
    // Drive does not fail on a refused push, so a test that expects each image to be taken
    // compares this with 0.
    uint32_t ImagesRefused = 0;
    uint32_t Corrections = 0;
    uint32_t NativeFramesRead = 0;
};

// A BGRA frame that tells its index: blue 200, green 100, red = index.
class FrameRenderer
{
public:
    // The returned image points into pixels, which the next call overwrites, so one renderer has
    // one valid frame at a time. Red holds the low eight bits of the index, which tells indexes
    // below 256 apart.
    const ImageBuffer& Render(uint32_t frame, uint16_t width)
    {
        // Keeps the 64 to 36 shape: width 64 gives 64 * 36 / 64 = 36. Dividing 36 by 64 first
        // would give 0 in whole numbers.
        const uint16_t height = static_cast<uint16_t>(width * ImageHeight / ImageWidth);
        pixels.clear();
        for (int i = 0; i < width * height; ++i)
            pixels.insert(pixels.end(), {200, 100, static_cast<uint8_t>(frame), 255});
        image = {pixels.data(), width, height, 0, ImageFormat::BGRA, 0};
        return image;
    }

private:
    std::vector<uint8_t> pixels;
    ImageBuffer image;
};

class ExpApi : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String((folder / "Project").c_str()),
                                    String(folder.Path().c_str()), 100.0f));
        AddTake(1, "Shot");
        // An empty change stores the fixture's own values, so a test that needs nothing special
        // can call Export right away.
        UseSettings([](ReviewExportSettings&) {});
        TessalyTest::DrainLog();
    }

    // Main outlives the fixture, so neither tasks nor unread results may remain. The abort has to
    // come first, because an aborted task leaves a result as well.
    void TearDown() override
    {
        EXP_AbortAll();
        ExportTaskResult result;
        while (EXP_GetNextTaskResult(&result))
        {
        }
    }

    // Adds a take of (cameraFrames - 1) / 60 seconds: 61 camera frames are 1 s, which is 31 frames
    // at 30 a second.
    static Recording& AddTake(uint32_t id, const char* name, size_t cameraFrames = CameraFrames)
    {
        std::unique_ptr<Recording> take = TessalyTest::RecordedTake(id, 2 * cameraFrames, cameraFrames, name);
        // Bound before AddRecording gets the unique_ptr, which may no longer hold the take
        // afterwards.
        Recording& added = *take;
        EXPECT_TRUE(Main::Get().Takes().AddRecording(take));
        return added;
    }

    // Starts from a default record on each call, so nothing lingers from an earlier one. change
    // runs last and can replace any value set here.
    void UseSettings(const std::function<void(ReviewExportSettings&)>& change) const
    {
        ReviewExportSettings settings;
        settings.FilePath = exports.c_str();
        // As the tests below use them, 0 asks for each existing file, 1 writes over it and 2 looks
        // for the next free name.
        settings.FilePolicy = 1;
        settings.ImageSettings.Width = ImageWidth;
        settings.ImageSettings.JPGQuality = 95;
        change(settings);
        REV_SetExportSettings(&settings);
    }

    static bool Export(std::vector<uint32_t> ids) { return EXP_Export(ids.data(), static_cast<uint32_t>(ids.size())); }

    // Progress is still reported while the last images are being written, when no task asks for
    // anything any more, so this and not EXP_GetNextTaskRequirements tells the end.
    static bool QueueIsEmpty()
    {
        int32_t id = 0;
        uint32_t done = 0;
        uint32_t total = 0;
        return !EXP_GetExportProgress(&id, &done, &total);
    }

    // One editor tick after another, as the runtime module drives the exports, until no task is
    // left; path choices are answered with choice.
    DriveRecord Drive(bool overwrite = false, bool applyToAll = true)
    {
        DriveRecord record;
        FrameRenderer renderer;
        // Bounds the loop: a task that gets stuck fails the QueueIsEmpty check below instead of
        // hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline)
        {
            NoteProgress(record);
            String path;
            // Answered before the requirements are read, since a task with open choices does not
            // ask for its images yet.
            while (EXP_GetNextPathChoice(&path))
                EXP_MakeNextPathChoice(overwrite, applyToAll);
            bool correction = false, choice = false, native = false, images = false;
            if (!EXP_GetNextTaskRequirements(&correction, &choice, &native, &images))
            {
                // The last images may still be written.
                if (QueueIsEmpty())
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            int32_t frameCount = 0, id = 0;
            ReviewExportSettings settings;
            EXPECT_TRUE(EXP_GetNextTaskSettings(&frameCount, &settings, &id));
            // Frames go up from 0, which the pushes depend on: an image out of order is refused.
            for (int32_t i = 0; i < frameCount; ++i)
            {
                if (correction)
                {
                    const Vector position{1.0f, 2.0f, 3.0f};
                    const Quaternion rotation;
                    record.Corrections += EXP_SetNextTaskPlatformingTransform(i, &position, &rotation) ? 1 : 0;
                }
                if (images)
                {
                    double seconds = 0.0;
                    AnimationState state;
                    EXPECT_TRUE(EXP_GetNextTaskFrameState(i, &seconds, &state));
                    const bool taken = EXP_NextTaskPushRenderedImage(i, &renderer.Render(i, settings.ImageSettings.Width));
                    (taken ? record.ImagesPushed : record.ImagesRefused) += 1;
                    // Sampled during the pushes too, so that Progress can catch values between 0
                    // and the total.
                    if (i % 10 == 0)
                        NoteProgress(record);
                }
            }
            // Comes after the loop, when each frame has its transform; once the correction is
            // finished, further transforms are refused.
            if (correction)
            {
                EXPECT_TRUE(EXP_NextTaskFinishAnimationCorrection());
            }
            if (native)
            {
                // The frames and the time are read before the finishing call, because that call
                // ends the task.
                for (int32_t i = 0; i < frameCount; ++i)
                {
                    double seconds = 0.0;
                    AnimationState state;
                    record.NativeFramesRead += EXP_GetNextTaskFrameState(i, &seconds, &state) ? 1 : 0;
                }
                double start = 0.0;
                EXPECT_TRUE(EXP_GetNextTaskMSTTime(0, &start));
                EXPECT_TRUE(EXP_NextTaskFinishReadingNativeData());
            }
        }
        EXPECT_TRUE(QueueIsEmpty());
        ExportTaskResult result;
        while (EXP_GetNextTaskResult(&result))
            record.Results.push_back(result);
        return record;
    }

    // Adds a line only when it differs from the last one, so the list shows steps such as 1:0/100
    // and not ticks. With no task left it adds nothing, and the last line stays.
    static void NoteProgress(DriveRecord& record)
    {
        int32_t id = 0;
        uint32_t done = 0, total = 0;
        if (!EXP_GetExportProgress(&id, &done, &total))
            return;
        const std::string line = std::to_string(id) + ":" + std::to_string(done) + "/" + std::to_string(total);
        if (record.Progress.empty() || record.Progress.back() != line)
            record.Progress.push_back(line);
    }

    // The results in the order of their takes' ids; tasks end in whatever order they finish.
    static std::vector<ExportTaskResult> ById(std::vector<ExportTaskResult> results)
    {
        std::sort(results.begin(), results.end(),
                  [](const ExportTaskResult& a, const ExportTaskResult& b) { return a.RecordingId < b.RecordingId; });
        return results;
    }

    // Takes the results out of the queue, so a second call gives only what has ended since the
    // first.
    static std::vector<ExportTaskResult> Results()
    {
        std::vector<ExportTaskResult> results;
        ExportTaskResult result;
        while (EXP_GetNextTaskResult(&result))
            results.push_back(result);
        return results;
    }

    // Sorted because the order of directory iteration is unspecified, and relative to root so that
    // tests can compare plain names. root must exist, or the iterator throws.
    static std::vector<fs::path> FilesUnder(const fs::path& root)
    {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), root));
        std::sort(files.begin(), files.end());
        return files;
    }

    // Gives the times, in ticks, of the camera's X translation keys. The camera name is fixed, so
    // this suits only files of version 1 of a take named Shot. A missing tree, camera or curve
    // fails the test and gives an empty list, and the caller can go on to its size check.
    static std::vector<int64_t> KeyTimes(const fs::path& file)
    {
        std::string error;
        const std::optional<TessalyTest::FbxTree> tree = TessalyTest::ReadFbxTree(file, error);
        EXPECT_TRUE(tree.has_value()) << error;
        if (!tree)
            return {};
        const TessalyTest::FbxDocumentView view(*tree);
        const TessalyTest::FbxTreeNode* camera = view.Object("Model", "Vntr_Cam_Rec_Shot_v1");
        EXPECT_NE(camera, nullptr);
        const TessalyTest::FbxTreeNode* curve = camera ? view.Curve(*camera, "Lcl Translation", "X") : nullptr;
        EXPECT_NE(curve, nullptr);
        return curve ? TessalyTest::AsInts(curve->Find("KeyTime")->Values.at(0)) : std::vector<int64_t>{};
    }

    TessalyTest::TempFolder folder;
    // Must follow folder, from which it is initialised, as members are built in the order of
    // declaration. The folder itself is not made here, so a test can tell whether an export made
    // it.
    const fs::path exports = folder / "Exports";
};

}

TEST_F(ExpApi, EveryQueryAnswersFalseWithNoTask)
{
    // The arguments are all usable, so each refusal is due to the missing task and nothing else.
    bool a = false, b = false, c = false, d = false;
    EXPECT_FALSE(EXP_GetNextTaskRequirements(&a, &b, &c, &d));
    int32_t count = 0, id = 0;
    ReviewExportSettings settings;
    EXPECT_FALSE(EXP_GetNextTaskSettings(&count, &settings, &id));
    double seconds = 0.0;
    EXPECT_FALSE(EXP_GetNextTaskMSTTime(0, &seconds));
    AnimationState state;
    EXPECT_FALSE(EXP_GetNextTaskFrameState(0, &seconds, &state));
    const Vector position;
    const Quaternion rotation;
    EXPECT_FALSE(EXP_SetNextTaskPlatformingTransform(0, &position, &rotation));
    FrameRenderer renderer;
    EXPECT_FALSE(EXP_NextTaskPushRenderedImage(0, &renderer.Render(0, ImageWidth)));
    EXPECT_FALSE(EXP_NextTaskFinishReadingNativeData());
    EXPECT_FALSE(EXP_NextTaskFinishAnimationCorrection());
    String path;
    EXPECT_FALSE(EXP_GetNextPathChoice(&path));
    // Returns nothing to check; the empty queue and the empty results below show that it had no
    // effect.
    EXP_MakeNextPathChoice(false, true);
    EXPECT_TRUE(QueueIsEmpty());
    EXPECT_TRUE(Results().empty());
}

TEST_F(ExpApi, WritesTheFbxFileOfATakeWithoutPlatformBeforeExportReturns)
{
    // The take has no platform to correct and no images to render, so its task is over before the
    // engine is asked for anything.
    ASSERT_TRUE(Export({1}));
    EXPECT_TRUE(QueueIsEmpty());
    const fs::path file = exports / "Shot_v1.fbx";
    ASSERT_TRUE(fs::exists(file));

    Assimp::Importer importer;
    // With pivots preserved, assimp splits a node into helper nodes with longer names, and the
    // search for the camera's plain name below could miss its channel.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    const aiScene* scene = importer.ReadFile(file.string(), 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(1u, scene->mNumCameras);
    EXPECT_STREQ("Vntr_Cam_Rec_Shot_v1", scene->mCameras[0]->mName.C_Str());
    ASSERT_EQ(1u, scene->mNumAnimations);
    const aiAnimation& animation = *scene->mAnimations[0];
    const aiNodeAnim* camera = nullptr;
    for (unsigned i = 0; i < animation.mNumChannels; ++i)
        if (std::string("Vntr_Cam_Rec_Shot_v1") == animation.mChannels[i]->mNodeName.C_Str())
            camera = animation.mChannels[i];
    ASSERT_NE(camera, nullptr);
    // The range 0 to 0 of the default settings: one frame.
    EXPECT_EQ(1u, camera->mNumPositionKeys);

    const std::vector<ExportTaskResult> results = Results();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(1u, results[0].RecordingId);
    EXPECT_EQ(1, results[0].bSucceeded);
    EXPECT_EQ(0, results[0].bAborted);
    EXPECT_EQ(1u, results[0].FilesWritten);
    EXPECT_EQ(0u, results[0].FilesFailed);
    EXPECT_EQ(file.string(), results[0].FirstFile.c_str());
}

TEST_F(ExpApi, RefusesRequestsItCannotCarryOut)
{
    // Each case spoils one value of a record that is otherwise accepted. The take's 121 frames are
    // 0 to 120, so an end of 121 is the first one past it.
    const struct
    {
        const char* Name;
        std::function<void(ReviewExportSettings&)> Change;
        std::string Message;
    } cases[] = {
        {"end before start", [](ReviewExportSettings& s) { s.FrameStart = 10, s.FrameEnd = 9; },
         "Trying to export with FrameEnd < FrameStart! Aborting export!"},
        {"end past the take", [](ReviewExportSettings& s) { s.FrameEnd = TakeFrames; },
         "Trying to export until frame #121 for recording with 121 frames! Aborting export!"},
        {"unknown type", [](ReviewExportSettings& s) { s.Type = 7; }, "Unknown export type 7! Aborting export!"},
        {"relative folder", [](ReviewExportSettings& s) { s.FilePath = "Exports"; },
         "Trying to export to a folder that is not an absolute path: \"Exports\"! Aborting export!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        UseSettings(c.Change);
        // Drained for each case, so that a message from the case before cannot satisfy the check.
        TessalyTest::DrainLog();
        EXPECT_FALSE(Export({1}));
        EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), c.Message, Level::Error));
        // A refusal comes before anything is made: no task is queued and not even the export
        // folder exists.
        EXPECT_TRUE(QueueIsEmpty());
        EXPECT_FALSE(fs::exists(exports));
    }
}

TEST_F(ExpApi, SkipsTakesThatDoNotExist)
{
    // The request holds because take 1 can be served. The unknown 42 still counts as one of two
    // ids, so the default range of one frame does not apply and 121 keys are written.
    ASSERT_TRUE(Export({42, 1}));
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), "Failed to find recording with ID: 42", Level::Error));
    // More than one id: the take is exported whole.
    const std::vector<int64_t> times = KeyTimes(exports / "Shot_v1.fbx");
    EXPECT_EQ(TakeFrames, times.size());
}

TEST_F(ExpApi, ExportsSeveralTakesWholeIntoSubFoldersWhenAsked)
{
    AddTake(2, "Other", 61);
    UseSettings([](ReviewExportSettings& s) {
        s.bCreateSubFoldersForMultiExport = 1;
        // The range must be ignored for two takes and kept for one: the first export gives 121
        // keys, the second, with frames 5 and 6, gives 2.
        s.FrameStart = 5, s.FrameEnd = 6;
    });
    ASSERT_TRUE(Export({1, 2}));
    EXPECT_EQ((std::vector<fs::path>{"Other_v1/Other_v1.fbx", "Shot_v1/Shot_v1.fbx"}), FilesUnder(exports));
    EXPECT_EQ(TakeFrames, KeyTimes(exports / "Shot_v1" / "Shot_v1.fbx").size());

    // A single take never gets a sub-folder.
    ASSERT_TRUE(Export({1}));
    EXPECT_TRUE(fs::exists(exports / "Shot_v1.fbx"));
    EXPECT_EQ(2u, KeyTimes(exports / "Shot_v1.fbx").size());
}

TEST_F(ExpApi, TheFbxFileDeclaresTheFrameRateOfTheTake)
{
    // 24000/1000 is not in lowest terms and must still be recognised as 24 frames a second.
    // 30000/1001 gets the custom mode 14, with the rate itself in CustomFrameRate.
    const struct
    {
        uint64_t Numerator, Denominator;
        int64_t TimeMode;
    } cases[] = {{24000, 1000, 11}, {30000, 1001, 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Numerator);
        Recording* take = Main::Get().Takes().GetRecording(1);
        ASSERT_NE(take, nullptr);
        take->FrameRate.Numerator = c.Numerator;
        take->FrameRate.Denominator = c.Denominator;
        ASSERT_TRUE(Export({1}));
        std::string error;
        const std::optional<TessalyTest::FbxTree> tree = TessalyTest::ReadFbxTree(exports / "Shot_v1.fbx", error);
        ASSERT_TRUE(tree.has_value()) << error;
        const TessalyTest::FbxTreeNode* global = tree->Root.Find("GlobalSettings");
        ASSERT_NE(global, nullptr);
        // An FBX property lists its name, type, label and flags before its value, hence index 4.
        const auto value = [global](const char* name)
        { return TessalyTest::FbxDocumentView::Property(*global, name)->Values.at(4); };
        EXPECT_EQ(c.TimeMode, TessalyTest::AsInt(value("TimeMode")));
        if (c.TimeMode == 14)
        {
            EXPECT_DOUBLE_EQ(30000.0 / 1001.0, TessalyTest::AsDouble(value("CustomFrameRate")));
        }
    }
}

TEST_F(ExpApi, EveryFrameATakeRecordedWithTheEditorsFloatDeltaIsExported)
{
    // 300 engine frames at 29.97, each delta a float as the editor hands it.
    RecordingSettings recording;
    REC_GetRecordingSettings(&recording);
    recording.RecordingName = "Shot";
    // Version 2 gives the file the name Shot_v2, apart from the fixture's own take, which is
    // version 1.
    recording.Version = 2;
    const FrameRatePreset rate{"29.97", 30000, 1001};
    recording.FrameRatePreset = PKG_SetFrameRatePreset(0, &rate);
    ASSERT_TRUE(REC_SetRecordingSettings(&recording, 0));
    // The value passes through a float and keeps its rounding, so time below gathers a slightly
    // inexact step 299 times. No frame may be lost through that.
    const double delta = static_cast<float>(1001.0 / 30000.0);
    double time = 0.0;
    const Timecode timecode;
    // This update before the start and the 299 in the loop add up to the 300 key frames checked
    // below.
    MAIN_Update(time, delta, 0, 0.0, false);
    ASSERT_TRUE(REC_StartRecording());
    for (int frame = 1; frame < 300; ++frame)
    {
        // time is advanced within the argument, so the late update that follows belongs to the
        // same frame.
        MAIN_Update(time += delta, delta, 0, 0.0, false);
        MAIN_LateUpdate(delta, &timecode);
    }
    const uint32_t id = REC_StopRecording();
    ASSERT_NE(id, 0u);
    ASSERT_EQ(300u, Main::Get().Takes().GetRecording(id)->Raw()->CameraKeyFrameCount());

    // 299 is the last index of 300 frames. Had rounding cost one, the request would be refused for
    // ending past the take.
    UseSettings([](ReviewExportSettings& s) { s.FrameStart = 0, s.FrameEnd = 299; });
    ASSERT_TRUE(Export({id}));
    std::string error;
    const std::optional<TessalyTest::FbxTree> tree = TessalyTest::ReadFbxTree(exports / "Shot_v2.fbx", error);
    ASSERT_TRUE(tree.has_value()) << error;
    const TessalyTest::FbxDocumentView view(*tree);
    const TessalyTest::FbxTreeNode* camera = view.Object("Model", "Vntr_Cam_Rec_Shot_v2");
    ASSERT_NE(camera, nullptr);
    const std::vector<int64_t> keys =
        TessalyTest::AsInts(view.Curve(*camera, "Lcl Translation", "X")->Find("KeyTime")->Values.at(0));
    ASSERT_EQ(300u, keys.size());
    // The last key lies 299 steps after 0: 299 * 1001 / 30000 is about 9.977 s.
    EXPECT_NEAR(299.0 * 1001.0 / 30000.0, keys.back() / TicksPerSecond, 1e-6);

    // A whole-take export of two takes has every frame of each, and its tasks tell the engine so.
    UseSettings([](ReviewExportSettings& s) { s.Type = ExportType::Native, s.FrameStart = 5, s.FrameEnd = 9; });
    // The same id twice is enough to make it a request for several takes, so the range 5 to 9
    // gives way to 0 to 299. The two tasks of 300 frames explain the 600 reads at the end.
    ASSERT_TRUE(Export({id, id}));
    int32_t frameCount = 0, taskTake = 0;
    ReviewExportSettings task;
    ASSERT_TRUE(EXP_GetNextTaskSettings(&frameCount, &task, &taskTake));
    EXPECT_EQ(300, frameCount);
    EXPECT_EQ(0u, task.FrameStart);
    EXPECT_EQ(299u, task.FrameEnd);
    const DriveRecord record = Drive();
    EXPECT_EQ(600u, record.NativeFramesRead);
}

TEST_F(ExpApi, ANegativeStartPutsTheFirstKeyAtTheStart)
{
    Recording* take = Main::Get().Takes().GetRecording(1);
    ASSERT_NE(take, nullptr);
    take->FrameRate = {"24", 24, 1};
    UseSettings([](ReviewExportSettings& s) { s.FrameStart = 0, s.FrameEnd = 2; });
    // Negative, fractional and positive starts; 1.0 shows that the ordinary case gives the same
    // kind of keys.
    for (const double start : {-1.0, -0.5, -2.25, 1.0})
    {
        SCOPED_TRACE(start);
        MasterSequenceSettings master;
        master.bHasCustomFrameOffset = 1;
        master.MasterSequenceStartOffset = start;
        take->SetMasterSequence(master);
        // At 24 frames a second these offsets are whole frames: -0.5 s is frame -12 and -2.25 s is
        // frame -54, so the cast cuts nothing off.
        EXPECT_EQ(static_cast<int32_t>(start * 24.0), REV_GetStartFrame(1));
        ASSERT_TRUE(Export({1}));
        const std::vector<int64_t> times = KeyTimes(exports / "Shot_v1.fbx");
        ASSERT_EQ(3u, times.size());
        // Key i lies at start + i / 24: for a start of -0.5 s the keys are at -0.5, about -0.458
        // and about -0.417.
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(start + static_cast<double>(i) / 24.0, times[i] / TicksPerSecond, 1e-6);
    }
}

TEST_F(ExpApi, ATakeWithASpeedThatPlaysNothingExportsAsItsReviewAtSpeedOne)
{
    Recording* take = Main::Get().Takes().GetRecording(1);
    ASSERT_NE(take, nullptr);
    // A Native task stays queued until its data is read, so the frames can be looked at without
    // writing a file.
    UseSettings([](ReviewExportSettings& s) { s.Type = ExportType::Native, s.FrameStart = 0, s.FrameEnd = 60; });
    std::vector<float> focalLengths[2];
    // Speed 1 goes first and gives the reference; 0 is the speed that plays nothing.
    for (const float speed : {1.0f, 0.0f})
    {
        take->Settings.RecordingSpeed = speed;
        ASSERT_TRUE(Export({1}));
        int32_t frameCount = 0, id = 0;
        ReviewExportSettings settings;
        ASSERT_TRUE(EXP_GetNextTaskSettings(&frameCount, &settings, &id));
        ASSERT_EQ(61, frameCount);
        for (int32_t i = 0; i < frameCount; ++i)
        {
            double seconds = 0.0;
            AnimationState state;
            ASSERT_TRUE(EXP_GetNextTaskFrameState(i, &seconds, &state));
            // The comparison picks the list: false is 0 for speed 1, true is 1 for speed 0.
            focalLengths[speed == 0.0f].push_back(state.FocalLength);
        }
        // Clears the task and its result, since the next pass asks for the next task and would
        // otherwise meet this one again.
        EXP_AbortAll();
        Results();
    }
    EXPECT_EQ(focalLengths[0], focalLengths[1]);
    // Without a focal length that changes along the take, the equal lists above would say nothing
    // about the speed.
    EXPECT_NE(focalLengths[1].front(), focalLengths[1].back());
}

TEST_F(ExpApi, AWholeTakeOfMoreFramesThanAnExportCanHoldIsRefusedBeforeAnyBufferIsMade)
{
    Recording* take = Main::Get().Takes().GetRecording(1);
    ASSERT_NE(take, nullptr);
    // 1e300 s at 30 frames a second is far beyond 32 bits; the count is held at 4294967295, the
    // largest uint32_t, as the message shows.
    take->LastTime = 1e300;
    TessalyTest::DrainLog();
    // Two ids ask for the whole take. Export answers true even though neither task stays in the
    // queue.
    ASSERT_TRUE(Export({1, 1}));
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(),
                        "Trying to export 4294967295 frames of recording 1, more than an export can hold! Aborting export!",
                        Level::Error));
    EXPECT_TRUE(QueueIsEmpty());
}

TEST_F(ExpApi, RenamesAnExistingFbxFileWithTheNextFreeNumber)
{
    // The plain name counts as the first, so the numbering of further files begins at 2.
    UseSettings([](ReviewExportSettings& s) { s.FilePolicy = 2; });
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Export({1}));
    EXPECT_EQ((std::vector<fs::path>{"Shot_v1.fbx", "Shot_v1_2.fbx", "Shot_v1_3.fbx"}), FilesUnder(exports));
}

TEST_F(ExpApi, KeyTimesKeepTheStartFrameAndAddTheMasterSequenceStartOnce)
{
    // The sample take's master-sequence time runs 10 s ahead of its own: it starts at frame 300.
    ASSERT_EQ(300, REV_GetStartFrame(1));
    // Frame 30 is 1 s into the take and the sequence starts at 300 / 30 = 10 s, so the first key
    // is at 11 s with either setting. Adding the start twice would give 21 s.
    const struct
    {
        int32_t Relative;
        double FirstKey;
    } cases[] = {{0, 11.0}, {1, 11.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Relative);
        UseSettings([&](ReviewExportSettings& s) {
            s.bUseMasterSequenceRelativeExportFrameTimes = c.Relative;
            s.FrameStart = 30, s.FrameEnd = 32;
        });
        ASSERT_TRUE(Export({1}));
        const std::vector<int64_t> times = KeyTimes(exports / "Shot_v1.fbx");
        ASSERT_EQ(3u, times.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(c.FirstKey + static_cast<double>(i) / 30.0, times[i] / TicksPerSecond, 1e-6);
    }
}

TEST_F(ExpApi, AFrameStatePastTheEndIsTheStartOffsetAndANeutralState)
{
    UseSettings([](ReviewExportSettings& s) {
        s.Type = 3;
        s.bUseMasterSequenceRelativeExportFrameTimes = 1;
        // Frames 30 to 39 are ten, with task indexes 0 to 9, so index 10 below is the first one
        // past the end.
        s.FrameStart = 30, s.FrameEnd = 39;
    });
    ASSERT_TRUE(Export({1}));
    double seconds = 0.0;
    AnimationState state;
    ASSERT_TRUE(EXP_GetNextTaskFrameState(0, &seconds, &state));
    // The 10 s start plus 30 / 30 = 1 s into the take.
    EXPECT_NEAR(11.0, seconds, 1e-6);
    EXPECT_NE(0.0f, state.FocalLength);
    // Still answers true, as a task exists, but only the 10 s start is left as the time.
    ASSERT_TRUE(EXP_GetNextTaskFrameState(10, &seconds, &state));
    EXPECT_NEAR(10.0, seconds, 1e-6);
    EXPECT_EQ(0.0f, state.FocalLength);
    // Neutral means a rotation with w at 1, the identity, and not one with all four parts at zero.
    EXPECT_EQ(1.0f, state.Rotation.w);
    EXPECT_EQ(1.0f, state.ZeroRotation.w);
    ASSERT_TRUE(EXP_GetNextTaskMSTTime(0, &seconds));
    EXPECT_NEAR(11.0, seconds, 1e-6);
    // Past the end this query gives a plain 0, unlike the frame state, which keeps the start
    // offset.
    ASSERT_TRUE(EXP_GetNextTaskMSTTime(10, &seconds));
    EXPECT_EQ(0.0, seconds);
}

TEST_F(ExpApi, NativeDataIsReadOnceAndTheTaskEnds)
{
    UseSettings([](ReviewExportSettings& s) { s.Type = 3, s.FrameEnd = 9; });
    ASSERT_TRUE(Export({1}));
    // Each flag starts as the opposite of what is expected, so a call that left one untouched
    // would be noticed.
    bool correction = true, choice = true, native = false, images = true;
    ASSERT_TRUE(EXP_GetNextTaskRequirements(&correction, &choice, &native, &images));
    EXPECT_FALSE(correction);
    EXPECT_FALSE(choice);
    EXPECT_TRUE(native);
    EXPECT_FALSE(images);
    EXPECT_TRUE(EXP_NextTaskFinishReadingNativeData());
    // The first call has already ended the task, so there is nothing left to finish.
    EXPECT_FALSE(EXP_NextTaskFinishReadingNativeData());
    EXPECT_TRUE(QueueIsEmpty());
    const std::vector<ExportTaskResult> results = Results();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(1, results[0].bSucceeded);
    EXPECT_EQ(0u, results[0].FilesWritten);
    // A native task writes no file of its own, so not even the folder is made.
    EXPECT_FALSE(fs::exists(exports));
}

TEST_F(ExpApi, APlatformTakeWaitsForTheCorrectionBeforeItsFileIsWritten)
{
    // Following the platform's location is what makes the export wait for the engine; the same
    // take without it is written inside Export.
    Main::Get().FindTake(1)->Platform.PlatformMode = PlatformSettings::FollowLocation;
    UseSettings([](ReviewExportSettings& s) { s.FrameEnd = 9; });
    ASSERT_TRUE(Export({1}));
    EXPECT_FALSE(fs::exists(exports / "Shot_v1.fbx"));
    bool correction = false, choice = true, native = true, images = true;
    ASSERT_TRUE(EXP_GetNextTaskRequirements(&correction, &choice, &native, &images));
    EXPECT_TRUE(correction);
    EXPECT_FALSE(choice || native || images);
    const Vector position{1.0f, 0.0f, 0.0f};
    const Quaternion rotation;
    EXPECT_TRUE(EXP_SetNextTaskPlatformingTransform(0, &position, &rotation));
    // Past the last frame: accepted, nothing to change.
    EXPECT_TRUE(EXP_SetNextTaskPlatformingTransform(10, &position, &rotation));

    // With the correction finished the FBX file is written within this call, and the task leaves
    // the queue.
    EXPECT_TRUE(EXP_NextTaskFinishAnimationCorrection());
    EXPECT_TRUE(fs::exists(exports / "Shot_v1.fbx"));
    EXPECT_FALSE(EXP_NextTaskFinishAnimationCorrection());
    EXPECT_TRUE(QueueIsEmpty());
    EXPECT_FALSE(EXP_SetNextTaskPlatformingTransform(0, &position, &rotation));
}

TEST_F(ExpApi, APlatformTakesFramesFollowThePlatformAsItStandsNow)
{
    Main::Get().FindTake(1)->Platform.PlatformMode = PlatformSettings::FollowLocation;
    // An image task stays queued after a transform is set, so its frame can be read before and
    // after.
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FrameEnd = 1; });
    ASSERT_TRUE(Export({1}));
    double seconds = 0.0;
    AnimationState evaluated;
    ASSERT_TRUE(EXP_GetNextTaskFrameState(1, &seconds, &evaluated));

    // The export moves its frames as the review does.
    const Quaternion level;
    const Vector moved{101.0f, 2.0f, 3.0f};
    // The review's correction, applied to a copy of the same state at the same time, gives the
    // values the export has to match.
    AnimationState expected = evaluated;
    ASSERT_TRUE(REV_CorrectAnimationState(1, seconds, &expected, &moved, &level));
    EXPECT_TRUE(EXP_SetNextTaskPlatformingTransform(1, &moved, &level));
    AnimationState corrected;
    ASSERT_TRUE(EXP_GetNextTaskFrameState(1, &seconds, &corrected));
    // Shows that the transform had an effect at all, before the result is measured against the
    // review's.
    EXPECT_NE(corrected.Position.x, evaluated.Position.x);
    EXPECT_NEAR(corrected.Position.x, expected.Position.x, 1e-3f);
    EXPECT_NEAR(corrected.Position.y, expected.Position.y, 1e-3f);
    EXPECT_NEAR(corrected.Position.z, expected.Position.z, 1e-3f);

    // A position that is not a number is refused, and the frame must keep the correction it
    // already has.
    const Vector lost{std::nanf(""), 0.0f, 0.0f};
    EXPECT_FALSE(EXP_SetNextTaskPlatformingTransform(1, &lost, &level));
    AnimationState kept;
    ASSERT_TRUE(EXP_GetNextTaskFrameState(1, &seconds, &kept));
    EXPECT_EQ(kept.Position.x, corrected.Position.x);
}

// A take that keeps neither its platform's location nor its rotation stays on the platform
// where it stood at its start: the review's start, which an export with the platform elsewhere
// does not move.
TEST_F(ExpApi, AnExportLeavesWhatTheReviewLaterGives)
{
    Recording& take = *Main::Get().FindTake(1);
    take.Platform.PlatformMode = PlatformSettings::FollowLocationAndRotation;
    take.KeptPlatformLocation = false;
    take.KeptPlatformRotation = false;
    const Vector reviewed{100.0f, 0.0f, 0.0f};
    const Quaternion level;
    // Evaluates the take and corrects it at one and the same time, with the platform standing at
    // reviewed.
    const auto review = [&](double seconds) {
        AnimationState state;
        double sampleTime = 0.0;
        EXPECT_TRUE(REV_GetAnimationState(1, &state, &sampleTime, seconds));
        EXPECT_TRUE(REV_CorrectAnimationState(1, seconds, &state, &reviewed, &level));
        return state;
    };
    // The result is dropped: the call lets the review meet the platform at the take's start before
    // the state at 0.05 s is taken as the reference.
    review(0.0);
    const AnimationState before = review(0.05);

    UseSettings([](ReviewExportSettings& s) { s.FrameEnd = 2; });
    ASSERT_TRUE(Export({1}));
    const Vector elsewhere{-50.0f, 20.0f, 0.0f};
    // Squared, the two parts add up to 0.5 + 0.5 = 1, so this is a proper unit rotation.
    const Quaternion turned(std::sqrt(0.5f), 0.0f, std::sqrt(0.5f), 0.0f);
    for (uint32_t frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(EXP_SetNextTaskPlatformingTransform(frame, &elsewhere, &turned));
    AnimationState exported;
    double seconds = 0.0;
    ASSERT_TRUE(EXP_GetNextTaskFrameState(0, &seconds, &exported));
    // The platform moved from 100 to -50 along x, and the exported position must differ by more
    // than 100. If the export had ignored its transforms, the equality at the end would prove
    // nothing.
    EXPECT_GT(std::abs(exported.Position.x - before.Position.x), 100.0f) << "the export used its own platform";
    EXPECT_TRUE(EXP_NextTaskFinishAnimationCorrection());

    const AnimationState after = review(0.05);
    TessalyTest::ExpectNear(before.Position, after.Position);
    TessalyTest::ExpectNear(before.Rotation, after.Rotation);
}

TEST_F(ExpApi, ASecondCorrectionFinishOfTheSameTaskChangesNothing)
{
    // A PNG task waits for its images after its correction is finished.
    Main::Get().FindTake(1)->Platform.PlatformMode = PlatformSettings::FollowLocation;
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FrameEnd = 1; });
    ASSERT_TRUE(Export({1}));
    // No transform was set before; finishing without one is accepted.
    EXPECT_TRUE(EXP_NextTaskFinishAnimationCorrection());
    EXPECT_FALSE(EXP_NextTaskFinishAnimationCorrection());
    const Vector position;
    const Quaternion rotation;
    EXPECT_FALSE(EXP_SetNextTaskPlatformingTransform(0, &position, &rotation));
    bool correction = true, choice = true, native = true, images = false;
    ASSERT_TRUE(EXP_GetNextTaskRequirements(&correction, &choice, &native, &images));
    EXPECT_FALSE(correction);
    // The same task is still at the head of the queue and now asks for its images.
    EXPECT_TRUE(images);
}

TEST_F(ExpApi, APngSequenceOfAHundredFramesIsNumberedInTheTakesSubFolder)
{
    // Characters that file names do not allow everywhere become underscores: "Take: 1?" turns into
    // "Take_ 1_", and adding "_v1" gives "Take_ 1__v1".
    Main::Get().FindTake(1)->Settings.RecordingName = "Take: 1?";
    UseSettings([](ReviewExportSettings& s) {
        s.Type = 1;
        s.FilePrefix = "Cam A ";
        s.FrameStart = 0, s.FrameEnd = 99;
    });
    ASSERT_TRUE(Export({1}));
    const DriveRecord record = Drive();
    EXPECT_EQ(100u, record.ImagesPushed);
    EXPECT_EQ(0u, record.ImagesRefused);

    const fs::path takeFolder = exports / "Take_ 1__v1";
    std::vector<fs::path> expected;
    for (int i = 1; i <= 100; ++i)
    {
        // The highest number, 100, has three digits, so each number is padded to three. Numbers
        // start at 1, so frame 0 is in file 001.
        char number[8];
        std::snprintf(number, sizeof number, "%03d", i);
        expected.push_back(fs::path("Take_ 1__v1") / (std::string("Cam A Take_ 1__v1.") + number + ".png"));
    }
    // FilesUnder returns its list sorted, so the expected one has to be in the same order.
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(expected, FilesUnder(exports));
    // Looks at frames 0, 33, 66 and 99, which include the first and the last.
    for (int i = 0; i < 100; i += 33)
    {
        const cv::Mat read = cv::imread((exports / expected[i]).string(), cv::IMREAD_UNCHANGED);
        ASSERT_FALSE(read.empty()) << expected[i];
        EXPECT_EQ(ImageWidth, read.cols);
        EXPECT_EQ(ImageHeight, read.rows);
        // OpenCV reads BGRA: the frame's own colours, red telling the frame.
        EXPECT_EQ(cv::Vec4b(200, 100, static_cast<uint8_t>(i), 255), read.at<cv::Vec4b>(5, 7));
    }

    ASSERT_EQ(1u, record.Results.size());
    EXPECT_EQ(1, record.Results[0].bSucceeded);
    EXPECT_EQ(100u, record.Results[0].FilesWritten);
    // Progress counted up to every frame of the task.
    ASSERT_FALSE(record.Progress.empty());
    // Drive notes the progress before it pushes the first image, hence the 0.
    EXPECT_EQ("1:0/100", record.Progress.front());
    EXPECT_EQ("1:100/100", record.Progress.back());
}

TEST_F(ExpApi, AJpegSequenceCapsAnExcessiveWidthAndKeepsTheStoredOne)
{
    UseSettings([](ReviewExportSettings& s) {
        s.Type = 2;
        s.ImageSettings.Width = 10000;
        s.FrameEnd = 1;
    });
    ASSERT_TRUE(Export({1}));
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(),
                        "Export image width capped at 8192 - excessively large image lead to crashes. ", Level::Warning));
    int32_t count = 0, id = 0;
    ReviewExportSettings task;
    ASSERT_TRUE(EXP_GetNextTaskSettings(&count, &task, &id));
    EXPECT_EQ(8192, task.ImageSettings.Width);
    EXPECT_EQ(2, count);
    ReviewExportSettings stored;
    // The cap applies to the task's copy alone; the stored settings keep 10000.
    REV_GetExportSettings(&stored);
    EXPECT_EQ(10000, stored.ImageSettings.Width);
    // Drops the task instead of rendering it at 8192, and reading its result keeps that out of the
    // record Drive returns later.
    EXP_AbortAll();
    ASSERT_EQ(1u, Results().size());

    UseSettings([](ReviewExportSettings& s) { s.Type = 2, s.FrameEnd = 1; });
    ASSERT_TRUE(Export({1}));
    const DriveRecord record = Drive();
    ASSERT_EQ(1u, record.Results.size());
    EXPECT_EQ(1, record.Results[0].bSucceeded);
    // With two frames one digit is enough, so the numbers are not padded.
    for (const char* name : {"Shot_v1.1.jpg", "Shot_v1.2.jpg"})
    {
        const cv::Mat read = cv::imread((exports / "Shot_v1" / name).string(), cv::IMREAD_COLOR);
        ASSERT_FALSE(read.empty()) << name;
        EXPECT_EQ(ImageWidth, read.cols);
        const cv::Vec3b pixel = read.at<cv::Vec3b>(10, 10);
        // JPEG is lossy, so blue and green, which are the same in each frame, may be off by 3.
        EXPECT_NEAR(200, pixel[0], 3);
        EXPECT_NEAR(100, pixel[1], 3);
    }
}

TEST_F(ExpApi, PromptsForEachExistingImageFileAndRenamesThemAll)
{
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FilePolicy = 0, s.FrameEnd = 2; });
    fs::create_directories(exports / "Shot_v1");
    const std::vector<std::string> names = {"Shot_v1.1.png", "Shot_v1.2.png", "Shot_v1.3.png"};
    // The text marks the old files, so that the end of the test can tell whether one was written
    // over.
    for (const std::string& name : names)
        std::ofstream(exports / "Shot_v1" / name) << "kept";
    ASSERT_TRUE(Export({1}));

    bool correction = true, choice = false, native = true, images = true;
    ASSERT_TRUE(EXP_GetNextTaskRequirements(&correction, &choice, &native, &images));
    EXPECT_TRUE(choice);
    // No image is asked for while a choice is open, because the file names are not settled yet.
    EXPECT_FALSE(images);
    String path;
    ASSERT_TRUE(EXP_GetNextPathChoice(&path));
    EXPECT_EQ((exports / "Shot_v1" / names[0]).string(), path.c_str());
    // Answers for this one file, so the next call offers the second.
    EXP_MakeNextPathChoice(false, false);
    ASSERT_TRUE(EXP_GetNextPathChoice(&path));
    EXPECT_EQ((exports / "Shot_v1" / names[1]).string(), path.c_str());

    // Answers for the second file and all after it, so the third is never offered.
    EXP_MakeNextPathChoice(false, true);
    EXPECT_FALSE(EXP_GetNextPathChoice(&path));
    ASSERT_TRUE(EXP_GetNextTaskRequirements(&correction, &choice, &native, &images));
    EXPECT_TRUE(images);
    const DriveRecord record = Drive();
    EXPECT_EQ(3u, record.ImagesPushed);
    EXPECT_EQ((std::vector<fs::path>{"Shot_v1/Shot_v1.1.png", "Shot_v1/Shot_v1.1_2.png", "Shot_v1/Shot_v1.2.png",
                                     "Shot_v1/Shot_v1.2_2.png", "Shot_v1/Shot_v1.3.png", "Shot_v1/Shot_v1.3_2.png"}),
              FilesUnder(exports));
    // The renamed images went into new files, and the three old ones must still hold their text.
    for (const std::string& name : names)
    {
        std::ifstream kept(exports / "Shot_v1" / name);
        std::string content;
        kept >> content;
        EXPECT_EQ("kept", content);
    }
}

TEST_F(ExpApi, AnswersOneChoiceOrEveryChoiceOfEveryTask)
{
    AddTake(2, "Other", 61);
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FilePolicy = 0; });
    // The whole takes: 121 frames numbered with three digits, 31 with two.
    for (const char* name : {"Shot_v1/Shot_v1.001.png", "Shot_v1/Shot_v1.002.png", "Other_v1/Other_v1.01.png",
                             "Other_v1/Other_v1.02.png"})
    {
        fs::create_directories((exports / name).parent_path());
        std::ofstream(exports / name) << "kept";
    }
    ASSERT_TRUE(Export({1, 2}));
    String path;
    ASSERT_TRUE(EXP_GetNextPathChoice(&path));
    EXPECT_EQ((exports / "Shot_v1" / "Shot_v1.001.png").string(), path.c_str());
    // Overwrite, for this file alone: the next existing file is still asked about.
    EXP_MakeNextPathChoice(true, false);
    ASSERT_TRUE(EXP_GetNextPathChoice(&path));
    EXPECT_EQ((exports / "Shot_v1" / "Shot_v1.002.png").string(), path.c_str());

    // Rename, for all that remain, including the files of the second take, which has not been
    // offered yet.
    EXP_MakeNextPathChoice(false, true);
    EXPECT_FALSE(EXP_GetNextPathChoice(&path));
    const DriveRecord record = Drive();
    // 121 frames of the first take and 31 of the second, 152 in all.
    EXPECT_EQ(TakeFrames + 31, record.ImagesPushed);
    ASSERT_EQ(2u, record.Results.size());
    for (const ExportTaskResult& result : record.Results)
        EXPECT_EQ(1, result.bSucceeded);
    // The first choice overwrote its file; the other three got new names.
    EXPECT_FALSE(fs::exists(exports / "Shot_v1" / "Shot_v1.001_2.png"));
    EXPECT_TRUE(fs::exists(exports / "Shot_v1" / "Shot_v1.002_2.png"));
    EXPECT_TRUE(fs::exists(exports / "Other_v1" / "Other_v1.01_2.png"));
    EXPECT_TRUE(fs::exists(exports / "Other_v1" / "Other_v1.02_2.png"));
}

// A frame that could not be rendered fails its own task, with the files already written
// counted; the Native task queued after it is still served.
TEST_F(ExpApi, AnImageWithoutSizeFailsOnlyItsTask)
{
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FrameEnd = 4; });
    ASSERT_TRUE(Export({1}));
    // A task keeps the settings of its own Export call, so storing others in between queues an
    // image task followed by a native one.
    UseSettings([](ReviewExportSettings& s) { s.Type = 3, s.FrameEnd = 4; });
    ASSERT_TRUE(Export({1}));
    FrameRenderer renderer;
    EXPECT_TRUE(EXP_NextTaskPushRenderedImage(0, &renderer.Render(0, ImageWidth)));
    // Frame 0 on disk first, so that it is counted as written whatever the workers' timing.
    int32_t id = 0;
    uint32_t done = 0, total = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (EXP_GetExportProgress(&id, &done, &total) && done == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(1u, done);
    // A copy of a good buffer with its pixels in place, so the missing height is the one reason to
    // refuse it.
    ImageBuffer empty = renderer.Render(1, ImageWidth);
    empty.Height = 0;
    TessalyTest::DrainLog();
    EXPECT_FALSE(EXP_NextTaskPushRenderedImage(1, &empty));
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), "Received image with invalid dimension for export! Aborting export!",
                        Level::Error));
    // Read now, so that the record Drive returns below holds the native task's result alone.
    const std::vector<ExportTaskResult> failed = Results();
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(1, failed[0].Type);
    EXPECT_EQ(0, failed[0].bSucceeded);
    EXPECT_EQ(1u, failed[0].FilesWritten);
    // Of the five frames one was written; the refused one and the three that were not pushed all
    // count as failed.
    EXPECT_EQ(4u, failed[0].FilesFailed);

    const DriveRecord record = Drive();
    ASSERT_EQ(1u, record.Results.size());
    EXPECT_EQ(3, record.Results[0].Type);
    EXPECT_EQ(1, record.Results[0].bSucceeded);
    EXPECT_EQ(5u, record.NativeFramesRead);
}

// The engine cannot serve a task (nowhere to render): that task fails alone.
TEST_F(ExpApi, AFailedTaskLeavesTheTasksAfterIt)
{
    // With nothing queued there is no task to fail.
    EXPECT_FALSE(EXP_FailNextTask());
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FrameEnd = 4; });
    ASSERT_TRUE(Export({1}));
    UseSettings([](ReviewExportSettings& s) { s.Type = 3, s.FrameEnd = 4; });
    ASSERT_TRUE(Export({1}));
    EXPECT_TRUE(EXP_FailNextTask());
    const std::vector<ExportTaskResult> failed = Results();
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(1, failed[0].Type);
    EXPECT_EQ(0, failed[0].bSucceeded);
    // Failed is not aborted: this flag is set for a task dropped by a new project, for example.
    EXPECT_EQ(0, failed[0].bAborted);
    EXPECT_EQ(0u, failed[0].FilesWritten);
    // Nothing was pushed, so all five frames, 0 to 4, count as failed.
    EXPECT_EQ(5u, failed[0].FilesFailed);

    const DriveRecord record = Drive();
    ASSERT_EQ(1u, record.Results.size());
    EXPECT_EQ(3, record.Results[0].Type);
    EXPECT_EQ(1, record.Results[0].bSucceeded);
}

TEST_F(ExpApi, AFrameOutOfOrderIsRefusedAndNotCounted)
{
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FrameEnd = 1; });
    ASSERT_TRUE(Export({1}));
    FrameRenderer renderer;
    TessalyTest::DrainLog();
    // Frame 0 is due first. The refusal must not move the expected index, or the correct order
    // further down would be refused as well.
    EXPECT_FALSE(EXP_NextTaskPushRenderedImage(1, &renderer.Render(1, ImageWidth)));
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), "Invalid frame provided: 1 expected: 0", Level::Error));
    // A negative index is refused in the same way and also leaves frame 0 as the one expected.
    EXPECT_FALSE(EXP_NextTaskPushRenderedImage(-1, &renderer.Render(1, ImageWidth)));
    EXPECT_TRUE(EXP_NextTaskPushRenderedImage(0, &renderer.Render(0, ImageWidth)));
    EXPECT_TRUE(EXP_NextTaskPushRenderedImage(1, &renderer.Render(1, ImageWidth)));
}

TEST_F(ExpApi, AnFbxFileThatCannotBeWrittenFailsTheTask)
{
    // A folder where the file should go.
    fs::create_directories(exports / "Shot_v1.fbx");
    // True tells that the request was accepted; that the file could not be written shows in the
    // log and in the result.
    ASSERT_TRUE(Export({1}));
    EXPECT_TRUE(HasLine(TessalyTest::DrainLog(), "Exporting recording failed!", Level::Error));
    const std::vector<ExportTaskResult> results = Results();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(0, results[0].bSucceeded);
    EXPECT_EQ(0u, results[0].FilesWritten);
    EXPECT_EQ(1u, results[0].FilesFailed);
}

TEST_F(ExpApi, AnImageFileThatCannotBeWrittenFailsTheTaskButNotTheOthers)
{
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FrameEnd = 2; });
    // A folder takes the second image's name, and the fixture's policy of writing over existing
    // files does not look for another one.
    fs::create_directories(exports / "Shot_v1" / "Shot_v1.2.png");
    ASSERT_TRUE(Export({1}));
    const DriveRecord record = Drive();
    ASSERT_EQ(1u, record.Results.size());
    EXPECT_EQ(0, record.Results[0].bSucceeded);
    // Files 1 and 3 are written around the blocked one: 2 written and 1 failed make up the three
    // frames.
    EXPECT_EQ(2u, record.Results[0].FilesWritten);
    EXPECT_EQ(1u, record.Results[0].FilesFailed);
    EXPECT_TRUE(fs::exists(exports / "Shot_v1" / "Shot_v1.1.png"));
    EXPECT_TRUE(fs::exists(exports / "Shot_v1" / "Shot_v1.3.png"));
}

TEST_F(ExpApi, AFolderThatCannotBeMadeDropsTheTask)
{
    fs::create_directories(exports);
    std::ofstream(exports / "Shot_v1") << "a file where the take's folder should go";
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FrameEnd = 2; });
    ASSERT_TRUE(Export({1}));
    // The folder is needed before any image, so the task is gone before the engine is asked for
    // one.
    EXPECT_TRUE(QueueIsEmpty());
    const std::vector<ExportTaskResult> results = Results();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(0, results[0].bSucceeded);
    // Each of the frames 0 to 2 counts as failed, though none was rendered.
    EXPECT_EQ(3u, results[0].FilesFailed);
}

TEST_F(ExpApi, NamesFromTakesAndPrefixesStayInsideTheExportFolder)
{
    // Carries parent steps and both kinds of separator; the cases add prefixes of the same sort
    // and an absolute path, one for each type that writes files.
    Main::Get().FindTake(1)->Settings.RecordingName = "../../escaped/..\\name";
    const struct
    {
        uint8_t Type;
        const char* Prefix;
    } cases[] = {{0, "../"}, {1, "..\\..\\"}, {2, "/tmp/"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Prefix);
        UseSettings([&](ReviewExportSettings& s) { s.Type = c.Type, s.FilePrefix = c.Prefix; });
        ASSERT_TRUE(Export({1}));
        const DriveRecord record = Drive();
        ASSERT_EQ(1u, record.Results.size());
        EXPECT_EQ(1, record.Results[0].bSucceeded);
    }
    // Walks the whole temporary folder, so a file placed beside Exports is noticed too. rfind with
    // position 0 tests whether the path starts with the text.
    for (const fs::path& file : FilesUnder(folder.Path()))
        EXPECT_TRUE(file.string().rfind("Exports/", 0) == 0 || file.string().rfind("Project/", 0) == 0) << file;
    // One file for each case, since the default range is a single frame. A file that went outside
    // the temporary folder would be missing from this count.
    EXPECT_EQ(3u, FilesUnder(exports).size());
}

TEST_F(ExpApi, ANewProjectDropsTheQueuedExports)
{
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FrameEnd = 2; });
    ASSERT_TRUE(Export({1}));
    ASSERT_FALSE(QueueIsEmpty());
    // Main is bound again without an abort first, so emptying the queue is left to
    // MAIN_Initialize.
    ASSERT_TRUE(MAIN_Initialize(String("VantorOther"), String((folder / "Other").c_str()),
                                String(folder.Path().c_str()), 100.0f));
    EXPECT_TRUE(QueueIsEmpty());
    const std::vector<ExportTaskResult> results = Results();
    ASSERT_EQ(1u, results.size());
    // The dropped task still reports back, and as aborted, so the host learns what became of its
    // request.
    EXPECT_EQ(1, results[0].bAborted);
}

TEST_F(ExpApi, TwoTakesOfOneNameNeverWriteOverEachOther)
{
    // Same name and version, so both takes share the folder Shot_v1. With 31 frames this one is
    // numbered with two digits, and .01 does not meet the .001 of the first.
    AddTake(2, "Shot", 61);
    UseSettings([](ReviewExportSettings& s) { s.Type = 1, s.FilePolicy = 2; });
    ASSERT_TRUE(Export({1, 2}));
    // Sorted by id because the two tasks may end in either order.
    const std::vector<ExportTaskResult> results = ById(Drive().Results);
    ASSERT_EQ(2u, results.size());
    EXPECT_EQ(TakeFrames, results[0].FilesWritten);
    EXPECT_EQ(31u, results[1].FilesWritten);
    EXPECT_EQ((exports / "Shot_v1" / "Shot_v1.001.png").string(), results[0].FirstFile.c_str());
    EXPECT_EQ((exports / "Shot_v1" / "Shot_v1.01.png").string(), results[1].FirstFile.c_str());
    EXPECT_EQ(TakeFrames + 31, FilesUnder(exports).size());

    // Both numbered alike: the second take's files get the next free names.
    AddTake(3, "Shot", CameraFrames);
    ASSERT_TRUE(Export({1, 3}));
    const std::vector<ExportTaskResult> again = ById(Drive().Results);
    ASSERT_EQ(2u, again.size());
    // The files of the first export still stand, so take 1 moves on to _2. Take 3 must also keep
    // clear of the names given to take 1 in this same request, and so gets _3.
    EXPECT_EQ((exports / "Shot_v1" / "Shot_v1.001_2.png").string(), again[0].FirstFile.c_str());
    EXPECT_EQ((exports / "Shot_v1" / "Shot_v1.001_3.png").string(), again[1].FirstFile.c_str());
    // Three whole sequences of 121 and the one of 31 make 394 files, so nothing was written over.
    EXPECT_EQ(3 * TakeFrames + 31, FilesUnder(exports).size());
}
