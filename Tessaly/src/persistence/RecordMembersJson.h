#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "Tessaly/LinearColor.h"
#include "Tessaly/Maths.h"
#include "Tessaly/String.h"
#include "Tessaly/Vector2.h"
#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"

// A record's members as one table that both its writer and its reader walk, so the two can never
// disagree about a key or its type. The reader takes the members in table order.
namespace Tessaly
{

// Where the file's type is not the field's own.
template <typename Record>
struct WidenedByte // an int32 written whole but read as a byte
{
    int32_t Record::*Field;
};

template <typename Record>
struct BinaryFlag // any non-zero value is written as 1
{
    int32_t Record::*Field;
};

template <typename Record>
struct BooleanByte // a flag byte written as true or false, and stored as 1 or 0
{
    uint8_t Record::*Field;
};

template <typename Record>
struct UnsignedCount // an int32 written as unsigned
{
    int32_t Record::*Field;
};

// A member whose form the plain kinds do not cover (a nested record, an enumeration, a list):
// the two functions write it into the object under the key and read it from there.
template <typename Record>
struct CustomMember
{
    void (*Write)(nlohmann::json& object, const char* key, const Record& record);
    void (*Read)(const nlohmann::json& object, const char* key, Record& record, const ReadSite& site);
};

// An optional member is read only when the object has it: older files lack it, silently.
enum class Presence : uint8_t
{
    Required,
    Optional,
};

template <typename Record>
struct RecordMember
{
    using Field = std::variant<uint8_t Record::*, uint16_t Record::*, int32_t Record::*, uint32_t Record::*,
                               uint64_t Record::*, float Record::*, double Record::*, String Record::*,
                               Vector Record::*, Vector2 Record::*, Quaternion Record::*, LinearColor Record::*,
                               WidenedByte<Record>, BinaryFlag<Record>, BooleanByte<Record>, UnsignedCount<Record>,
                               CustomMember<Record>>;

    const char* Key;
    Field Member;
    Presence When = Presence::Required;
};

// Not deduced from the table: the record names the type.
template <typename Record>
using Members = std::span<const RecordMember<std::type_identity_t<Record>>>;

// 64-bit counts take numbers only: a boolean costs the conversion line.
void ReadNumberOnly(const nlohmann::json& object, const char* key, uint64_t& field, const ReadSite& site) noexcept;

// Reads every element of a list member in turn, where it is, until one does not convert; each
// element's line names the member. A single value counts as a list of one.
template <typename Element, typename Append>
void ReadListMember(const nlohmann::json& object, const char* key, const ReadSite& site, Append append)
{
    const nlohmann::json* list = FindMember(object, key);
    if (list == nullptr || list->is_null())
    {
        Element unread{};
        GuardedRead(object, key, unread, site); // reports the missing list
        return;
    }
    const auto readElement = [&](const nlohmann::json& element) {
        Element value{};
        if (!GuardedReadElement(element, key, value, site))
            return false;
        append(value);
        return true;
    };
    if (!list->is_array() && !list->is_object())
    {
        readElement(*list);
        return;
    }
    for (const nlohmann::json& element : *list)
        if (!readElement(element))
            return;
}

template <typename Record>
void WriteMember(nlohmann::json& object, const Record& record, const RecordMember<Record>& member)
{
    const char* key = member.Key;
    std::visit(
        [&]<typename Field>(const Field& field) {
            if constexpr (std::is_same_v<Field, CustomMember<Record>>)
                field.Write(object, key, record);
            else if constexpr (std::is_same_v<Field, Vector Record::*>)
                Vec3ToJSON(object, key, record.*field);
            else if constexpr (std::is_same_v<Field, Vector2 Record::*>)
                Vec2ToJSON(object, key, record.*field);
            else if constexpr (std::is_same_v<Field, Quaternion Record::*>)
                QuatToJSON(object, key, record.*field);
            else if constexpr (std::is_same_v<Field, LinearColor Record::*>)
                SetMember(object, key, LinearColorToJSON(record.*field));
            else if constexpr (std::is_same_v<Field, WidenedByte<Record>>)
                SetMember(object, key, record.*field.Field);
            else if constexpr (std::is_same_v<Field, BinaryFlag<Record>>)
                SetMember(object, key, record.*field.Field != 0 ? 1 : 0);
            else if constexpr (std::is_same_v<Field, BooleanByte<Record>>)
                SetMember(object, key, record.*field.Field != 0);
            else if constexpr (std::is_same_v<Field, UnsignedCount<Record>>)
                SetMember(object, key, static_cast<uint32_t>(record.*field.Field));
            else if constexpr (std::is_same_v<Field, float Record::*>)
                SetMember(object, key, FloatToJSON(record.*field));
            else if constexpr (std::is_same_v<Field, String Record::*>)
                SetMember(object, key, StringToJSON(record.*field));
            else
                SetMember(object, key, record.*field);
        },
        member.Member);
}

// What cannot be read keeps the record's value. Vectors and quaternions are replaced whole, by
// the start value where they are absent; a colour is read only when it is there.
template <typename Record>
void ReadMember(const nlohmann::json& object, const char* key, Record& record, const RecordMember<Record>& member,
                const ReadSite& site)
{
    std::visit(
        [&]<typename Field>(const Field& field) {
            if constexpr (std::is_same_v<Field, CustomMember<Record>>)
                field.Read(object, key, record, site);
            else if constexpr (std::is_same_v<Field, Vector Record::*>)
                record.*field = LoadVec3(object, key);
            else if constexpr (std::is_same_v<Field, Vector2 Record::*>)
                record.*field = LoadVec2(object, key);
            else if constexpr (std::is_same_v<Field, Quaternion Record::*>)
                record.*field = LoadQuat(object, key);
            else if constexpr (std::is_same_v<Field, LinearColor Record::*>)
            {
                if (const nlohmann::json* color = FindMember(object, key))
                    LoadLinearColorFromJSN(record.*field, *color);
            }
            else if constexpr (std::is_same_v<Field, WidenedByte<Record>>)
            {
                uint8_t narrow = 0;
                if (GuardedRead(object, key, narrow, site))
                    record.*field.Field = narrow;
            }
            else if constexpr (std::is_same_v<Field, BooleanByte<Record>>)
            {
                bool flag = false;
                if (GuardedRead(object, key, flag, site))
                    record.*field.Field = flag ? 1 : 0;
            }
            else if constexpr (std::is_same_v<Field, BinaryFlag<Record>> ||
                               std::is_same_v<Field, UnsignedCount<Record>>)
                GuardedRead(object, key, record.*field.Field, site);
            else if constexpr (std::is_same_v<Field, uint64_t Record::*>)
                ReadNumberOnly(object, key, record.*field, site);
            else
                GuardedRead(object, key, record.*field, site);
        },
        member.Member);
}

template <typename Record>
void WriteMembers(nlohmann::json& object, const Record& record, Members<Record> members)
{
    for (const RecordMember<Record>& member : members)
        WriteMember(object, record, member);
}

template <typename Record>
nlohmann::json MembersToJSON(const Record& record, Members<Record> members)
{
    nlohmann::json object = nlohmann::json::object();
    WriteMembers(object, record, members);
    return object;
}

template <typename Record>
void ReadMembers(const nlohmann::json& object, Record& record, Members<Record> members, const ReadSite& site)
{
    for (const RecordMember<Record>& member : members)
        if (member.When == Presence::Required || HasMember(object, member.Key))
            ReadMember(object, member.Key, record, member, site);
}

// The record's members as an object of their own under the key.
template <typename Record>
void WriteMemberObject(nlohmann::json& object, const char* key, const Record& record, Members<Record> members)
{
    SetMember(object, key, MembersToJSON(record, members));
}

// Only an object that is there is read: an absent one leaves the record as it is, silently.
template <typename Record>
void ReadMemberObject(const nlohmann::json& object, const char* key, Record& record, Members<Record> members,
                      const ReadSite& site)
{
    if (const nlohmann::json* inner = FindMember(object, key))
        ReadMembers(*inner, record, members, site);
}

// A record built with its defaults, then read.
template <typename Record>
Record ReadRecord(const nlohmann::json& object, Members<Record> members, const ReadSite& site)
{
    Record record;
    ReadMembers(object, record, members, site);
    return record;
}

}
