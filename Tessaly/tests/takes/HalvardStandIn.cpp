#include "takes/HalvardStandIn.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

extern char** environ;

namespace TessalyTest
{

HalvardStandIn::HalvardStandIn(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL))
{
    if (handle == nullptr)
        throw std::runtime_error(std::string("Cannot load the Halvard stand-in: ") + dlerror());
}

template <typename Function>
Function HalvardStandIn::Find(const char* name) const
{
    const auto function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr)
        throw std::runtime_error(std::string("The Halvard stand-in lacks ") + name);
    return function;
}

void HalvardStandIn::SetOpenScenes(const std::vector<uint64_t>& sceneIds) const
{
    Find<void (*)(const uint64_t*, int32_t)>("HalvardStandIn_SetOpenScenes")(sceneIds.data(),
                                                                             static_cast<int32_t>(sceneIds.size()));
}

void HalvardStandIn::SetSceneName(uint64_t sceneId, const char* name) const
{
    Find<void (*)(uint64_t, const char*)>("HalvardStandIn_SetSceneName")(sceneId, name);
}

void HalvardStandIn::AddCheckpoint(const Tessaly::ShotTrackingCheckpoint& checkpoint) const
{
    Find<void (*)(const Tessaly::ShotTrackingCheckpoint*)>("HalvardStandIn_AddCheckpoint")(&checkpoint);
}

int32_t HalvardStandIn::CallCount(const char* exportName) const
{
    return Find<int32_t (*)(const char*)>("HalvardStandIn_CallCount")(exportName);
}

std::string HalvardStandIn::LastStoppedTake() const
{
    return Find<const char* (*)()>("HalvardStandIn_LastStoppedTake")();
}

std::pair<int32_t, uint64_t> HalvardStandIn::LastFinishedExport() const
{
    std::pair<int32_t, uint64_t> finished;
    Find<void (*)(int32_t*, uint64_t*)>("HalvardStandIn_LastFinishedExport")(&finished.first, &finished.second);
    return finished;
}

namespace
{

bool StandInLoaded()
{
    for (const char* path : {HALVARD_STAND_IN_PATH, HALVARD_PARTIAL_STAND_IN_PATH})
    {
        void* loaded = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
        if (loaded != nullptr)
        {
            dlclose(loaded);
            return true;
        }
    }
    return false;
}

}

bool RanInFreshProcess()
{
    if (!StandInLoaded())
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
