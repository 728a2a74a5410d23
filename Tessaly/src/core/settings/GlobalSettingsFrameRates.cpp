/*
 * Keeps the frame-rate presets by numeric id. An edited or loaded preset first has its rate terms
 * settled, and one with unusable terms is logged and dropped. SetFrameRatePreset and
 * DeleteFrameRatePreset mark the section changed, while the add and clear methods, which fill and
 * empty the table, do not.
 */
#include <optional>
#include <string>
#include <utility>

#include "core/Log.h"
#include "core/settings/EquipmentKeys.h"
#include "core/settings/FrameRateTerms.h"
#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

namespace
{

constexpr char NoFrameRateIdLeft[] =
    "No frame-rate id is left: every id has been given out. The frame-rate preset was not added.";

bool SettleOrRefuse(FrameRatePreset& preset)
{
    if (SettleRateTerms(preset) != RateTerms::Unusable)
        return true;
    TESSALY_LOG(Level::Error, std::string("The frame rate ") + preset.Name.c_str() + " of " + RateText(preset) +
                                  " cannot be used: its terms must be whole numbers from 1 to " +
                                  std::to_string(MaxFrameRateTerm) + ". The frame-rate preset was not added.");
    return false;
}

}

uint32_t GlobalSettings::GetFrameRateIDByIndex(int32_t index) const
{
    return KeyAtIndex(FrameRates, index);
}

const FrameRatePreset* GlobalSettings::GetFrameRatePreset(uint32_t id) const
{
    const auto entry = FrameRates.find(id);
    return entry == FrameRates.end() ? nullptr : &entry->second;
}

uint32_t GlobalSettings::SetFrameRatePreset(uint32_t id, FrameRatePreset preset)
{
    if (Owner.IsRecording() && id == Recording.FrameRatePreset)
        return 0;
    // A numbered id is only replaced here; an unknown one is refused rather than created.
    if (!IsFreshKey(id) && !FrameRates.contains(id))
        return 0;
    if (preset.Name.len() == 0)
        preset.Name = "Unnamed FrameRate";
    // Must stay ahead of TakeFreshId, or a refused preset would use up an id.
    if (!SettleOrRefuse(preset))
        return 0;
    if (IsFreshKey(id))
    {
        const std::optional<uint32_t> fresh = TakeFreshId(NextFrameRateId);
        if (!fresh)
        {
            TESSALY_LOG(Level::Error, NoFrameRateIdLeft);
            return 0;
        }
        id = *fresh;
    }
    FrameRates.insert_or_assign(id, std::move(preset));
    Mark(GlobalSection::FrameRatePresets);
    return id;
}

bool GlobalSettings::DeleteFrameRatePreset(uint32_t id)
{
    // The preset chosen for recording is kept even when nothing is recording, so a deletion cannot
    // leave the recording settings naming a missing entry.
    if (id == Recording.FrameRatePreset)
        return false;
    Mark(GlobalSection::FrameRatePresets);
    return FrameRates.erase(id) != 0;
}

void GlobalSettings::ClearFrameRatePresets()
{
    FrameRates.clear();
    NextFrameRateId = 1;
}

void GlobalSettings::AddFrameRatePreset(uint32_t id, const FrameRatePreset& preset)
{
    // SettleOrRefuse takes a modifiable reference, so it works on a copy and the caller's preset
    // is left as it came.
    FrameRatePreset settled = preset;
    if (!SettleOrRefuse(settled))
        return;
    const std::optional<uint32_t> key = ClaimLoadedKey(NextFrameRateId, id);
    if (!key)
    {
        TESSALY_LOG(Level::Error, NoFrameRateIdLeft);
        return;
    }
    // A preset already under this key stays as it is.
    FrameRates.try_emplace(*key, std::move(settled));
}

}
