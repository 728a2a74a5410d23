#pragma once

#include <cstddef>
#include <cstdint>

namespace Tessaly
{

// RGBA pixels, four bytes each, rows packed; owned by whoever hands it over.
struct ViewportImage
{
    uint8_t* Data = nullptr;
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t Flipped = 0; // bit 0: rows stored bottom-up
};

static_assert(sizeof(ViewportImage) == 16);
static_assert(offsetof(ViewportImage, Width) == 8 && offsetof(ViewportImage, Height) == 10 &&
              offsetof(ViewportImage, Flipped) == 12);

}
