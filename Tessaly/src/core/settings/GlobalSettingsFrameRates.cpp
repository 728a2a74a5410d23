#include <algorithm>
#include <optional>
#include <utility>

#include "core/Log.h"
#include "core/settings/EquipmentKeys.h"
#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

namespace
{

constexpr char NoFrameRateIdLeft[] =
    "No frame-rate id is left: every id has been given out. The frame-rate preset was not added.";

// A zero on either side of the rate would divide by zero wherever it is used.
void RaiseRateTermsToOne(FrameRatePreset& preset)
{
    preset.Numerator = std::max<uint64_t>(preset.Numerator, 1);
    preset.Denominator = std::max<uint64_t>(preset.Denominator, 1);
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
    if (!IsFreshKey(id) && !FrameRates.contains(id))
        return 0;
    if (preset.Name.len() == 0)
        preset.Name = "Unnamed FrameRate";
    RaiseRateTermsToOne(preset);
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
    const std::optional<uint32_t> key = ClaimLoadedKey(NextFrameRateId, id);
    if (!key)
    {
        TESSALY_LOG(Level::Error, NoFrameRateIdLeft);
        return;
    }
    FrameRatePreset raised = preset;
    RaiseRateTermsToOne(raised);
    FrameRates.try_emplace(*key, std::move(raised));
}

}
