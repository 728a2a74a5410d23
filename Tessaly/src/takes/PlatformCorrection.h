#pragma once

#include "Tessaly/Maths.h"

namespace Tessaly
{

// Where a take's platform stood at the take's start, as one reader's corrections found it (the
// review's, or one export's): the channels an additive take did not keep stay there. Each reader
// keeps its own, so that an export leaves what the review later gives as it was.
struct PlatformStart
{
    Vector Position;
    Quaternion Rotation;
    // Until a correction at the start has been seen, the first one stands for it.
    bool Seen = false;
};

}
