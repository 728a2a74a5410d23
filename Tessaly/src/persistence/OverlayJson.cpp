/*
 * Reads a project's overlay list into a fixed array and writes it back, with one member table
 * serving both directions. On reading, each element becomes a whole record first, and Append then
 * decides whether there is room. On writing, EntriesInUse limits the walk to real slots.
 */
#include "persistence/OverlayJson.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "persistence/ProjectDocumentKeys.h"
#include "persistence/RecordArrayJson.h"
#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr RecordMember<OverlayEntry> EntryMembers[] = {
    {"Value1", &OverlayEntry::Value1},
    {"Value2", &OverlayEntry::Value2},
    {"Enabled", BooleanByte<OverlayEntry>{&OverlayEntry::Enabled}},
    {"Type", WidenedByte<OverlayEntry>{&OverlayEntry::Type}},
    {"Tint", &OverlayEntry::Tint},
};

// A full list refuses the entry without a line.
void Append(OverlayData& overlays, const OverlayEntry& entry)
{
    // A negative count would index before the array.
    if (overlays.Count >= 0 && overlays.Count < OverlayData::MaxEntries)
        overlays.Entries[overlays.Count++] = entry;
}

// The entries in use; a count handed in by the host never reaches past the five slots.
std::span<const OverlayEntry> EntriesInUse(const OverlayData& overlays)
{
    // A Count of 9 gives five entries and one of -1 gives none.
    return {overlays.Entries, static_cast<size_t>(std::clamp(overlays.Count, int32_t{0}, OverlayData::MaxEntries))};
}

}

OverlayData GetOverlayDataFromJSON(const Json& document)
{
    OverlayData overlays;
    const Json* list = FindMember(document, ProjectKey::Overlays);
    if (list == nullptr || list->is_null())
        return overlays;
    // Taken outside the lambda, where __func__ would be operator() and not this function's name.
    const ReadSite site = TESSALY_READ_SITE;
    ForEachListElement(*list, [&](const Json& element) {
        Append(overlays, ReadRecord<OverlayEntry>(element, EntryMembers, site));
    });
    return overlays;
}

void OverlayDataToJSON(Json& parent, const OverlayData& overlays)
{
    Json list;
    for (const OverlayEntry& entry : EntriesInUse(overlays))
        list.push_back(MembersToJSON(entry, EntryMembers));
    SetMember(parent, ProjectKey::Overlays, std::move(list));
}

}
