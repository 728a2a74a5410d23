#pragma once

#include <sys/types.h>

namespace TessalyTest
{

// The process has ended; an orphan whose reaper has not looked yet counts as ended.
bool ProcessGone(pid_t pid);

}
