#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Tessaly
{

// A name that stays one file name inside its folder: each control character and each of
// \ / : * ? " < > | becomes "_", and a name of dots alone (".", "..") becomes as many "_".
std::string SanitizeFileName(const std::string& name);

// path when it does not exist, else the first of "<stem>_2<ext>", "<stem>_3<ext>" ... that does not.
std::filesystem::path MakeUniquePath(const std::filesystem::path& path);
// The same with what counts as taken given.
std::filesystem::path MakeUniquePath(const std::filesystem::path& path,
                                     const std::function<bool(const std::filesystem::path&)>& isTaken);

// The files of an image sequence of the frames firstIndex..lastIndex (0 is the take's first
// frame): folder / take name / prefix + take name + "." + frame number + extension, the
// numbers counted from 1 and padded with "0" to the digits of the last. Empty when
// lastIndex is below firstIndex.
std::vector<std::filesystem::path> ImageSequencePaths(const std::filesystem::path& folder, const std::string& prefix,
                                                      const std::string& takeName, uint32_t firstIndex,
                                                      uint32_t lastIndex, const std::string& extension);

}
