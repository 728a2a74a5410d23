#pragma once

#include <cstddef>

namespace Tessaly
{

// The size of the streamed viewport in pixels. Passed by value as one 64-bit argument:
// width in the low half, height in the high half.
struct ViewportSize
{
    float Width = 0.0f;
    float Height = 0.0f;
};

static_assert(sizeof(ViewportSize) == 8);
static_assert(offsetof(ViewportSize, Width) == 0 && offsetof(ViewportSize, Height) == 4);

}
