/*
 * Keeps the output formats by numeric id. SetOutputFormat refuses what it may not touch, raises
 * the values to usable bounds, and only then takes a new id and stores, so a refused edit uses up
 * no id. Setting and deleting mark the section changed and can fire OnSensorsModified;
 * AddOutputFormat and ClearOutputFormats, which fill and empty the table, do neither.
 */
#include <optional>
#include <string>
#include <utility>

#include "core/Log.h"
#include "core/settings/EquipmentKeys.h"
#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

namespace
{

constexpr float SmallestFilmback = 0.01f; // millimetres

constexpr char NoFormatIdLeft[] =
    "No output format id is left: every id has been given out. The output format was not added.";

// Written so that a NaN gives way to the bound.
float AtLeast(float value, float bound)
{
    // Comparing NaN gives false, so the bound is returned; a test of value < bound would let the
    // NaN through.
    return value >= bound ? value : bound;
}

int32_t AtLeastZero(int32_t value)
{
    return value < 0 ? 0 : value;
}

}

uint32_t GlobalSettings::GetFormatIDByIndex(int32_t index) const
{
    return KeyAtIndex(Formats, index);
}

const OutputFormat* GlobalSettings::GetOutputFormat(uint32_t id) const
{
    const auto entry = Formats.find(id);
    return entry == Formats.end() ? nullptr : &entry->second;
}

// A format of 0 by 24 with a resolution of -1 by 1080 is stored as 0.01 by 24 and 0 by 1080.
OutputFormat GlobalSettings::StoredOutputFormat(OutputFormat format)
{
    if (format.Name.len() == 0)
        format.Name = "Unnamed Format";
    format.Width = AtLeast(format.Width, SmallestFilmback);
    format.Height = AtLeast(format.Height, SmallestFilmback);
    format.HResolution = AtLeastZero(format.HResolution);
    format.VResolution = AtLeastZero(format.VResolution);
    return format;
}

uint32_t GlobalSettings::SetOutputFormat(uint32_t id, OutputFormat format)
{
    if (Owner.IsRecording() && id == Owner.EquippedCamera().OutputFormat)
        return 0;
    // Key and record must carry the same id, for a new format too, so that an entry's ID agrees
    // with its key.
    if (format.ID != id)
    {
        TESSALY_LOG(Level::Error, "Error: Setting output format with mismatching IDS: " + std::to_string(id) + " vs " +
                                      std::to_string(format.ID));
        return 0;
    }
    if (!IsFreshKey(id) && !Formats.contains(id))
        return 0;

    format = StoredOutputFormat(std::move(format));
    // Read before id is overwritten, because the callback below depends on it: replacing a format
    // fires nothing.
    const bool fresh = IsFreshKey(id);
    if (fresh)
    {
        const std::optional<uint32_t> next = TakeFreshId(NextFormatId);
        if (!next)
        {
            TESSALY_LOG(Level::Error, NoFormatIdLeft);
            return 0;
        }
        id = *next;
        format.ID = id;
    }
    Formats.insert_or_assign(id, std::move(format));
    Mark(GlobalSection::OutputFormats);
    if (fresh)
        Fire(OnSensorsModified);
    return id;
}

bool GlobalSettings::DeleteOutputFormat(uint32_t id)
{
    // The equipped format is locked even when nothing is recording, unlike in SetOutputFormat.
    if (id == Owner.EquippedCamera().OutputFormat || id <= LastBuiltInFormatId)
        return false;
    Mark(GlobalSection::OutputFormats);
    Fire(OnSensorsModified);
    // The next format id stays where it is: a take or a snapshot may still name this id.
    if (Formats.erase(id) == 0)
        return false;
    RemoveFormatFromCameras(id);
    return true;
}

const OutputFormat* GlobalSettings::FindOutputFormatByName(const String& name) const
{
    for (const auto& [id, format] : Formats)
        if (format.Name == name)
            return &format;
    return nullptr;
}

void GlobalSettings::ClearOutputFormats()
{
    Formats.clear();
    NextFormatId = 1;
}

void GlobalSettings::AddOutputFormat(OutputFormat* format)
{
    if (format == nullptr)
        return;
    const std::optional<uint32_t> key = ClaimLoadedKey(NextFormatId, format->ID);
    if (!key)
    {
        TESSALY_LOG(Level::Error, NoFormatIdLeft);
        return;
    }
    // Written back to the caller's object, so the record and its key agree whatever id was
    // claimed.
    format->ID = *key;
    // An entry already under this key stays as it is.
    Formats.try_emplace(format->ID, *format);
}

}
