// A take renamed by a child process that is killed just before one of the changes its save makes
// on the disk, for each change in turn: whatever the kill interrupted, the folder holds one take
// file for the take, the next start finds the take with its metadata, and the next save leaves it
// under its new name alone.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/FileSystem.h"
#include "core/settings/RecordingTable.h"
#include "persistence/RecordArrayJson.h"
#include "support/FreshProcess.h"
#include "support/TempFolder.h"
#include "takes/RecordingMetaFile.h"
#include "takes/TakeFiles.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;
namespace fs = std::filesystem;

namespace
{

constexpr char ReachedStop = 's';
constexpr char SaveDone = 'd';

// What the child is told: the folder of the take, the change to stop before, the pipe to the parent.
constexpr const char* FolderVariable = "VANTOR_TEST_RENAME_FOLDER";
constexpr const char* StepVariable = "VANTOR_TEST_RENAME_STEP";
constexpr const char* PipeVariable = "VANTOR_TEST_RENAME_PIPE";

// The child's side: it tells the parent at the change it is to stop before, then waits to be killed.
int RenameChildPipe = -1;
int RenameChildStopAt = 0;
int RenameChildChanges = 0;

void StopBeforeChosenChange()
{
    if (++RenameChildChanges != RenameChildStopAt)
        return;
    const char reached = ReachedStop;
    if (::write(RenameChildPipe, &reached, 1) == 1)
        for (;;)
            ::pause();
    ::_exit(3);
}

// The child's work: start up on the folder, rename the take to "TakeB" and save it.
[[noreturn]] void RenameAsChild(const fs::path& folder, int step, int pipe)
{
    const FolderSet folders{folder, folder, String("Project")};
    TessalyTest::TakeStores stores;
    RecordingTable& table = stores.Project.Recordings();
    TakeFiles files(folders);
    files.LoadAll(table, stores.Global);
    Recording* take = table.GetRecording(5);
    if (take == nullptr)
        ::_exit(2);
    take->Settings.RecordingName = "TakeB";
    RenameChildPipe = pipe;
    RenameChildStopAt = step;
    FileSystem::SetBeforeChangeHook(StopBeforeChosenChange);
    const bool saved = files.Save(*take, WriteRecordingMeta(*take, stores.Global, stores.Project), table);
    const char done = SaveDone;
    ::_exit(saved && ::write(pipe, &done, 1) == 1 ? 0 : 4);
}

class TakeRenameKill : public ::testing::Test
{
protected:
    fs::path Recordings() const { return Temp / TakeFiles::Folder; }

    // Every name in the folder.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Recordings()))
            names.insert(entry.path().filename().string());
        return names;
    }

    size_t TakeFileCount() const
    {
        size_t count = 0;
        for (const std::string& name : Names())
            count += fs::path(name).extension() == ".rec" ? 1 : 0;
        return count;
    }

    static bool KeepsItsMetadata(const Recording& take)
    {
        for (const CustomMetadata& entry : UsedElements(take.Metadata))
            if (entry.Name == "Weather" && entry.Value == "rain")
                return true;
        return false;
    }

    // A take "TakeA" with a metadata entry and a video, saved and then loaded by a new start.
    void PrepareTake()
    {
        fs::remove_all(Recordings());
        fs::create_directories(Recordings());
        TessalyTest::TakeStores first;
        auto take = TessalyTest::RecordedTake(5, 3, 3, "TakeA");
        take->AddCustomMetadata({"Weather", "rain"});
        ASSERT_TRUE(TakeFiles(Folders).Save(*take, WriteRecordingMeta(*take, first.Global, first.Project),
                                            first.Project.Recordings()));
        std::ofstream(Recordings() / "5_TakeA_v1.mp4", std::ios::binary) << "video";
    }

    // Starts a child (this case again) that starts up, renames the take to "TakeB" and saves it,
    // stopping before its change number step. True when it stopped there and was killed, false
    // when it saved.
    bool RenameInChildKilledAt(int step)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return false;
        const pid_t child = TessalyTest::StartCaseAgain({std::string(FolderVariable) + "=" + Temp.Path().string(),
                                                         std::string(StepVariable) + "=" + std::to_string(step),
                                                         std::string(PipeVariable) + "=" + std::to_string(pipeEnds[1])},
                                                        {pipeEnds[0]});
        ::close(pipeEnds[1]);
        EXPECT_GT(child, 0);
        char heard = 0;
        pollfd waiting{pipeEnds[0], POLLIN, 0};
        const bool answered = child > 0 && ::poll(&waiting, 1, 20000) == 1 && ::read(pipeEnds[0], &heard, 1) == 1;
        ::close(pipeEnds[0]);
        if (child <= 0)
            return false;
        if (heard != SaveDone)
            ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(answered) << "the child neither stopped nor saved at step " << step;
        if (heard == SaveDone)
        {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << step;
        }
        return heard == ReachedStop;
    }

    TessalyTest::TempFolder Temp;
    FolderSet Folders{Temp.Path(), Temp.Path(), String("Project")};
};

}

TEST_F(TakeRenameKill, KillAtAnyChangeLeavesOneTakeUnderOneName)
{
    if (const char* folder = std::getenv(FolderVariable))
    {
        // This process is the child: its own temporary folder is not used.
        fs::remove_all(Temp.Path());
        RenameAsChild(folder, std::atoi(std::getenv(StepVariable)), std::atoi(std::getenv(PipeVariable)));
    }
    bool killed = true;
    int step = 1;
    for (; killed && step < 20; ++step)
    {
        PrepareTake();
        killed = RenameInChildKilledAt(step);
        EXPECT_EQ(TakeFileCount(), 1u) << "killed before change " << step;

        TessalyTest::TakeStores restarted;
        RecordingTable& table = restarted.Project.Recordings();
        TakeFiles(Folders).LoadAll(table, restarted.Global);
        EXPECT_TRUE(table.FailedRecordingFiles.empty()) << step;
        Recording* take = table.GetRecording(5);
        ASSERT_NE(take, nullptr) << step;
        EXPECT_TRUE(KeepsItsMetadata(*take)) << "killed before change " << step;

        take->Settings.RecordingName = "TakeB";
        ASSERT_TRUE(TakeFiles(Folders).Save(*take, WriteRecordingMeta(*take, restarted.Global, restarted.Project),
                                            table));
        EXPECT_EQ(Names(), (std::set<std::string>{"5_TakeB_v1.meta", "5_TakeB_v1.mp4", "5_TakeB_v1.rec"}))
            << "killed before change " << step;
    }
    EXPECT_FALSE(killed) << "the save never finished";
    EXPECT_GT(step, 3);
}
