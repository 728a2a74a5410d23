#pragma once

#include <mutex>

namespace Tessaly
{

// The one process-wide lock over Main and everything reached from it. Re-entrant,
// because callbacks fire inside exports and call back into the API on that thread.
std::recursive_mutex& CoreMutex();

// Taken for the whole body of every export that reads or changes the core.
class CoreLock
{
public:
    CoreLock() : guard(CoreMutex()) {}

private:
    std::lock_guard<std::recursive_mutex> guard;
};

}
