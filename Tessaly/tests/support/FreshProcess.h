#pragma once

namespace TessalyTest
{

// For a test that needs a process of its own (the core object is one per process and what it
// finds depends on the modules loaded). Under ctest every case already runs alone in its own
// process and this returns false at once. When the test binary runs several cases, the current
// one is run again alone in a new process, its outcome becomes this case's, and this returns true.
bool RanInFreshProcess();

}
