/*
 * Builds the paths that exported images are written to. Names are first made fit to be a single
 * path component, then a whole sequence's paths are worked out in one go from its frame range. A
 * path that is already taken gets a counted suffix, and the caller may supply its own test of what
 * counts as taken.
 */
#include "takes/export/ImageSequencePaths.h"

#include <algorithm>

#include "core/FileSystem.h"

namespace Tessaly
{

std::string SanitizeFileName(const std::string& name)
{
    std::string sanitized = name;
    for (char& c : sanitized)
        if (FileSystem::IsUnsafeInFileName(c))
            c = '_';
    // "." and ".." would name the folder itself or its parent.
    if (!sanitized.empty() && std::all_of(sanitized.begin(), sanitized.end(), [](char c) { return c == '.'; }))
        std::fill(sanitized.begin(), sanitized.end(), '_');
    return sanitized;
}

std::filesystem::path MakeUniquePath(const std::filesystem::path& path)
{
    return MakeUniquePath(path, [](const std::filesystem::path& candidate) {
        // With an error code exists does not throw; a query that fails returns false, so that
        // candidate counts as free.
        std::error_code error;
        return std::filesystem::exists(candidate, error);
    });
}

std::filesystem::path MakeUniquePath(const std::filesystem::path& path,
                                     const std::function<bool(const std::filesystem::path&)>& isTaken)
{
    if (!isTaken(path))
        return path;
    const std::filesystem::path folder = path.parent_path();
    // Only the last extension is split off: "a.b.png" is followed by "a.b_2.png".
    const std::string stem = path.stem().string();
    const std::string extension = path.extension().string();
    for (uint64_t n = 2;; ++n)
    {
        std::filesystem::path candidate = folder / (stem + "_" + std::to_string(n) + extension);
        if (!isTaken(candidate))
            return candidate;
    }
}

std::vector<std::filesystem::path> ImageSequencePaths(const std::filesystem::path& folder, const std::string& prefix,
                                                      const std::string& takeName, uint32_t firstIndex,
                                                      uint32_t lastIndex, const std::string& extension)
{
    std::vector<std::filesystem::path> paths;
    if (lastIndex < firstIndex)
        return paths;
    const std::filesystem::path takeFolder = folder / SanitizeFileName(takeName);
    // Widened before adding, since the highest 32-bit index plus 1 would wrap to 0.
    const uint64_t last = uint64_t{lastIndex} + 1;
    // Indices 8..11 give the numbers 9..12, so two digits and "09" first. No number exceeds last,
    // so the padding length below cannot go negative.
    const size_t digits = std::to_string(last).size();
    paths.reserve(last - firstIndex);
    for (uint64_t number = uint64_t{firstIndex} + 1; number <= last; ++number)
    {
        std::string padded = std::to_string(number);
        padded.insert(0, digits - padded.size(), '0');
        paths.push_back(takeFolder / SanitizeFileName(prefix + takeName + "." + padded + extension));
    }
    return paths;
}

}
