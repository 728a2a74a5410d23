/*
 * Fills the four equipment maps from constants, numbering table rows from 1, so that a row's
 * position is its id. Each filler empties its map, inserts the entries directly, without marking a
 * section or firing a callback, and leaves the map's next id just past the last one used. Entries
 * made afterwards therefore never land on a built-in id.
 */
#include <iterator>

#include "core/settings/GlobalSettings.h"

// The equipment every per-user store starts with, so that a camera can be set up
// before the operator has made any profile of their own.
namespace Tessaly
{

namespace
{

// Handed on as the last argument of the lens profile's constructor. In the table the 0 rows have
// equal focal limits and the 1 rows a range.
constexpr uint8_t Prime = 0;
constexpr uint8_t Zoom = 1;

// The name is a plain pointer so that the whole table can be constexpr; the profile itself is
// built from the row on each fill.
struct BuiltInLens
{
    const char* Name;
    float MinFocalLength;
    float MaxFocalLength;
    float MinFStop;
    float MaxFStop;
    uint8_t FocusType;
};

// Moving a row changes which lens an id means: the first row is 1 and "Universal Zoom", the ninth,
// is 9.
constexpr BuiltInLens LensTable[] = {
    {"12mm Prime f/2.8", 12.0f, 12.0f, 2.8f, 22.0f, Prime},
    {"30mm Prime f/1.4", 30.0f, 30.0f, 1.4f, 22.0f, Prime},
    {"50mm Prime f/1.8", 50.0f, 50.0f, 1.8f, 22.0f, Prime},
    {"85mm Prime f/1.8", 85.0f, 85.0f, 1.8f, 22.0f, Prime},
    {"105mm Prime f/2", 105.0f, 105.0f, 2.0f, 22.0f, Prime},
    {"200mm Prime f/2", 200.0f, 200.0f, 2.0f, 22.0f, Prime},
    {"24-70mm Zoom f/2.8", 24.0f, 70.0f, 2.8f, 22.0f, Zoom},
    {"70-200mm Zoom f/2.8", 70.0f, 200.0f, 2.8f, 22.0f, Zoom},
    {"Universal Zoom", 4.0f, 1000.0f, 1.2f, 22.0f, Zoom},
};

struct BuiltInFormat
{
    const char* Name;
    float Width;  // millimetres
    float Height; // millimetres
    int32_t HResolution;
    int32_t VResolution;
};

// The resolutions of "Super 16mm" and "Full Frame DSLR" are kept as operators have
// always had them, odd as they look.
constexpr BuiltInFormat FormatTable[] = {
    {"16:9 Film", 24.0f, 13.5f, 1920, 1080},
    {"16:9 Digital Film", 23.76f, 13.365f, 1920, 1080},
    {"16:9 DSLR", 36.0f, 20.25f, 1920, 1080},
    {"Super 8mm", 5.79f, 4.01f, 1559, 1080},
    {"Super 16mm", 12.52f, 7.58f, 1784, 1800},
    {"Super 35mm", 24.89f, 18.66f, 2881, 2160},
    {"35mm Academy", 21.946f, 16.002f, 2962, 2160},
    {"35mm Full Aperture", 24.892f, 18.9121f, 2843, 2160},
    {"35mm VistaVision", 37.719f, 25.146f, 3154, 2160},
    {"IMAX 70mm", 70.41f, 56.63f, 2686, 2160},
    {"APS-C (Canon)", 22.2f, 14.8f, 3240, 2160},
    {"Full Frame DSLR", 36.0f, 24.0f, 2160, 3240},
    {"Micro Four Thirds", 17.3f, 13.0f, 1437, 1080},
};

struct BuiltInFrameRate
{
    const char* Name;
    uint64_t Numerator;
    uint64_t Denominator;
};

// The fractional rates are kept as exact ratios: 24000/1001 is 23.976023..., which the rounded
// name does not hold.
constexpr BuiltInFrameRate FrameRateTable[] = {
    {"12", 12, 1},  {"15", 15, 1},  {"23.976", 24000, 1001}, {"24", 24, 1},   {"29.97", 30000, 1001}, {"30", 30, 1},
    {"48", 48, 1},  {"50", 50, 1},  {"60", 60, 1},           {"100", 100, 1}, {"120", 120, 1},        {"240", 240, 1},
};

// The next ids are set from these constants. A tenth lens with the constant still at 9 would take
// id 10, the very id the next fresh lens is given.
static_assert(std::size(LensTable) == GlobalSettings::LastBuiltInLensId);
static_assert(std::size(FormatTable) == GlobalSettings::LastBuiltInFormatId);

constexpr const char* GenericCameraName = "Vantor Generic Camera";
constexpr const char* GenericCameraSerialNumber = "N/A";

}

// The camera must come after the formats, because its list is read from the format map. The other
// way round, a store being constructed would get a camera with no formats.
void GlobalSettings::AddBuiltInPresets()
{
    AddBuiltInLenses();
    AddBuiltInFormats();
    AddBuiltInCamera();
    AddBuiltInFrameRates();
}

// The built-in lenses are stored as made, without sanitizing.
void GlobalSettings::AddBuiltInLenses()
{
    Lenses.clear();
    uint32_t id = 1;
    for (const BuiltInLens& lens : LensTable)
    {
        LensProfile profile(lens.Name, lens.MinFocalLength, lens.MaxFocalLength, lens.MinFStop, lens.MaxFStop,
                            lens.FocusType);
        // Set before the insert, so that the stored profile carries the same identifier as its
        // key.
        profile.AssetIdentifier = AssetIdentifier{id, {}};
        Lenses.emplace(profile.AssetIdentifier, profile);
        ++id;
    }
    NextLensId = LastBuiltInLensId + 1;
}

void GlobalSettings::AddBuiltInFormats()
{
    Formats.clear();
    uint32_t id = 1;
    for (const BuiltInFormat& format : FormatTable)
    {
        Formats.emplace(id, OutputFormat{format.Name, format.Width, format.Height, format.HResolution,
                                         format.VResolution, id});
        ++id;
    }
    NextFormatId = LastBuiltInFormatId + 1;
}

// The generic camera offers every built-in format, in ascending id order.
void GlobalSettings::AddBuiltInCamera()
{
    CameraProfile camera;
    camera.Name = GenericCameraName;
    camera.SerialNumber = GenericCameraSerialNumber;
    // The ascending order comes from the format map being a std::map; an unordered map would list
    // the ids arbitrarily.
    for (const auto& [id, format] : Formats)
        camera.OutputFormats.Add(id);
    camera.AssetIdentifier = AssetIdentifier{LastBuiltInCameraId, {}};
    Cameras.clear();
    Cameras.emplace(camera.AssetIdentifier, camera);
    NextCameraId = LastBuiltInCameraId + 1;
}

void GlobalSettings::AddBuiltInFrameRates()
{
    FrameRates.clear();
    uint32_t id = 1;
    for (const BuiltInFrameRate& rate : FrameRateTable)
    {
        FrameRates.emplace(id, FrameRatePreset{rate.Name, rate.Numerator, rate.Denominator});
        ++id;
    }
    // Taken from the loop and not from a constant: after twelve rows it is 13, and it follows the
    // table when rows are added.
    NextFrameRateId = id;
}

}
