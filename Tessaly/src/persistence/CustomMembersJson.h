#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"
#include "persistence/RecordArrayJson.h"
#include "persistence/RecordMembersJson.h"

// The custom members a member table is built with, each made from the field it serialises.
namespace Tessaly
{

template <typename>
struct MemberPointer;

template <typename Owner, typename Type>
struct MemberPointer<Type Owner::*>
{
    using Record = Owner;
    using Field = Type;
};

template <auto Field>
using RecordOf = typename MemberPointer<decltype(Field)>::Record;

template <auto Field>
using FieldOf = typename MemberPointer<decltype(Field)>::Field;

// How a byte, or an enumeration held in one, takes a boolean: as 1 or 0 like any number, or
// as a type error where the file must name the value by its number.
enum class ByteReading : uint8_t
{
    AcceptsBooleans,
    NumbersOnly,
};

// A byte or a byte-sized enumeration, written as a signed integer.
template <auto Field, ByteReading Reading = ByteReading::AcceptsBooleans>
constexpr CustomMember<RecordOf<Field>> SignedByte()
{
    using Record = RecordOf<Field>;
    static_assert(sizeof(FieldOf<Field>) == 1);
    return {[](nlohmann::json& object, const char* key, const Record& record) {
                SetMember(object, key, static_cast<int32_t>(record.*Field));
            },
            [](const nlohmann::json& object, const char* key, Record& record, const ReadSite& site) {
                auto byte = static_cast<uint8_t>(record.*Field);
                const bool read = Reading == ByteReading::NumbersOnly ? GuardedRead(object, key, EnumByte{byte}, site)
                                                                      : GuardedRead(object, key, byte, site);
                if (read)
                    record.*Field = static_cast<FieldOf<Field>>(byte);
            }};
}

// A record of its own under the key, with its own member table: read with the caller's site,
// and only when the object is there.
template <auto Field, const auto& Table>
constexpr CustomMember<RecordOf<Field>> NestedRecord()
{
    using Record = RecordOf<Field>;
    return {[](nlohmann::json& object, const char* key, const Record& record) {
                WriteMemberObject(object, key, record.*Field, Table);
            },
            [](const nlohmann::json& object, const char* key, Record& record, const ReadSite& site) {
                ReadMemberObject(object, key, record.*Field, Table, site);
            }};
}

// A value with a reader and a writer of its own, which log under their own names:
// Read(value, key, object) and Write(object, key, value).
template <auto Field, auto Read, auto Write>
constexpr CustomMember<RecordOf<Field>> OwnForm()
{
    using Record = RecordOf<Field>;
    return {[](nlohmann::json& object, const char* key, const Record& record) { Write(object, key, record.*Field); },
            [](const nlohmann::json& object, const char* key, Record& record, const ReadSite&) {
                Read(record.*Field, key, object);
            }};
}

// A fixed list written as an array of its used slots, [] when empty; read by the list reader,
// appending while the list has room.
template <auto Field>
constexpr CustomMember<RecordOf<Field>> FixedListMember()
{
    using Record = RecordOf<Field>;
    return {[](nlohmann::json& object, const char* key, const Record& record) {
                nlohmann::json list = nlohmann::json::array();
                for (const auto& element : UsedElements(record.*Field))
                    list.push_back(element);
                SetMember(object, key, std::move(list));
            },
            [](const nlohmann::json& object, const char* key, Record& record, const ReadSite& site) {
                using Element = std::remove_cvref_t<decltype((record.*Field).Items[0])>;
                ReadListMember<Element>(object, key, site,
                                        [&](const Element& element) { (record.*Field).Add(element); });
            }};
}

}
