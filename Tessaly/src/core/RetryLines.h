#pragma once

#include "core/LogQueue.h"

namespace Tessaly
{

// Holds the lines its thread logs while it lives; drops them when a retry failed again, whose
// failure was told the first time, and passes on all others.
class RetryLines
{
public:
    explicit RetryLines(bool retry) : Retry(retry) {}
    ~RetryLines()
    {
        if (Retry && Failed)
            Hold.Take();
    }
    RetryLines(const RetryLines&) = delete;
    RetryLines& operator=(const RetryLines&) = delete;

    // Notes whether the work was done, and returns it.
    bool Outcome(bool done)
    {
        Failed = !done;
        return done;
    }

private:
    LogHold Hold;
    const bool Retry;
    bool Failed = false;
};

}
