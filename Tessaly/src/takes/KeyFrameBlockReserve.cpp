/*
 * Keeps up to sixteen keyframe blocks ready, filled by a background thread, so that a taker seldom
 * has to allocate. Take pops a block and wakes the thread, which tops the reserve up again and
 * then sleeps. The mutex guards the list and the stop flag, and a block taken belongs to the
 * caller.
 */
#include "takes/KeyFrameBlockReserve.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace Tessaly
{

namespace
{

class KeyFrameBlockReserve
{
public:
    KeyFrameBlockReserve()
    {
        Ready.reserve(ReadyBlocks);
        Filler = std::thread([this] { Fill(); });
    }

    ~KeyFrameBlockReserve()
    {
        {
            // Set under the mutex, so the filler cannot miss it between testing the flag and
            // starting to wait.
            const std::lock_guard lock(Mutex);
            Stopping = true;
        }
        Wake.notify_one();
        Filler.join();
        for (void* block : Ready)
            ::operator delete(block);
    }

    KeyFrameBlockReserve(const KeyFrameBlockReserve&) = delete;
    KeyFrameBlockReserve& operator=(const KeyFrameBlockReserve&) = delete;

    void* Take()
    {
        void* block = nullptr;
        {
            // A reserve busy filling is passed by, not waited for.
            const std::unique_lock lock(Mutex, std::try_to_lock);
            if (lock && !Ready.empty())
            {
                block = Ready.back();
                Ready.pop_back();
            }
        }
        // This fresh block is not zeroed as the reserve's are, so callers cannot count on its
        // contents.
        if (block == nullptr)
            return ::operator new(KeyFrameBlockBytes);
        Wake.notify_one();
        return block;
    }

private:
    void Fill()
    {
        std::unique_lock lock(Mutex);
        while (!Stopping)
        {
            if (Ready.size() >= ReadyBlocks)
            {
                // The loop tests the flag and the size again, so a spurious wake does no harm.
                Wake.wait(lock);
                continue;
            }
            // Allocating and zeroing run unlocked, so takers can still pop meanwhile. Only this
            // thread adds blocks, so the size tested above cannot have grown.
            lock.unlock();
            void* block = ::operator new(KeyFrameBlockBytes);
            std::memset(block, 0, KeyFrameBlockBytes);
            lock.lock();
            Ready.push_back(block);
        }
    }

    // A take's four lists use one block in seconds; a smoothing pass takes them faster than the
    // thread writes them and falls back to fresh ones.
    static constexpr size_t ReadyBlocks = 16;

    std::mutex Mutex;
    std::condition_variable Wake;
    std::vector<void*> Ready;
    bool Stopping = false;
    std::thread Filler;
};

KeyFrameBlockReserve& Reserve()
{
    static KeyFrameBlockReserve reserve;
    return reserve;
}

}

void PrepareKeyFrameBlocks()
{
    // Building the static starts the filler thread ahead of the first take.
    Reserve();
}

void* TakeKeyFrameBlock()
{
    return Reserve().Take();
}

}
