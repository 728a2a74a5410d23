// Loading a 200 MB project's takes (50 take files of about 4 MB on disk) in a process that has
// loaded nothing yet, as an editor that joined a session does once the files arrived, against
// reading the same files with cat.
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchCore.h"
#include "BenchPairs.h"
#include "RecordedTake.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/RecordingTable.h"
#include "support/IdleStoreOwner.h"
#include "takes/TakeFiles.h"

namespace
{

using namespace Tessaly;
namespace fs = std::filesystem;

constexpr int ProjectTakes = 50;
// A target for each file; fifty of them come to 209,715,200 bytes.
constexpr std::size_t TakeBytes = 4 * 1024 * 1024;

struct ReloadProject
{
    // The process id keeps two bench processes that run at once out of each other's folder.
    fs::path Folder = fs::temp_directory_path() / ("vantor-reload-bench-" + std::to_string(::getpid()));

    ReloadProject()
    {
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(Folder);
        VantorBench::WriteTakeFiles(Folder / TakeFiles::Folder, ProjectTakes, TakeBytes);
        VantorBench::DrainLog();
    }
    ~ReloadProject() { fs::remove_all(Folder); }
};

const ReloadProject& Project()
{
    // Built by whichever benchmark asks first and shared by both; the folder goes when the process
    // ends.
    static const ReloadProject project;
    return project;
}

// The seconds a forked process takes to load every take; negative when not all of them loaded.
double LoadInFreshProcess(const fs::path& folder)
{
    int seconds[2];
    if (::pipe(seconds) != 0)
        return -1.0;
    const pid_t child = ::fork();
    if (child == 0)
    {
        TessalyTest::IdleStoreOwner owner;
        GlobalSettings global(owner);
        RecordingTable table(global);
        FolderSet folders;
        folders.ProjectFolder = folder;
        // The clock starts after the fork and the empty stores, so only LoadAll is measured.
        const auto start = std::chrono::steady_clock::now();
        TakeFiles(folders).LoadAll(table, global);
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (table.GetNumRecordings() != ProjectTakes)
            elapsed = -1.0;
        // The child leaves through _exit, which runs no static destructors. An ordinary exit would
        // run ReloadProject's and delete the takes while the parent still needs them.
        [[maybe_unused]] const ssize_t written = ::write(seconds[1], &elapsed, sizeof elapsed);
        ::_exit(0);
    }
    ::close(seconds[1]);
    // With the parent's write end closed, a child that dies early ends the read with zero bytes
    // instead of blocking it, and the result stays negative.
    double elapsed = -1.0;
    if (child < 0 || ::read(seconds[0], &elapsed, sizeof elapsed) != sizeof elapsed)
        elapsed = -1.0;
    ::close(seconds[0]);
    // Reaps the child. The check matters because waitpid with -1 would wait for any child.
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return elapsed;
}

void ReloadOf200MBProjectInFreshProcess(benchmark::State& state)
{
    const fs::path folder = Project().Folder;
    for (auto _ : state)
    {
        const double seconds = LoadInFreshProcess(folder);
        if (seconds < 0.0)
        {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the takes did not all load");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void ReadOf200MBProjectWithCat(benchmark::State& state)
{
    const fs::path folder = Project().Folder / TakeFiles::Folder;
    for (auto _ : state)
    {
        // Unlike the reload's figure, this one includes the fork and the start of the shell and
        // cat.
        const auto start = std::chrono::steady_clock::now();
        const pid_t cat = ::fork();
        // The folder reaches the shell as $0, inside quotes, so spaces in it do not split the
        // path, while the pattern after it still expands.
        if (cat == 0)
        {
            ::execl("/bin/sh", "sh", "-c", "cat \"$0\"/*.rec > /dev/null", folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Starts as a failure, so a fork that failed is reported as well as a bad exit.
        int status = -1;
        if (cat > 0)
            ::waitpid(cat, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (status != 0)
            state.SkipWithError("cat failed");
    }
}

}

// These strings must match the names the library gives the runs, so a change to Iterations or
// UseManualTime below has to be made here too.
[[maybe_unused]] static const bool ReloadPair = VantorBenchPair("ReloadOf200MBProjectInFreshProcess/iterations:5/manual_time",
    "ReadOf200MBProjectWithCat/iterations:5/manual_time", "loading a 200 MB project's takes in a fresh process");

BENCHMARK(ReloadOf200MBProjectInFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(ReadOf200MBProjectWithCat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
