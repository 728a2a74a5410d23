/*
 * Drives the core through the API as a host does: initialise it with a project folder, change
 * settings, run frames, then look at the files on disk, the hook calls, the log and the state of
 * the core. The cases share the one object behind Main::Get(), which outlives each test of a
 * process, so two of them skip themselves once it has been initialised. Changed settings are
 * written while later frames run, and the hook of the changed store fires after the write. Tests
 * therefore run frames before they judge a file or a counter.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "core/FileSystem.h"
#include "core/Main.h"
#include "support/LogCapture.h"
#include "support/SettingsWrites.h"
#include "support/TempFolder.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

class MainApi : public testing::Test
{
protected:
    void SetUp() override { TessalyTest::DrainLog(); }
    void TearDown() override
    {
        // The hooks hold lambdas that refer to locals of a finished test; left in place, a later
        // write would call into dead variables.
        DELEGATE_HookOnConfigChanged(nullptr);
        DELEGATE_HookOnProjectSettingsChanged(nullptr);
    }

    bool InitializeIn(const std::filesystem::path& project)
    {
        // The temporary folder serves as the binary directory, and the project lies below it in
        // most cases. The last argument is the default for the tracking units.
        return MAIN_Initialize(String("VantorTest"), String(project.c_str()), String(folder.Path().c_str()), 100.0f);
    }

    // One frame of 1/60 second with review ID 0. It does not wait for a write to finish.
    void Frame() { MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false); }

    TessalyTest::TempFolder folder;
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // Binary mode lets damaged content be compared byte for byte. A file that cannot be opened
    // gives an empty string.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}

TEST_F(MainApi, UpdateBeforeInitializationRunsNeitherHalf)
{
    // Nothing returns the core to its uninitialised state, so the case means something only in a
    // fresh process.
    if (Main::Get().IsInitialized())
        GTEST_SKIP() << "needs a process whose core was never initialised; ctest runs each case alone";
    Timecode timecode;
    timecode.Frames = 7;
    Main::Get().CurrentTimecode = timecode;
    MAIN_Update(1.0, 0.1, 0, 0.0, true);
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Call MAIN_Initialize() first!", Level::Error));
    EXPECT_NE(lines[0].Text.find("[MAIN_Update] "), std::string::npos);
    // The time passed in was 1.0; the unchanged 0.0 shows that the update stopped at the error.
    EXPECT_EQ(Main::Get().LastUpdateTime, 0.0);
}

TEST_F(MainApi, RefusesIllegalProjectName)
{
    // Copied into a std::string, so the comparison in the loop does not depend on the storage
    // behind the getter.
    const std::string binaryFolder = Main::Get().GetBinaryDirectory().c_str();
    // Between them the names cover the nine characters in the error text, one kind in each name.
    for (const char* name : {"a\\b", "a/b", "Shoot:1", "a*", "what?", "\"q\"", "<a", "a>", "a|b"})
    {
        // "elsewhere" stands where the binary directory goes, so a call that got past the name
        // check would show in GetBinaryDirectory().
        EXPECT_FALSE(MAIN_Initialize(String(name), String(folder.Path().c_str()), String("elsewhere"), 100.0f)) << name;
        const auto lines = TessalyTest::DrainLog();
        EXPECT_TRUE(TessalyTest::HasLine(lines, "Invalid project name specified. Illegal characters: \\/:*?\"<>|",
                                         Level::Error))
            << name;
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].Text.rfind("[MAIN_Initialize] ", 0), 0u) << lines[0].Text;
        EXPECT_EQ(Main::Get().GetBinaryDirectory().c_str(), binaryFolder) << name; // never reached Initialize
    }
    // Spaces, digits and dots are legal, and an empty binary directory is accepted.
    EXPECT_TRUE(MAIN_Initialize(String("Shoot 1 v2.0"), String((folder / "Project").c_str()), String(), 100.0f));
}

TEST_F(MainApi, BinaryDirectoryIsEmptyUntilInitialised)
{
    if (Main::Get().IsInitialized())
        GTEST_SKIP() << "needs a process whose core was never initialised; ctest runs each case alone";
    EXPECT_EQ(Main::Get().GetBinaryDirectory().len(), 0u);
    ASSERT_TRUE(InitializeIn(folder / "Project"));
    EXPECT_STREQ(Main::Get().GetBinaryDirectory().c_str(), folder.Path().c_str());
}

TEST_F(MainApi, TrackingUnitsOfInitialiseApplyAtTheNextReset)
{
    const auto project = folder / "Project";
    ASSERT_TRUE(InitializeIn(project));
    TrackingSettings tracking = Main::Get().Global().GetTrackingSettings();
    tracking.TrackingToWorldUnits = 2.5f;
    Main::Get().Global().SetTrackingSettings(tracking);
    Frame();

    // The stored 2.5 wins over the 42 passed in here, which is only kept as the default that the
    // reset below puts in place.
    ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String(project.c_str()), String(), 42.0f));
    EXPECT_FLOAT_EQ(Main::Get().Global().GetTrackingSettings().TrackingToWorldUnits, 2.5f);
    ASSERT_TRUE(Main::Get().ResetSettings());
    EXPECT_FLOAT_EQ(Main::Get().Global().GetTrackingSettings().TrackingToWorldUnits, 42.0f);
}

TEST_F(MainApi, ReopenedProjectWritesNothingUntilAChange)
{
    const auto project = folder / "Project";
    ASSERT_TRUE(InitializeIn(project));
    EXPECT_TRUE(std::filesystem::is_directory(project / "Snapshots"));
    EXPECT_TRUE(std::filesystem::is_directory(project / "Recordings"));
    Frame();
    // The forced save puts the first files on disk even though no setting was changed by hand.
    CFG_ForceSaveAll(true);
    ASSERT_TRUE(std::filesystem::exists(project / "ProjectSettings.cfg"));

    // The stored lens values and camera placement come back, so a reopened project has nothing to write.
    ASSERT_TRUE(std::filesystem::exists(project / "ProjectSettings.cfg"));

    int writes = 0;
    // Hooked before the project is opened again, so a write made during initialisation would be
    // counted too.
    DELEGATE_HookOnProjectSettingsChanged([&] { ++writes; });
    DELEGATE_HookOnConfigChanged([&] { ++writes; });
    ASSERT_TRUE(InitializeIn(project));
    Frame();
    EXPECT_EQ(writes, 0);
}

TEST_F(MainApi, ChangedStoreIsWrittenOnceBeforeItsCallback)
{
    const auto project = folder / "Project";
    ASSERT_TRUE(InitializeIn(project));
    int calls = 0;
    bool fileThereWhenCalled = false;
    DELEGATE_HookOnProjectSettingsChanged([&] {
        ++calls;
        // The file is looked for inside the callback, because by the end of the test it would
        // exist whatever the order had been.
        fileThereWhenCalled = std::filesystem::exists(project / "ProjectSettings.cfg");
    });
    // Two changes with no frame in between must end in one write that holds the later value.
    PKG_SetOutputColorSpace(String("ACEScg"));
    PKG_SetOutputColorSpace(String("sRGB"));
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fileThereWhenCalled);
    EXPECT_NE(ReadFile(project / "ProjectSettings.cfg").find("sRGB"), std::string::npos);
    Frame();
    EXPECT_EQ(calls, 1) << "nothing changed, nothing written";
}

TEST_F(MainApi, FailedWriteKeepsTheChangeAndFiresNothing)
{
    const auto project = folder / "Project";
    ASSERT_TRUE(InitializeIn(project));
    // A directory under the name of the settings file makes the write fail, since a regular file
    // cannot take its place.
    std::filesystem::create_directories(project / "ProjectSettings.cfg");
    int calls = 0;
    DELEGATE_HookOnProjectSettingsChanged([&] { ++calls; });
    PKG_SetOutputColorSpace(String("ACEScg"));
    // This returns true although the write fails, as the count of dirty sections below shows. It
    // tells that the attempt is over, not that it succeeded.
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    // Long enough for a write to be tried again, were it tried on every frame.
    for (int i = 0; i < 300; ++i)
        Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    EXPECT_EQ(calls, 0);
    EXPECT_GT(Main::Get().Project().GetDirtySectionCount(), 0);
    const auto lines = TessalyTest::DrainLog();
    int failures = 0;
    // The comparison gives a bool that is added as 0 or 1, so only error lines naming the file are
    // counted.
    for (const auto& line : lines)
        failures += line.Text.find("ProjectSettings.cfg") != std::string::npos && line.Level == Level::Error;
    // At least one failure proves that a write was tried. With a retry on each frame, the 300
    // frames above would give far more than two.
    EXPECT_GE(failures, 1);
    EXPECT_LE(failures, 2) << "a failed write is not retried on every frame";

    // The directory is empty, so remove() can delete it. The next change then writes the file and
    // clears the sections left dirty by the failure.
    std::filesystem::remove(project / "ProjectSettings.cfg");
    PKG_SetOutputColorSpace(String("sRGB"));
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Main::Get().Project().GetDirtySectionCount(), 0);
}

TEST_F(MainApi, CallbackMayCallBackIntoTheApiWhileOtherThreadsWait)
{
    ASSERT_TRUE(InitializeIn(folder / "Project"));
    std::atomic<bool> otherThreadDone{false};
    uint32_t seenInCallback = 0;
    // Declared outside the callback so that it can be joined at the end. The callback must run
    // only once, because assigning to a thread that is still joinable ends the process.
    std::thread other;
    DELEGATE_HookOnConfigChanged([&] {
        // An API call from inside the callback, on the thread that is running the frame, must not
        // deadlock.
        seenInCallback = PKG_GetNumLensProfiles();
        other = std::thread([&] {
            PKG_GetNumLensProfiles();
            otherThreadDone = true;
        });
        // Time enough for the other thread to reach the core and be held there; without the pause
        // the check could pass before the thread had even started.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(otherThreadDone) << "another thread got into the core while a call was running";
    });
    LensProfile lens;
    AssetIdentifier id;
    PKG_SetLensProfile(AssetIdentifier(), &lens, &id);
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    // Joined only after the frames are over: a join inside the callback would wait for a thread
    // that cannot go on until the callback returns.
    other.join();
    EXPECT_TRUE(otherThreadDone);
    EXPECT_GE(seenInCallback, 10u);
}

TEST_F(MainApi, SecondInitializeReloadsFromTheNewProject)
{
    const auto first = folder / "First";
    const auto second = folder / "Second";
    ASSERT_TRUE(InitializeIn(first));
    PKG_SetOutputColorSpace(String("FirstSpace"));
    // One frame and no wait for the write. The colour space must still be found in the first
    // project's file after the switch.
    Frame();
    // Added to the core directly, so it belongs to the first project and must be gone once the
    // second one is open.
    Main::Get().Project().AddSnapshot(4, Tessaly::SnapshotEntry());

    ASSERT_TRUE(InitializeIn(second));
    EXPECT_TRUE(Main::Get().Project().GetSnapshots().empty()) << "snapshots of the first project survived";
    PKG_SetOutputColorSpace(String("SecondSpace"));
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    EXPECT_NE(ReadFile(second / "ProjectSettings.cfg").find("SecondSpace"), std::string::npos);
    EXPECT_NE(ReadFile(first / "ProjectSettings.cfg").find("FirstSpace"), std::string::npos);

    // Opening the first project again must read its own value back, not keep the one set for the
    // second.
    ASSERT_TRUE(InitializeIn(first));
    String space;
    PKG_GetOutputColorSpace(&space);
    EXPECT_STREQ(space.c_str(), "FirstSpace");
}

TEST_F(MainApi, LateHalfRunsWithThePreviousTimecode)
{
    ASSERT_TRUE(InitializeIn(folder / "Project"));
    Timecode timecode;
    timecode.Hours = 1;
    timecode.Frames = 12;
    // The timecode handed to the late half of one frame is the one in force when the next update
    // runs, hence the late call before the update.
    MAIN_LateUpdate(0.1, &timecode);
    MAIN_Update(2.0, 0.1, 0, 0.0, true);
    EXPECT_EQ(Main::Get().CurrentTimecode.Hours, 1);
    EXPECT_EQ(Main::Get().CurrentTimecode.Frames, 12);
    EXPECT_EQ(Main::Get().LastUpdateTime, 2.0);
}

TEST_F(MainApi, ReviewIdWithoutTakeWarnsOncePerChange)
{
    ASSERT_TRUE(InitializeIn(folder / "Project"));
    // The ID stays the same over three frames, so only the first of them may warn.
    for (int frame = 0; frame < 3; ++frame)
        MAIN_Update(0.0, 0.0, 7, 1.5, false);
    const auto lines = TessalyTest::DrainLog();
    int warnings = 0;
    for (const auto& line : lines)
        warnings += line.Text.find("Recording ID 7 does not correspond to any recording!") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Main::Get().ReviewRecordingID, 7u);
    EXPECT_EQ(Main::Get().ReviewTime, 1.5);

    // While this flag is set, the 0 passed by the host does not replace the ID 7, but the time is
    // still taken over.
    Main::Get().ReviewIDFromCompanionPending = true;
    MAIN_Update(0.0, 0.0, 0, 3.0, false);
    EXPECT_EQ(Main::Get().ReviewRecordingID, 7u);
    EXPECT_EQ(Main::Get().ReviewTime, 3.0);
    // The core outlives the test, so the flag would otherwise change the updates of later cases.
    Main::Get().ReviewIDFromCompanionPending = false;
}

TEST_F(MainApi, CompanionTimeRequestIsSeenOnce)
{
    const double requested = 12.5;
    MAIN_SetIOSAPPTime(&requested);
    double seconds = 0.0;
    EXPECT_TRUE(MAIN_GetIOSAPPTimeChange(&seconds));
    EXPECT_EQ(seconds, 12.5);
    // Cleared to show that the second call still fills in the time although it reports no change.
    seconds = 0.0;
    EXPECT_FALSE(MAIN_GetIOSAPPTimeChange(&seconds));
    EXPECT_EQ(seconds, 12.5);
}

TEST_F(MainApi, FirstGetFromManyThreadsYieldsOneObject)
{
    // Sized before the threads start, so each writes its own slot and the vector never moves.
    std::vector<Main*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &Main::Get(); });
    for (std::thread& thread : threads)
        thread.join();
    for (Main* main : seen)
        EXPECT_EQ(main, seen.front());
}

TEST_F(MainApi, HookReplacesThePreviousCallable)
{
    ASSERT_TRUE(InitializeIn(folder / "Project"));
    int first = 0, second = 0;
    DELEGATE_HookOnProjectSettingsChanged([&] { ++first; });
    DELEGATE_HookOnProjectSettingsChanged([&] { ++second; });
    PKG_SetOutputColorSpace(String("Changed"));
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    DELEGATE_HookOnProjectSettingsChanged(nullptr);
    PKG_SetOutputColorSpace(String("Again"));
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    EXPECT_EQ(second, 1);
}

TEST_F(MainApi, DamagedSettingsFilesAreKeptUntilASettingChanges)
{
    const auto project = folder / "Project";
    std::filesystem::create_directories(project);
    // JSON that breaks off in the middle, while the global file below is well formed but holds an
    // array. Both count as unreadable and are copied aside.
    const std::string damaged = "{\"Focus\": {\"FocusMethod\": 1,";
    // The unnamed stream is closed at the end of the statement, so the content is on disk before
    // the core reads it.
    std::ofstream(project / "ProjectSettings.cfg", std::ios::binary) << damaged;
    const std::filesystem::path user = FileSystem::GetAppDataFolder();
    std::ofstream(user / "GlobalSettings.cfg", std::ios::binary) << "[1, 2]";
    ASSERT_TRUE(InitializeIn(project));
    EXPECT_EQ(ReadFile(project / "ProjectSettings.cfg.unreadable"), damaged);
    EXPECT_EQ(ReadFile(user / "GlobalSettings.cfg.unreadable"), "[1, 2]");
    Frame();
    Frame();
    // Not even the editor's forced save at shut-down writes defaults over them.
    CFG_ForceSaveAll(true);
    EXPECT_EQ(ReadFile(project / "ProjectSettings.cfg"), damaged);
    EXPECT_EQ(ReadFile(user / "GlobalSettings.cfg"), "[1, 2]");

    // Only a project setting changes, so only the project file is replaced. The damaged global
    // file and the copy set aside stay as they were.
    PKG_SetOutputColorSpace(String("ACEScg"));
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    EXPECT_NE(ReadFile(project / "ProjectSettings.cfg").find("ACEScg"), std::string::npos);
    EXPECT_EQ(ReadFile(project / "ProjectSettings.cfg.unreadable"), damaged);
    EXPECT_EQ(ReadFile(user / "GlobalSettings.cfg"), "[1, 2]");
}

TEST_F(MainApi, ProjectLoadKeepsTheOperatorsAxisLocks)
{
    const auto project = folder / "Project";
    ASSERT_TRUE(InitializeIn(project));
    AxisInputSettings locks = Main::Get().Global().GetAxisInputSettings();
    locks.LocationY = 1;
    locks.RotationRoll = 1;
    // Axis locks live in the global store, so opening a project must neither reset them nor cause
    // that store to be written.
    Main::Get().Global().SetAxisInputSettings(locks);
    Frame();

    int globalWrites = 0;
    DELEGATE_HookOnConfigChanged([&] { ++globalWrites; });
    ASSERT_TRUE(InitializeIn(project));
    Frame();
    EXPECT_EQ(Main::Get().Global().GetAxisInputSettings(), locks);
    EXPECT_EQ(globalWrites, 0);
}
