/*
 * Converts the Simulcam keying lists and the actor lists between their records and two sections of
 * the project document. Small tables pair each keying list's key with a pointer to the record's
 * member, and reading and writing both loop over those tables. Actors are handled per named entry,
 * where one object holds the foreground and holdout names together and the prefix of each member
 * name tells them apart. A missing section leaves the result as it was constructed.
 */
#include "persistence/SimulcamJson.h"

#include <string>
#include <utility>

#include "core/LogQueue.h"
#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"
#include "persistence/ProjectDocumentKeys.h"
#include "persistence/RecordArrayJson.h"
#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

// No member tables for the lists: they are written as numbered members, and read back by their
// values whatever the members are named.
struct ColorListMember
{
    const char* Key;
    const char* ElementPrefix;
    // Pointer to the list within the record, applied as media.*List; a new colour list therefore
    // needs one more row in the table and no new code in the reader or the writer.
    DynamicArray<LinearColor> SimulcamMediaSettings::*List;
};

struct ParameterListMember
{
    const char* Key;
    DynamicArray<float> SimulcamMediaSettings::*List;
};

constexpr ColorListMember ColorLists[] = {
    {"ChromaKeyColors", "ChromaKeyColor_", &SimulcamMediaSettings::ChromaKeyColors},
    {"DespillColors", "DespillColor_", &SimulcamMediaSettings::DespillColors},
};

constexpr ParameterListMember ParameterLists[] = {
    {"ChromaKeyParams", &SimulcamMediaSettings::ChromaKeyParams},
    {"DespillParams", &SimulcamMediaSettings::DespillParams},
    {"ErodeParams", &SimulcamMediaSettings::ErodeParams},
};

// The writer numbers names behind these prefixes and the reader sorts by the first of them, so
// changing it would send the foreground actors of files already saved to the holdout list.
constexpr char ForegroundPrefix[] = "ForegroundActor_";
constexpr char HoldoutPrefix[] = "HoldoutActor_";

void ReadColors(const Json& list, DynamicArray<LinearColor>& colors)
{
    // A fresh colour is made for each element, so nothing of one element carries over into the
    // next.
    ForEachListElement(list, [&](const Json& element) {
        LinearColor color;
        LoadLinearColorFromJSN(color, element);
        colors.Add(color);
    });
}

void ReadActors(const std::string& name, const Json& entry, SimulcamActorSettings& actors, const ReadSite& site)
{
    // Null counts as an entry without actors and is passed over without a warning, unlike any
    // other value that is not an object.
    if (entry.is_null())
        return;
    if (!entry.is_object())
    {
        ReportRead(site, Level::Warning, "Skipped Simulcam actors '" + name + "': they are not an object.");
        return;
    }
    for (auto member = entry.begin(); member != entry.end(); ++member)
    {
        String actor;
        // A name that cannot be read drops only that member; the rest of the entry is still read.
        if (!GuardedRead(entry, member.key().c_str(), actor, site))
            continue;
        DynamicArray<String>& list =
            member.key().starts_with(ForegroundPrefix) ? actors.ForegroundActors : actors.HoldoutActors;
        list.Add(actor);
    }
}

}

SimulcamMediaSettings GetSimulcamMediaSettingsFromJSN(const Json& value)
{
    SimulcamMediaSettings media;
    const Json* section = FindMember(value, ProjectKey::SimulcamMedia);
    if (section == nullptr)
        return media;
    const ReadSite site = TESSALY_READ_SITE;
    // A list that is null is treated like a missing one and leaves its colours empty.
    for (const ColorListMember& colors : ColorLists)
        if (const Json* list = FindMember(*section, colors.Key); list != nullptr && !list->is_null())
            ReadColors(*list, media.*colors.List);
    for (const ParameterListMember& parameters : ParameterLists)
        ReadListMember<float>(*section, parameters.Key, site,
                              [&](float parameter) { (media.*parameters.List).Add(parameter); });
    return media;
}

SimulcamActorMap GetSimulcamActorSettingsFromJSN(const Json& value)
{
    SimulcamActorMap result;
    const Json* section = FindMember(value, ProjectKey::SimulcamActors);
    if (section == nullptr)
        return result;
    const ReadSite site = TESSALY_READ_SITE;
    const auto add = [&](const std::string& name, const Json& entry) {
        SimulcamActorSettings actors;
        ReadActors(name, entry, actors, site);
        // The entry is added even when ReadActors skipped its content, so its name stays in the
        // map with empty lists. Should two names become the same String, emplace keeps the first.
        result.emplace(String(name.c_str()), std::move(actors));
    };
    if (section->is_object())
        for (auto entry = section->begin(); entry != section->end(); ++entry)
            add(entry.key(), entry.value());
    else if (section->is_array())
        for (size_t index = 0; index < section->size(); ++index)
            add(std::to_string(index), (*section)[index]);
    else if (!section->is_null())
        ReportRead(site, Level::Warning, "Skipped the Simulcam actors: they are not an object.");
    return result;
}

void SimulcamMediaSettingsToJSON(Json& parent, const SimulcamMediaSettings& media)
{
    Json section = Json::object();
    for (const ColorListMember& colors : ColorLists)
    {
        Json list;
        AddNumberedMembers(list, colors.ElementPrefix, media.*colors.List, LinearColorToJSON);
        section[colors.Key] = std::move(list);
    }
    for (const ParameterListMember& parameters : ParameterLists)
        section[parameters.Key] = FloatListToJSON(media.*parameters.List);
    SetMember(parent, ProjectKey::SimulcamMedia, std::move(section));
}

void SimulcamActorSettingsToJSON(Json& parent, const SimulcamActorMap& actors)
{
    // Stays null when there are no actors. The reader accepts a null section as no entries and
    // does not warn about it.
    Json section;
    for (const auto& [name, entry] : actors)
    {
        Json names;
        // Both lists go into the same object, which works because their prefixes differ: one
        // foreground and one holdout actor make two members, not one overwriting the other.
        AddNumberedMembers(names, ForegroundPrefix, entry.ForegroundActors, StringToJSON);
        AddNumberedMembers(names, HoldoutPrefix, entry.HoldoutActors, StringToJSON);
        SetMember(section, name.c_str(), std::move(names));
    }
    SetMember(parent, ProjectKey::SimulcamActors, std::move(section));
}

}
