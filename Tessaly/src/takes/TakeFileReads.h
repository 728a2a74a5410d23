#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/FileSystem.h"
#include "core/LogQueue.h"

namespace Tessaly
{

class GlobalSettings;
class Recording;

// One take file read and built: the take (null when the file is no take), the lines its reading
// logged, and what it threw.
struct TakeFileRead
{
    std::unique_ptr<Recording> Take;
    std::vector<LogEntry> Lines;
    std::exception_ptr Failure;
};

// Reads and builds the takes of the files side by side, one result per file in the files' order.
// Nothing is logged here: each result holds its lines for the caller to release in its order.
std::vector<TakeFileRead> ReadTakeFiles(const FolderSet& folders, const std::vector<std::filesystem::path>& files,
                                        const GlobalSettings& global);

}
