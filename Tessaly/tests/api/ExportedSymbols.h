#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TessalyTest
{

// The names a 64-bit ELF shared library exports, read from its dynamic symbol table: the
// defined global, weak and unique symbols of default or protected visibility, sorted.
// Empty, with what went wrong in error, when the file is no such library.
std::vector<std::string> ExportedSymbols(const std::filesystem::path& library, std::string& error);

}
