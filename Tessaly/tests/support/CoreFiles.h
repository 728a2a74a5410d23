// The files the core writes for its user and for a project. A test program that runs several
// cases against its one core removes them between cases, so that each case's initialisation
// finds none, as in a fresh home.
#pragma once

#include <filesystem>
#include <system_error>

namespace TessalyTest
{

inline void RemoveCoreFiles(const std::filesystem::path& UserDataFolder, const std::filesystem::path& ProjectFolder)
{
    std::error_code Ignored;
    for (const std::filesystem::path& Written : {UserDataFolder / "Corvel", ProjectFolder / "ProjectSettings.cfg",
                                                 ProjectFolder / "Recordings", ProjectFolder / "Snapshots"})
        std::filesystem::remove_all(Written, Ignored);
}

}
