/*
 * Carries up to five overlays in one flat block without pointers, so the whole set can be copied
 * as plain bytes.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/LinearColor.h"

namespace Tessaly
{

// One composition overlay, kept exactly as the host hands it over.
struct OverlayEntry
{
    int32_t Type = 0;
    uint8_t Enabled = 0;
    LinearColor Tint;
    float Value1 = 0.0f;
    float Value2 = 0.0f;
};

struct OverlayData
{
    // Sizes the array and so fixes the layout: 5 entries of 32 bytes put Count at 160, and another
    // value fails the assertions below.
    static constexpr int32_t MaxEntries = 5;

    OverlayEntry Entries[MaxEntries]{};
    int32_t Count = 0; // 0 to MaxEntries
};

static_assert(sizeof(OverlayEntry) == 32);
static_assert(offsetof(OverlayEntry, Type) == 0 && offsetof(OverlayEntry, Enabled) == 4 &&
              offsetof(OverlayEntry, Tint) == 8 && offsetof(OverlayEntry, Value1) == 24 &&
              offsetof(OverlayEntry, Value2) == 28);
static_assert(sizeof(OverlayData) == 164);
static_assert(offsetof(OverlayData, Entries) == 0 && offsetof(OverlayData, Count) == 160);

}
