#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/NetworkPort.h"

namespace TessalyTest
{

struct PortHolder
{
    pid_t Pid;
    std::string Command;
};

// The processes with a socket bound to the port, from the kernel's socket tables and every
// process's open files; those of other users are missing when their files cannot be read.
std::vector<PortHolder> FindPortHolders(const NetworkPort& port);

// "pid 42 (python3)", several joined by ", ", or "an unknown process" when none is found.
std::string DescribePortHolders(const NetworkPort& port);

}
