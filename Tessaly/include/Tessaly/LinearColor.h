#pragma once

#include <cstddef>

namespace Tessaly
{

// Linear-light colour, as the keyer colours and the overlay tints carry it.
struct LinearColor
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;
};

static_assert(sizeof(LinearColor) == 16);
static_assert(offsetof(LinearColor, R) == 0 && offsetof(LinearColor, G) == 4 && offsetof(LinearColor, B) == 8 &&
              offsetof(LinearColor, A) == 12);

}
