#include "service/ServiceRig.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "support/PortWait.h"

namespace TessalyTest
{

namespace
{

constexpr const char* PortHeldByParent = "VANTOR_TRACKER_SERVICE_PORT_HELD";

}

TrackerServiceTest::TrackerServiceTest()
{
    if (std::getenv(PortHeldByParent))
        return;
    const std::filesystem::path lock = std::filesystem::temp_directory_path() / "vantor-tracker-service-port.lock";
    PortLock = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (PortLock >= 0)
        ::flock(PortLock, LOCK_EX);
}

TrackerServiceTest::~TrackerServiceTest()
{
    if (PortLock >= 0)
        ::close(PortLock);
}

void TrackerServiceTest::SetUp()
{
    ASSERT_TRUE(WaitForFreePort(TrackerServicePort));
}

void TrackerServiceTest::HandPortToChildren(bool handed)
{
    if (handed)
        ::setenv(PortHeldByParent, "1", 1);
    else
        ::unsetenv(PortHeldByParent);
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
