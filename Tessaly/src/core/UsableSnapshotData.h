#pragma once

#include "Tessaly/SnapshotData.h"

namespace Tessaly
{

// Going to or restoring a snapshot puts its numbers on the live camera and into the project,
// where one NaN stays for good: every number of the record must be finite, and no rotation zero.
bool IsUsableSnapshotData(const SnapshotData& data);

}
