/*
 * Writes the refused text to a sibling file, leaving the original untouched.
 */
#include "persistence/UnreadableCopy.h"

namespace Tessaly
{

std::optional<std::filesystem::path> KeepUnreadableCopy(const FolderSet& folders, const std::filesystem::path& file,
                                                        const std::string& text, int32_t location)
{
    std::filesystem::path kept = file;
    // Appends to the whole name without a separator: "a.json" becomes "a.json.unreadable".
    kept += ".unreadable";
    if (!FileSystem::Write(folders, kept, text, location))
        return std::nullopt;
    return kept;
}

}
