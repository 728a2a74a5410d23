// A zoom pull in a core of its own process: the project settings file is written a few times a
// second at most, a reader finds it whole at every moment, and the pull's last state is on the disk
// once the process has shut down, also when the file could not be written until then, or the file is
// whole when the process is killed in a write.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace
{

namespace fs = std::filesystem;

// The pull's child process, with its standard output read line by line.
class PullChild
{
public:
    enum class Mode
    {
        Pull,
        StopBeforeReplacement,
        PullWhileTheFileIsBlocked,
    };

    PullChild(const fs::path& home, const fs::path& project, int frames, int gapMilliseconds, Mode mode = Mode::Pull)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string framesText = std::to_string(frames);
        const std::string gapText = std::to_string(gapMilliseconds);
        const std::string stopText = std::to_string(static_cast<int>(mode));
        const std::string program = SETTINGS_PULL_CHILD_PATH;
        char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(home.c_str()),
                             const_cast<char*>(project.c_str()),  const_cast<char*>(framesText.c_str()),
                             const_cast<char*>(gapText.c_str()),  const_cast<char*>(stopText.c_str()),
                             nullptr};
        if (posix_spawn(&Pid, program.c_str(), &actions, nullptr, arguments, environ) != 0)
            Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        Output = ::fdopen(pipeEnds[0], "r");
    }

    ~PullChild()
    {
        if (Pid > 0 && !Ended)
        {
            ::kill(Pid, SIGKILL);
            Wait();
        }
        if (Output)
            std::fclose(Output);
    }

    // The next line it printed, without its end; empty once it closed its output.
    std::string ReadLine()
    {
        char line[256];
        if (!Output || !std::fgets(line, sizeof line, Output))
            return {};
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    void Kill() { ::kill(Pid, SIGKILL); }

    // Its exit status.
    int Wait()
    {
        int status = 0;
        ::waitpid(Pid, &status, 0);
        Ended = true;
        return status;
    }

    bool Started() const { return Pid > 0 && Output != nullptr; }

private:
    pid_t Pid = -1;
    FILE* Output = nullptr;
    bool Ended = false;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The focal length the file holds; NaN when it is not one whole settings document.
double FocalLengthIn(const fs::path& file)
{
    const nlohmann::json document = nlohmann::json::parse(ReadFile(file), nullptr, false);
    if (!document.is_object() || !document.contains("FocalLength") || !document["FocalLength"].is_number())
        return std::nan("");
    return document["FocalLength"].get<double>();
}

// The word at the index, counted from 0, of a line of words and numbers, as a number.
double NumberAt(const std::string& line, size_t wordIndex)
{
    std::istringstream words(line);
    std::string word;
    for (size_t i = 0; i <= wordIndex; ++i)
        words >> word;
    return std::stod(word);
}

class SettingsPull : public testing::Test
{
protected:
    fs::path Home() const { return Temp / "home"; }
    fs::path Project() const { return Temp / "project"; }
    fs::path ProjectFile() const { return Project() / "ProjectSettings.cfg"; }

    TessalyTest::TempFolder Temp;
};

TEST_F(SettingsPull, AZoomPullWritesTheFileAFewTimesASecondWholeEveryTimeAndItsLastStateAtShutDown)
{
    PullChild child(Home(), Project(), 600, 2);
    ASSERT_TRUE(child.Started());
    const std::string ready = child.ReadLine();
    ASSERT_EQ(ready.rfind("ready", 0), 0u) << ready;

    // Every read while the pull runs finds one whole document.
    std::atomic<bool> pulling{true};
    std::atomic<int> reads{0};
    std::atomic<int> broken{0};
    std::thread reader([&] {
        while (pulling)
        {
            broken += std::isnan(FocalLengthIn(ProjectFile())) ? 1 : 0;
            ++reads;
        }
    });
    const std::string done = child.ReadLine();
    pulling = false;
    reader.join();
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(done.rfind("done", 0), 0u) << done;

    const double replacements = NumberAt(done, 1);
    const double seconds = NumberAt(done, 2) / 1000.0;
    // At most once per quarter of a second, and more than once over the pull.
    EXPECT_LE(replacements, seconds / 0.25 + 2.0) << done;
    EXPECT_GE(replacements, 2.0) << done;
    EXPECT_GT(reads, 0);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_NEAR(FocalLengthIn(ProjectFile()), NumberAt(done, 3), 1e-6);
}

TEST_F(SettingsPull, AProcessKilledInAWriteLeavesTheOldOrTheNewFileWhole)
{
    // Killed just before the write's temporary file replaces the file: the old one stays whole.
    {
        PullChild child(Home(), Project(), 600, 2, PullChild::Mode::StopBeforeReplacement);
        ASSERT_TRUE(child.Started());
        const std::string ready = child.ReadLine();
        ASSERT_EQ(ready.rfind("ready", 0), 0u) << ready;
        ASSERT_EQ(child.ReadLine(), "stop");
        child.Kill();
        child.Wait();
        EXPECT_NEAR(FocalLengthIn(ProjectFile()), NumberAt(ready, 1), 1e-6);
    }
    // Killed at moments that fall anywhere in the writes: the file holds one of the pull's states.
    for (const int milliseconds : {30, 90, 170, 260, 400})
    {
        PullChild child(Home(), Project(), 100000, 0);
        ASSERT_TRUE(child.Started());
        const std::string ready = child.ReadLine();
        ASSERT_EQ(ready.rfind("ready", 0), 0u) << ready;
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        child.Kill();
        child.Wait();
        const double focalLength = FocalLengthIn(ProjectFile());
        const bool pulled = focalLength >= 24.0 && focalLength <= 84.0;
        EXPECT_TRUE(pulled || std::abs(focalLength - NumberAt(ready, 1)) < 1e-6) << focalLength << " at " << milliseconds;
    }
}

TEST_F(SettingsPull, AStateWhoseWritesFailedIsWrittenAtShutDownOnceTheFileCanBe)
{
    PullChild child(Home(), Project(), 100, 2, PullChild::Mode::PullWhileTheFileIsBlocked);
    ASSERT_TRUE(child.Started());
    const std::string ready = child.ReadLine();
    ASSERT_EQ(ready.rfind("ready", 0), 0u) << ready;
    const std::string done = child.ReadLine();
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(done.rfind("done", 0), 0u) << done;
    EXPECT_NEAR(FocalLengthIn(ProjectFile()), NumberAt(done, 3), 1e-6);
}

}
