#pragma once

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/NetworkPort.h"

namespace TessalyTest
{

// Long enough for another test run's server to finish with a fixed port.
inline constexpr std::chrono::milliseconds PortWaitLimit = std::chrono::seconds(60);

// Waits until this process holds the port's lock in this network namespace (which another test
// run's case or a bench may hold) and the port could be bound as the system binds it (UDP on
// every address, TCP on 127.0.0.1 as a listener), for at most the limit; fails naming the port
// and the process that holds its lock or the port. The lock stays held until this process ends.
testing::AssertionResult WaitForFreePort(const NetworkPort& port, std::chrono::milliseconds limit = PortWaitLimit);

// The file whose lock the cases of every test run and the benches in this network namespace take
// for the port; it names the process that holds it.
std::filesystem::path PortLockFile(const NetworkPort& port);

// While set, the processes this one starts for its own case hold the port locks through it.
void HandPortLocksToChildren(bool handed);

}
