#include "core/CoreLock.h"

#include <chrono>
#include <thread>

namespace Tessaly
{

std::recursive_mutex& CoreMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

std::unique_lock<std::recursive_mutex> LockCoreWhile(const std::atomic<bool>& running)
{
    // Polled rather than timed: the sanitizers see every try_lock, not every timed lock.
    std::unique_lock<std::recursive_mutex> lock(CoreMutex(), std::defer_lock);
    while (running && !lock.try_lock())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (lock.owns_lock() && !running)
        lock.unlock();
    return lock;
}

}
