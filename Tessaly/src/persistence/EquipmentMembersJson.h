#pragma once

#include "Tessaly/Equipment.h"
#include "persistence/CustomMembersJson.h"
#include "persistence/RecordMembersJson.h"

// The members of the equipment records, as the per-user packages and the take files both hold them.
namespace Tessaly
{

inline constexpr RecordMember<FrameRatePreset> PresetMembers[] = {
    {"Name", &FrameRatePreset::Name},
    {"Numerator", &FrameRatePreset::Numerator},
    {"Denominator", &FrameRatePreset::Denominator},
};
// A package's preset id is no field of the record; it is read between the name and the rate.
inline constexpr Members<FrameRatePreset> PresetName(PresetMembers, 1);
inline constexpr Members<FrameRatePreset> PresetRate(PresetMembers + 1, 2);

inline constexpr RecordMember<OutputFormat> FormatMembers[] = {
    {"ID", &OutputFormat::ID},
    {"Name", &OutputFormat::Name},
    {"Width", &OutputFormat::Width},
    {"Height", &OutputFormat::Height},
    {"HResolution", &OutputFormat::HResolution},
    {"VResolution", &OutputFormat::VResolution},
};

// The asset identifier's members sit beside these.
inline constexpr RecordMember<CameraProfile> CameraMembers[] = {
    {"Name", &CameraProfile::Name},
    {"SerialNumber", &CameraProfile::SerialNumber},
    {"Manufacturer", &CameraProfile::Manufacturer},
    {"OutputFormats", FixedListMember<&CameraProfile::OutputFormats>()},
    {"ColorSpace", &CameraProfile::ColorSpace},
};

}
