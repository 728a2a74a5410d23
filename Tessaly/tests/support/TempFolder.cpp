/*
 * Creates a uniquely named folder at construction and deletes its tree at destruction.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace TessalyTest
{

TempFolder::TempFolder()
{
    // mkdtemp writes the final name over the X's in this buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed for " + pattern);
    path = pattern;
}

TempFolder::~TempFolder()
{
    // Keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}
