#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/Containers.h"
#include "Tessaly/LensProfile.h"
#include "Tessaly/SceneRecords.h"
#include "Tessaly/String.h"

// The entries of the equipment maps, which every take also copies.
namespace Tessaly
{

struct OutputFormat
{
    String Name;
    float Width = 0.0f;  // filmback, millimetres
    float Height = 0.0f; // filmback, millimetres
    int32_t HResolution = 0;
    int32_t VResolution = 0;
    uint32_t ID = 0;

    // The id is the format's key in its map, not part of what the format is.
    bool operator==(const OutputFormat& other) const
    {
        return Name == other.Name && Width == other.Width && Height == other.Height &&
               HResolution == other.HResolution && VResolution == other.VResolution;
    }
};

// The rate is Numerator / Denominator.
struct FrameRatePreset
{
    String Name = "30";
    uint64_t Numerator = 30000;
    uint64_t Denominator = 1000;
};

struct CameraProfile
{
    String Name;
    String SerialNumber;
    FixedArray<uint32_t, 16> OutputFormats; // ids of output formats
    String ColorSpace;
    String Manufacturer;
    Tessaly::AssetIdentifier AssetIdentifier;
};

static_assert(sizeof(OutputFormat) == 40);
static_assert(offsetof(OutputFormat, Width) == 16 && offsetof(OutputFormat, Height) == 20 &&
              offsetof(OutputFormat, HResolution) == 24 && offsetof(OutputFormat, VResolution) == 28 &&
              offsetof(OutputFormat, ID) == 32);
static_assert(sizeof(FrameRatePreset) == 32);
static_assert(offsetof(FrameRatePreset, Numerator) == 16 && offsetof(FrameRatePreset, Denominator) == 24);
static_assert(sizeof(CameraProfile) == 160);
static_assert(offsetof(CameraProfile, SerialNumber) == 16 && offsetof(CameraProfile, OutputFormats) == 32 &&
              offsetof(CameraProfile, ColorSpace) == 104 && offsetof(CameraProfile, Manufacturer) == 120 &&
              offsetof(CameraProfile, AssetIdentifier) == 136);

}
