#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/FileSystem.h"

namespace Tessaly
{

// Keeps the text of a file its reader refused as "<file name>.unreadable" beside it, before any
// save can write over the file. The kept copy's path as given, or nothing when the write failed
// (which logs why).
std::optional<std::filesystem::path> KeepUnreadableCopy(const FolderSet& folders, const std::filesystem::path& file,
                                                        const std::string& text, int32_t location);

}
