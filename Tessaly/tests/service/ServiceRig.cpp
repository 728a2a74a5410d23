/*
 * Readies the tracker service's port before a test and lets a test substitute its own service
 * program.
 */
#include "service/ServiceRig.h"

#include "support/PortWait.h"

namespace TessalyTest
{

void TrackerServiceTest::SetUp()
{
    // A failed wait is fatal, so gtest skips the test body.
    ASSERT_TRUE(WaitForFreePort(TrackerServicePort));
}

void TrackerServiceTest::HandPortToChildren(bool handed)
{
    HandPortLocksToChildren(handed);
}

std::filesystem::path TrackerServiceTest::ServiceFolder()
{
    return std::filesystem::path(POSEHUB_PATH).parent_path();
}

void TrackerServiceTest::PlaceAsService(const TempFolder& folder, const std::filesystem::path& program)
{
    std::filesystem::create_symlink(program, folder / "posehub");
}

}
