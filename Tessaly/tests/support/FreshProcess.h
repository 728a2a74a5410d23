#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace TessalyTest
{

// For a test that needs a process of its own (the core object is one per process and what it
// finds depends on the modules loaded). Under ctest every case already runs alone in its own
// process and this returns false at once. When the test binary runs several cases, the current
// one is run again alone in a new process, its outcome becomes this case's, and this returns true.
bool RanInFreshProcess();

// For a case that plays a second process of its own: the current case started again alone, with
// the variables given ("NAME=value") added to its environment and the descriptors given closed in
// it. A new process, not a fork: a fork taken while one of the core's threads allocates can leave
// the child's allocator locked. The child's pid, or 0 (with a failure) when it could not start.
pid_t StartCaseAgain(const std::vector<std::string>& variables, const std::vector<int>& closedInChild = {});

// The same for another case of this program, named "Suite.Name".
pid_t StartCase(const std::string& testName, const std::vector<std::string>& variables,
                const std::vector<int>& closedInChild = {});

}
