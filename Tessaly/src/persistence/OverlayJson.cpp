#include "persistence/OverlayJson.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"
#include "persistence/ProjectDocumentKeys.h"
#include "persistence/RecordArrayJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr char Value1Key[] = "Value1";
constexpr char Value2Key[] = "Value2";
constexpr char EnabledKey[] = "Enabled";
constexpr char TypeKey[] = "Type";
constexpr char TintKey[] = "Tint";

// A full list refuses the entry without a line.
void Append(OverlayData& overlays, const OverlayEntry& entry)
{
    if (overlays.Count >= 0 && overlays.Count < OverlayData::MaxEntries)
        overlays.Entries[overlays.Count++] = entry;
}

// The entries in use; a count handed in by the host never reaches past the five slots.
std::span<const OverlayEntry> EntriesInUse(const OverlayData& overlays)
{
    return {overlays.Entries, static_cast<size_t>(std::clamp(overlays.Count, int32_t{0}, OverlayData::MaxEntries))};
}

}

OverlayData GetOverlayDataFromJSON(const Json& document)
{
    OverlayData overlays;
    const Json* list = FindMember(document, ProjectKey::Overlays);
    if (list == nullptr || list->is_null())
        return overlays;
    const ReadSite site = TESSALY_READ_SITE;
    ForEachListElement(*list, [&](const Json& element) {
        OverlayEntry entry;
        GuardedRead(element, Value1Key, entry.Value1, site);
        GuardedRead(element, Value2Key, entry.Value2, site);
        bool enabled = false;
        GuardedRead(element, EnabledKey, enabled, site);
        entry.Enabled = enabled ? 1 : 0;
        uint8_t type = 0;
        GuardedRead(element, TypeKey, type, site);
        entry.Type = type;
        if (const Json* tint = FindMember(element, TintKey))
            LoadLinearColorFromJSN(entry.Tint, *tint);
        Append(overlays, entry);
    });
    return overlays;
}

void OverlayDataToJSON(Json& parent, const OverlayData& overlays)
{
    Json list;
    for (const OverlayEntry& entry : EntriesInUse(overlays))
        list.push_back({{TypeKey, entry.Type},
                        {EnabledKey, entry.Enabled != 0},
                        {TintKey, LinearColorToJSON(entry.Tint)},
                        {Value1Key, FloatToJSON(entry.Value1)},
                        {Value2Key, FloatToJSON(entry.Value2)}});
    SetMember(parent, ProjectKey::Overlays, std::move(list));
}

}
