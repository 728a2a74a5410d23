#pragma once

#include <cstddef>

#include "Tessaly/Containers.h"
#include "Tessaly/LinearColor.h"
#include "Tessaly/String.h"

// The project's Simulcam records. Field order and widths are part of the C API.
namespace Tessaly
{

// Keying of the Simulcam media, one list per keyer input.
struct SimulcamMediaSettings
{
    DynamicArray<LinearColor> ChromaKeyColors;
    DynamicArray<LinearColor> DespillColors;
    DynamicArray<float> ChromaKeyParams;
    DynamicArray<float> DespillParams;
    DynamicArray<float> ErodeParams;
};

// The actors one Simulcam world keeps in front of, or cuts out of, the media.
struct SimulcamActorSettings
{
    DynamicArray<String> ForegroundActors;
    DynamicArray<String> HoldoutActors;
};

static_assert(sizeof(SimulcamMediaSettings) == 120);
static_assert(offsetof(SimulcamMediaSettings, ChromaKeyColors) == 0 &&
              offsetof(SimulcamMediaSettings, DespillColors) == 24 &&
              offsetof(SimulcamMediaSettings, ChromaKeyParams) == 48 &&
              offsetof(SimulcamMediaSettings, DespillParams) == 72 &&
              offsetof(SimulcamMediaSettings, ErodeParams) == 96);
static_assert(sizeof(SimulcamActorSettings) == 48);
static_assert(offsetof(SimulcamActorSettings, ForegroundActors) == 0 &&
              offsetof(SimulcamActorSettings, HoldoutActors) == 24);

}
