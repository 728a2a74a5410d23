#pragma once

#include <cstdint>

namespace Tessaly
{

// Counts every change to what the master-sequence settings of a take or of the review read: a
// take's own settings, the takes the table holds, the take in review and the review's override.
// Writers note a change while they hold the core's lock, after or while they write; a reader that
// sees the count it saw before may keep what it read then, without taking the lock.
void NoteMasterSequenceChange();
uint64_t GetMasterSequenceChangeCount();

}
