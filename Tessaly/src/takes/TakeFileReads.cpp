#include "takes/TakeFileReads.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>
#include <thread>

#include <sched.h>

#include "takes/FileByteReader.h"
#include "takes/Recording.h"

namespace Tessaly
{

namespace
{

namespace fs = std::filesystem;

// A take file grows by about 12 KB a second with the tracker at 120 poses a second, more with a
// faster one: the settings files' limit would refuse a take of an hour and a half.
constexpr uint64_t MaxTakeFileBytes = uint64_t{1} << 30;

std::unique_ptr<Recording> ReadTake(const FolderSet& folders, const fs::path& entry, const GlobalSettings& global)
{
    uint64_t size = 0;
    const int descriptor = FileSystem::OpenForReading(folders, entry, FileSystem::Location::AsGiven, MaxTakeFileBytes, size);
    if (descriptor < 0)
        return nullptr;
    // Built as it is read: a file that is no take is refused from its first bytes.
    FileByteReader file(descriptor, size);
    return std::make_unique<Recording>(file, global);
}

// The CPUs this thread may run on, not the machine's: more readers than those only queue for the
// kernel's page locks, which a reader taken off its CPU holds the longer.
size_t UsableCpus()
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof(usable), &usable) == 0 && CPU_COUNT(&usable) > 0)
        return static_cast<size_t>(CPU_COUNT(&usable));
    return std::thread::hardware_concurrency();
}

}

std::vector<TakeFileRead> ReadTakeFiles(const FolderSet& folders, const std::vector<fs::path>& files,
                                        const GlobalSettings& global)
{
    std::vector<TakeFileRead> reads(files.size());
    if (files.empty())
        return reads;
    std::atomic<size_t> next{0};
    const auto readTheNextFiles = [&]
    {
        for (size_t i = next++; i < files.size(); i = next++)
        {
            LogHold hold;
            try
            {
                reads[i].Take = ReadTake(folders, files[i], global);
            }
            catch (...)
            {
                reads[i].Failure = std::current_exception();
            }
            reads[i].Lines = hold.Take();
        }
    };
    const size_t threads = std::clamp<size_t>(UsableCpus(), 1, files.size());
    std::vector<std::jthread> helpers;
    for (size_t i = 1; i < threads; ++i)
    {
        try
        {
            helpers.emplace_back(readTheNextFiles);
        }
        catch (const std::system_error&)
        {
            // Fewer threads read the same files.
            break;
        }
    }
    readTheNextFiles();
    helpers.clear();
    return reads;
}

}
