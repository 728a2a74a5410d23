/*
 * Turns raw input into text, aborts on failed checks and empties the log queue.
 */
#include "FuzzStores.h"

#include <cstdio>
#include <cstdlib>

#include "core/LogQueue.h"

namespace TessalyFuzz
{

std::string Text(const uint8_t* data, size_t size)
{
    // The explicit size keeps zero bytes within the input.
    return std::string(reinterpret_cast<const char*>(data), size);
}

void Require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void DrainLog()
{
    Tessaly::LogEntry entry;
    // Any result other than Line ends the loop.
    while (Tessaly::LogQueue::TakeFront(UINT64_MAX, entry) == Tessaly::LogQueue::Taken::Line)
    {
    }
}

}
