#include "support/FreshProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

extern char** environ;

namespace TessalyTest
{

bool RanInFreshProcess()
{
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 1)
        return false;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    char* arguments[] = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    EXPECT_EQ(spawned, 0) << "cannot start " << program;
    int status = 0;
    if (spawned == 0)
        waitpid(child, &status, 0);
    EXPECT_TRUE(spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << filter << " failed in its own process";
    return true;
}

}
