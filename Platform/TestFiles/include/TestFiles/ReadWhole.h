#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TestFiles
{

// The file's bytes as they are on disk; empty when it cannot be opened.
inline std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::stringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

}
