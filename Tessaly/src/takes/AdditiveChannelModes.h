#pragma once

#include <cstdint>

// The bits of an additive take's channel setting (location, rotation and each lens value).
namespace Tessaly::AdditiveChannelMode
{

// The base take's values stay.
inline constexpr uint8_t Keep = 1;
// The live camera's change is added.
inline constexpr uint8_t AddLive = 2;

}
