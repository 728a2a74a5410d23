#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "Tessaly/String.h"
#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"

// A record's plain members as one table that both its writer and its reader walk, so the two
// can never disagree about a key or its type.
namespace Tessaly
{

// Where the file's type is not the field's own.
template <typename Record>
struct SignedByte // a byte written as a signed integer
{
    uint8_t Record::*Field;
};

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
struct RecordMember
{
    using Field = std::variant<uint8_t Record::*, uint16_t Record::*, int32_t Record::*, uint32_t Record::*,
                               uint64_t Record::*, float Record::*, String Record::*, SignedByte<Record>,
                               WidenedByte<Record>, BinaryFlag<Record>>;

    const char* Key;
    Field Member;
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
void WriteMembers(nlohmann::json& object, const Record& record, Members<Record> members)
{
    for (const RecordMember<Record>& member : members)
    {
        nlohmann::json value = std::visit(
            [&]<typename Field>(const Field& field) -> nlohmann::json {
                if constexpr (std::is_same_v<Field, SignedByte<Record>>)
                    return static_cast<int32_t>(record.*field.Field);
                else if constexpr (std::is_same_v<Field, WidenedByte<Record>>)
                    return record.*field.Field;
                else if constexpr (std::is_same_v<Field, BinaryFlag<Record>>)
                    return record.*field.Field != 0 ? 1 : 0;
                else if constexpr (std::is_same_v<Field, float Record::*>)
                    return FloatToJSON(record.*field);
                else if constexpr (std::is_same_v<Field, String Record::*>)
                    return StringToJSON(record.*field);
                else
                    return record.*field;
            },
            member.Member);
        SetMember(object, member.Key, std::move(value));
    }
}

template <typename Record>
nlohmann::json MembersToJSON(const Record& record, Members<Record> members)
{
    nlohmann::json object = nlohmann::json::object();
    WriteMembers(object, record, members);
    return object;
}

// Each member by the guarded read: what cannot be read keeps the record's value.
template <typename Record>
void ReadMembers(const nlohmann::json& object, Record& record, Members<Record> members,
                 const ReadSite& site)
{
    for (const RecordMember<Record>& member : members)
        std::visit(
            [&]<typename Field>(const Field& field) {
                if constexpr (std::is_same_v<Field, SignedByte<Record>> || std::is_same_v<Field, BinaryFlag<Record>>)
                    GuardedRead(object, member.Key, record.*field.Field, site);
                else if constexpr (std::is_same_v<Field, WidenedByte<Record>>)
                {
                    uint8_t narrow = 0;
                    if (GuardedRead(object, member.Key, narrow, site))
                        record.*field.Field = narrow;
                }
                else if constexpr (std::is_same_v<Field, uint64_t Record::*>)
                    ReadNumberOnly(object, member.Key, record.*field, site);
                else
                    GuardedRead(object, member.Key, record.*field, site);
            },
            member.Member);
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
