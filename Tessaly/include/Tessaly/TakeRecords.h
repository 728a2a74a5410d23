#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/Containers.h"
#include "Tessaly/CustomFbxProperty.h"
#include "Tessaly/String.h"

// The take records that cross the C API by pointer in caller-owned memory.
namespace Tessaly
{

// One named text of the take's metadata file.
struct CustomMetadata
{
    String Name;
    String Value;
};

// One named list of texts of the take's metadata file.
struct VectorCustomMetadata
{
    String Name;
    FixedArray<String, 16> Values;
};

// Standard deviations, in seconds of take time, of the Gaussian smoothing of each channel.
struct SmoothingSettings
{
    float Position = 0.0f;
    float Rotation = 0.0f;
    float FocalLength = 0.0f;
    float FocusDistance = 0.0f;
    float FStop = 0.0f;

    bool operator==(const SmoothingSettings& other) const = default;
};

static_assert(sizeof(CustomMetadata) == 32);
static_assert(sizeof(VectorCustomMetadata) == 280);
static_assert(offsetof(VectorCustomMetadata, Values) == 16);
static_assert(sizeof(SmoothingSettings) == 20);

}
