#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "core/FileSystem.h"

namespace Tessaly
{

// The number of a project sub-folder's files of one extension, as a fresh count gives it, listed
// again only when the folder's entries may have changed since the last listing: while the folder
// is left alone a count looks at the folder once, however many files it holds. The folder is
// known by its identity on disk, whatever path leads to it.
class FolderFileCount
{
public:
    FolderFileCount(std::filesystem::path subFolder, std::string extension)
        : SubFolder(std::move(subFolder)), Extension(std::move(extension))
    {
    }

    // 0 when the folder does not exist.
    uint32_t Count(const FolderSet& folders);

private:
    const std::filesystem::path SubFolder;
    const std::string Extension;
    // Taken just before the last listing; none when that listing is not to be trusted again.
    std::optional<FileSystem::FolderStamp> ListedStamp;
    uint32_t Files = 0;
};

}
