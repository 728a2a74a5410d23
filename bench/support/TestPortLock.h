// A fixed port of the machine's (the companion app's discovery port, the tracker service's),
// taken as the test cases take it: a bench that serves it waits for the port's lock and the
// port, and holds the lock until it ends, so that it and a test case in this network namespace
// never take the port from each other.
#pragma once

#include <string>

#include "support/NetworkPort.h"
#include "support/PortWait.h"

namespace VantorBench
{

// Empty once this process holds the port; else why it could not, naming the holder.
inline std::string TakePortAsTheTestsDo(const TessalyTest::NetworkPort& port)
{
    const testing::AssertionResult free = TessalyTest::WaitForFreePort(port);
    return free ? std::string() : std::string(free.message());
}

}
