// The core's frame hands the settings files to their writer: the callbacks tell of a state once
// the file holds it, a failed write keeps the change and is tried again by the frames, and a forced
// save or a new initialisation returns with the newest state of both files on the disk.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/FileSystem.h"
#include "core/Main.h"
#include "support/CoreFiles.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ZoomLens.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

namespace fs = std::filesystem;

nlohmann::json ReadDocument(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(file), {}), nullptr, false);
}

double NumberIn(const fs::path& file, const char* key)
{
    const nlohmann::json document = ReadDocument(file);
    return document.is_object() && document.contains(key) && document[key].is_number() ? document[key].get<double>()
                                                                                      : std::nan("");
}

// Every replacement of a file the core tries, on whichever thread.
std::atomic<int> Replacements{0};

void CountReplacement()
{
    ++Replacements;
}

int ProjectCallbacks = 0;
int GlobalCallbacks = 0;
// What the project file held when its callback fired.
double FocalLengthAtCallback = 0.0;

class SettingsWrites : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String(Project().c_str()), String(), 100.0f));
        ASSERT_TRUE(TessalyTest::EquipZoomLens());
        CFG_ForceSaveAll(true);
        TessalyTest::DrainLog();
        DELEGATE_HookOnProjectSettingsChanged([this] {
            ++ProjectCallbacks;
            FocalLengthAtCallback = NumberIn(ProjectFile(), "FocalLength");
        });
        DELEGATE_HookOnConfigChanged([] { ++GlobalCallbacks; });
    }

    void TearDown() override
    {
        FileSystem::SetBeforeChangeHook(nullptr);
        DELEGATE_HookOnProjectSettingsChanged(nullptr);
        DELEGATE_HookOnConfigChanged(nullptr);
    }

    fs::path Project() const { return Folder / "Project"; }
    fs::path ProjectFile() const { return Project() / "ProjectSettings.cfg"; }
    static fs::path GlobalFile() { return Main::Get().Serializer().Folders().UserFolder / "GlobalSettings.cfg"; }

    void Frame() { MAIN_Update(Time += 1.0 / 60.0, 1.0 / 60.0, 0, 0.0, false); }

    bool FramesUntil(const std::function<bool()>& condition)
    {
        return TessalyTest::FramesUntil([this] { Frame(); }, condition);
    }

    TessalyTest::TempFolder Folder;
    double Time = 0.0;
};

TEST_F(SettingsWrites, TheCallbackFiresInALaterFrameOnceTheFileHoldsTheStateItAnnounces)
{
    ProjectCallbacks = 0;
    CAM_SetFocalLength(50.0f);
    // The frame hands the state over and goes on: the write is not its own.
    Frame();
    EXPECT_EQ(ProjectCallbacks, 0);
    ASSERT_TRUE(FramesUntil([] { return ProjectCallbacks > 0; }));
    EXPECT_DOUBLE_EQ(FocalLengthAtCallback, 50.0);
    EXPECT_FALSE(Main::Get().Project().IsDirty());
    // Once only, and nothing more while nothing changes.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(ProjectCallbacks, 1);
}

TEST_F(SettingsWrites, ChangesMadeWhileAWriteIsUnderWayGoIntoTheNextOne)
{
    // Past the quarter second since the set-up's save, so the first change is handed over at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ProjectCallbacks = 0;
    CAM_SetFocalLength(30.0f);
    Frame();
    CAM_SetFocalLength(40.0f);
    Frame();
    EXPECT_TRUE(Main::Get().Project().IsDirty());
    ASSERT_TRUE(FramesUntil([] { return FocalLengthAtCallback == 40.0; }));
    EXPECT_DOUBLE_EQ(NumberIn(ProjectFile(), "FocalLength"), 40.0);
    EXPECT_FALSE(Main::Get().Project().IsDirty());
    EXPECT_EQ(ProjectCallbacks, 2);
}

// A folder where the file belongs: no process, not even one run as root, renames a file over it.
void Block(const fs::path& file)
{
    fs::remove(file);
    fs::create_directories(file / "blocked");
}

TEST_F(SettingsWrites, AFailedWriteKeepsTheChangeLogsItOnceAndTheFramesWriteItOnceTheFileCanBeWritten)
{
    Block(ProjectFile());
    Block(GlobalFile());
    ProjectCallbacks = 0;
    GlobalCallbacks = 0;
    CAM_SetFocalLength(60.0f);
    const float tilt = 14.0f;
    TRACK_SetComfortTilt(&tilt);
    std::vector<LogEntry> lines;
    const auto failures = [&lines](const fs::path& file) {
        for (LogEntry& line : TessalyTest::DrainLog())
            lines.push_back(std::move(line));
        return std::count_if(lines.begin(), lines.end(), [&](const LogEntry& line) {
            return line.Level == Level::Error && line.Text.ends_with("Could not write to file: " + file.string());
        });
    };
    // Tried again at the writer's pace while nothing changes, and told once.
    Replacements = 0;
    FileSystem::SetBeforeChangeHook(CountReplacement);
    ASSERT_TRUE(FramesUntil([] { return Replacements >= 6; }));
    EXPECT_EQ(failures(ProjectFile()), 1);
    EXPECT_EQ(failures(GlobalFile()), 1);
    EXPECT_TRUE(Main::Get().Project().IsDirty());
    EXPECT_TRUE(Main::Get().Global().IsDirty());
    EXPECT_EQ(ProjectCallbacks, 0);
    EXPECT_EQ(GlobalCallbacks, 0);

    // No new change: the frames write both once they can, and then tell.
    fs::remove_all(ProjectFile());
    fs::remove_all(GlobalFile());
    ASSERT_TRUE(FramesUntil([] { return ProjectCallbacks > 0 && GlobalCallbacks > 0; }));
    EXPECT_DOUBLE_EQ(FocalLengthAtCallback, 60.0);
    EXPECT_DOUBLE_EQ(ReadDocument(GlobalFile())["Tracking"]["DeviceTilt"].get<double>(), 14.0);
    EXPECT_FALSE(Main::Get().Project().IsDirty());
    EXPECT_FALSE(Main::Get().Global().IsDirty());
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(ProjectCallbacks, 1);
    EXPECT_EQ(GlobalCallbacks, 1);
}

TEST_F(SettingsWrites, ANewInitialisationFirstWritesWhatAFailedWriteLeftUnsaved)
{
    Block(ProjectFile());
    CAM_SetFocalLength(62.0f);
    const std::string failure = "Could not write to file: " + ProjectFile().string();
    std::vector<LogEntry> lines;
    ASSERT_TRUE(FramesUntil([&] {
        for (LogEntry& line : TessalyTest::DrainLog())
            lines.push_back(std::move(line));
        return TessalyTest::HasLine(lines, failure, Level::Error);
    }));
    fs::remove_all(ProjectFile());
    ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String(Project().c_str()), String(), 100.0f));
    EXPECT_DOUBLE_EQ(NumberIn(ProjectFile(), "FocalLength"), 62.0);
}

TEST_F(SettingsWrites, AForcedSaveReturnsWithTheNewestStateOfBothFilesOnTheDisk)
{
    // A write is under way and the next change waits for its quarter second.
    CAM_SetFocalLength(35.0f);
    Frame();
    CAM_SetFocalLength(36.0f);
    const float tilt = 12.5f;
    TRACK_SetComfortTilt(&tilt);
    Frame();
    CFG_ForceSaveAll(false);
    EXPECT_DOUBLE_EQ(NumberIn(ProjectFile(), "FocalLength"), 36.0);
    EXPECT_DOUBLE_EQ(ReadDocument(GlobalFile())["Tracking"]["DeviceTilt"].get<double>(), 12.5);
    EXPECT_FALSE(Main::Get().Project().IsDirty());
    EXPECT_FALSE(Main::Get().Global().IsDirty());
}

}
