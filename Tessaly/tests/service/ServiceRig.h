#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace TessalyTest
{

// For the tests of the tracker service, which listens at one fixed port: holds that port for
// the test against every other process that runs such tests (ctest keeps its own ones apart,
// the port's machine-wide lock also keeps apart those of several test runs at once), and waits
// for any other program to let it go.
class TrackerServiceTest : public testing::Test
{
protected:
    void SetUp() override;

    // The built service program's folder, the core's own.
    static std::filesystem::path ServiceFolder();
    // While set, the test processes this one starts hold the port through it.
    static void HandPortToChildren(bool handed);
    // A folder whose "posehub" is the given program.
    static void PlaceAsService(const TempFolder& folder, const std::filesystem::path& program);
};

}
