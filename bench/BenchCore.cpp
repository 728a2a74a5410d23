#include "BenchCore.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Tessaly/API/MainApi.h"
#include "core/LogQueue.h"

namespace VantorBench
{

std::filesystem::path MakeScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vantor-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

void InitializeOnce()
{
    static const bool initialized = [] {
        const std::filesystem::path root = MakeScratchFolder();
        setenv("APPDATA", (root / "appdata").c_str(), 1);
        std::filesystem::create_directories(root / "project");
        return Tessaly::API::MAIN_Initialize(String("VantorBench"), String((root / "project").c_str()),
                                             String(root.c_str()), 100.0f);
    }();
    (void)initialized;
}

void DrainLog()
{
    Tessaly::LogEntry entry;
    while (Tessaly::LogQueue::Front(entry))
        Tessaly::LogQueue::PopFront();
}

}
