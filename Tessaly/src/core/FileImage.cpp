/*
 * Builds a file's content as an ordered list of runs, and sizes, joins or lists them through
 * Run::Bytes, which hides whether a run is held or referred to.
 */
#include "core/FileImage.h"

#include <utility>

namespace Tessaly
{

void FileImage::Append(std::string_view bytes)
{
    // Only a held run can grow, so Append, Refer, Append gives three runs and the byte order is
    // kept.
    if (Parts.empty() || !Parts.back().IsHeld)
        Parts.push_back({});
    Parts.back().Held.append(bytes);
}

void FileImage::Hold(std::string&& bytes)
{
    Parts.push_back({std::move(bytes), {}, true});
}

void FileImage::Refer(std::string_view bytes)
{
    if (!bytes.empty())
        Parts.push_back({{}, bytes, false});
}

size_t FileImage::Size() const
{
    size_t size = 0;
    for (const Run& run : Parts)
        size += run.Bytes().size();
    return size;
}

std::string FileImage::Join() const
{
    std::string joined;
    joined.reserve(Size());
    for (const Run& run : Parts)
        joined.append(run.Bytes());
    return joined;
}

std::vector<std::string_view> FileImage::Runs() const
{
    std::vector<std::string_view> runs;
    runs.reserve(Parts.size());
    for (const Run& run : Parts)
        runs.push_back(run.Bytes());
    return runs;
}

}
