#pragma once

#include <array>
#include <string_view>

namespace Tessaly
{

// Extensions of a take's captured video files, each with its leading dot. Matched byte for
// byte: an upper-case extension is not a take video.
extern const std::array<std::string_view, 3> VideoFileExtensions;

// Names of the companion link's UDP peer start-up results, indexed by result code.
extern const std::array<std::string_view, 12> StartupResultNames;

}
