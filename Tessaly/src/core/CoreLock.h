#pragma once

#include <atomic>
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

// For a listener thread that its owner stops and joins while holding the core lock: waits for
// the lock only while running holds, so that join never waits on the thread. The lock is not
// owned when running was cleared first.
std::unique_lock<std::recursive_mutex> LockCoreWhile(const std::atomic<bool>& running);

}
