// Waits, for a bounded time, until the tracker service's fixed port is free, so a main-job test
// started while another program holds it fails saying so instead of running on a stranger's service.
#include <iostream>

#include "support/PortWait.h"

int main()
{
    const testing::AssertionResult free = TessalyTest::WaitForFreePort(TessalyTest::TrackerServicePort);
    if (free)
        return 0;
    std::cerr << free.message() << '\n';
    return 1;
}
