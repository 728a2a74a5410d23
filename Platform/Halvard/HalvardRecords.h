// The two records the core hands the product by address, declared as the product declares them:
// the product links nothing of the core, so only the layout is shared.
#pragma once

#include <cstdint>

namespace Halvard
{

// The core's byte string: the characters, then their count.
struct String
{
    const char* Characters;
    uint32_t Length;
};

// A collaboration checkpoint: two NUL-terminated texts of 256 bytes, then two counts (520 bytes).
struct ShotTrackingCheckpoint
{
    char SnapshotName[256];
    char SnapshotLevel[256];
    uint32_t NumAssetChanges;
    uint32_t CheckpointIdentifier;
};

}
