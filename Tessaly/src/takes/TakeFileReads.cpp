#include "takes/TakeFileReads.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>
#include <thread>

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
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, files.size());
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
