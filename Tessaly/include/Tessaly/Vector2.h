#pragma once

#include <cstddef>

namespace Tessaly
{

// A lens's filmback dimensions and the constant of a two-component curve pair.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;
};

static_assert(sizeof(Vector2) == 8);
static_assert(offsetof(Vector2, x) == 0 && offsetof(Vector2, y) == 4);

}
