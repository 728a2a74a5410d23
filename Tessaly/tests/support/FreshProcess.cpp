/*
 * Runs a single gtest case in a new process by spawning this same executable with a filter that
 * names the case. Start builds the arguments and environment for each of the public functions.
 * RanInFreshProcess waits for the child and turns its exit into an assertion, while StartCase and
 * StartCaseAgain hand back the pid and leave the waiting to the caller.
 */
#include "support/FreshProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

extern char** environ;

namespace TessalyTest
{
namespace
{

std::string CurrentCaseName()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

pid_t Start(const std::string& testName, std::vector<char*> environment, const posix_spawn_file_actions_t* actions)
{
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + testName;
    char* arguments[] = {program.data(), filter.data(), nullptr};
    // The given variables stand before the inherited ones, so a lookup that takes the first match
    // finds the given value when both have the name.
    for (char** entry = environ; *entry; ++entry)
        environment.push_back(*entry);
    environment.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), actions, nullptr, arguments, environment.data());
    EXPECT_EQ(spawned, 0) << "cannot start " << program;
    return spawned == 0 ? child : 0;
}

}

bool RanInFreshProcess()
{
    // This also ends the recursion: the child's filter selects one case, so its count is 1 and it
    // goes on to run the test body.
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 1)
        return false;
    const pid_t child = Start(CurrentCaseName(), {}, nullptr);
    int status = 0;
    // With pid 0, waitpid would wait for any child in the process group.
    if (child != 0)
        waitpid(child, &status, 0);
    EXPECT_TRUE(child != 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << CurrentCaseName() << " failed in its own process";
    return true;
}

pid_t StartCaseAgain(const std::vector<std::string>& variables, const std::vector<int>& closedInChild)
{
    return StartCase(CurrentCaseName(), variables, closedInChild);
}

pid_t StartCase(const std::string& testName, const std::vector<std::string>& variables,
                const std::vector<int>& closedInChild)
{
    // The environment holds bare pointers into these strings, so they must live until Start
    // returns.
    std::vector<std::string> copies = variables;
    std::vector<char*> environment;
    for (std::string& variable : copies)
        environment.push_back(variable.data());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int descriptor : closedInChild)
        posix_spawn_file_actions_addclose(&actions, descriptor);
    const pid_t child = Start(testName, std::move(environment), &actions);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

}
