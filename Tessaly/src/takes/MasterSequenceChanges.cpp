#include "takes/MasterSequenceChanges.h"

#include <atomic>

namespace Tessaly
{

namespace
{

// One count for the process: a core made again starts with new takes, which count anew.
std::atomic<uint64_t> MasterSequenceChanges{0};

}

void NoteMasterSequenceChange()
{
    MasterSequenceChanges.fetch_add(1, std::memory_order_release);
}

uint64_t GetMasterSequenceChangeCount()
{
    return MasterSequenceChanges.load(std::memory_order_acquire);
}

}
