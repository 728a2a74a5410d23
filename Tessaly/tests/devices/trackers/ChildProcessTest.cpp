#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "devices/trackers/ChildProcess.h"
#include "support/Processes.h"
#include "support/TrackerRig.h"
#include "support/TempFolder.h"

using Tessaly::ChildProcess;

using TessalyTest::ProcessGone;

TEST(ChildProcess, InheritsNoDescriptorOfItsOwner)
{
    // Opened without close-on-exec, as a careless host might.
    const int open = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(open, 3);
    ChildProcess child;
    std::string error;
    const std::string script = "[ -e /proc/self/fd/" + std::to_string(open) + " ] && exit 1; exit 0";
    ASSERT_TRUE(child.Start("/bin/sh", {"-c", script}, error)) << error;
    EXPECT_EQ(child.WaitForExit(std::chrono::seconds(20)), 0);
    ::close(open);
}

TEST(ChildProcess, RunsInAProcessGroupOfItsOwn)
{
    ChildProcess child;
    std::string error;
    // The fifth field of the process's status is its group.
    ASSERT_TRUE(child.Start("/bin/sh", {"-c", "[ \"$(cut -d' ' -f5 /proc/$$/stat)\" = \"$$\" ]"}, error));
    EXPECT_EQ(child.WaitForExit(std::chrono::seconds(20)), 0);
}

TEST(ChildProcess, WhatItStartedEndsWithIt)
{
    // A program that ignores the polite request to end, as a hung one would, and one that has
    // ended by itself; each leaves a child of its own sleeping.
    const char* const scripts[] = {"trap '' TERM; sleep 600 & echo $! > grandchild; wait",
                                   "sleep 600 & echo $! > grandchild"};
    for (const char* script : scripts)
    {
        const TessalyTest::TempFolder folder;
        ChildProcess child;
        std::string error;
        // The folder comes as an argument, so no character of its name means anything to the shell.
        ASSERT_TRUE(child.Start("/bin/sh", {"-c", std::string("cd \"$1\" || exit 1; ") + script, "sh", folder.Path().string()}, error));
        pid_t grandchild = 0;
        ASSERT_TRUE(TessalyTest::WaitUntil(
            [&] { return (std::ifstream(folder / "grandchild") >> grandchild) && grandchild > 0; }));
        const pid_t pid = child.Id();
        child.End(std::chrono::milliseconds(0));
        EXPECT_FALSE(child.IsRunning());
        EXPECT_EQ(child.Id(), 0);
        EXPECT_TRUE(ProcessGone(pid));
        EXPECT_TRUE(TessalyTest::WaitUntil([&] { return ProcessGone(grandchild); })) << script;
    }
}

TEST(ChildProcess, AProgramThatEndsByItselfGivesItsStatus)
{
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start("/bin/sh", {"-c", "exit 3"}, error));
    EXPECT_EQ(child.WaitForExit(std::chrono::seconds(20)), 3);
    EXPECT_FALSE(child.IsRunning());
}

TEST(ChildProcess, AMissingProgramSaysWhy)
{
    const TessalyTest::TempFolder folder;
    ChildProcess child;
    std::string error;
    EXPECT_FALSE(child.Start(folder / "posehub", {"-d", "0"}, error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(child.IsRunning());
}

TEST(ChildProcess, UsesTheDescriptorsHandedToItAsThreeAndFour)
{
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe2(toChild, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(fromChild, O_CLOEXEC), 0);
    ChildProcess child;
    std::string error;
    // It says which of the descriptors past standard error it has (the copies Start makes for
    // the hand-over are not among them), then answers what it reads on 4 through 3.
    const std::string script = "for f in 3 4 5 6 7 8 9; do [ -e /proc/$$/fd/$f ] && printf '%s ' $f; done >&3; "
                               "read word <&4; echo \"got $word\" >&3";
    ASSERT_TRUE(child.Start("/bin/sh", {"-c", script}, error, {fromChild[1], toChild[0]})) << error;
    ::close(fromChild[1]);
    ::close(toChild[0]);
    ASSERT_EQ(::write(toChild[1], "ping\n", 5), 5);
    ::close(toChild[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t got; (got = ::read(fromChild[0], buffer, sizeof(buffer))) > 0;)
        answer.append(buffer, static_cast<size_t>(got));
    ::close(fromChild[0]);
    EXPECT_EQ(answer, "3 4 got ping\n");
    EXPECT_EQ(child.WaitForExit(std::chrono::seconds(20)), 0);
}

TEST(ChildProcess, ABadHandedDescriptorStartsNothing)
{
    ChildProcess child;
    std::string error;
    EXPECT_FALSE(child.Start("/bin/true", {}, error, {-1}));
    EXPECT_EQ(error, "Bad file descriptor");
    EXPECT_EQ(child.Id(), 0);
}
