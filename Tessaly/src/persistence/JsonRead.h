#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Tessaly/LinearColor.h"
#include "Tessaly/Maths.h"
#include "Tessaly/String.h"
#include "Tessaly/Vector2.h"
#include "core/LogQueue.h"

// The guarded read, the one way every JSON reader of the core takes a member into a field, and
// the JSON forms of the small value types.
namespace Tessaly
{

// Where a read was asked for: its log lines carry the reading function's name, file and line.
struct ReadSite
{
    const char* Function;
    const char* File;
    int Line;
};

template <typename Field, typename... Allowed>
concept OneOf = (std::same_as<Field, Allowed> || ...);

template <typename Field>
concept GuardedField =
    OneOf<Field, float, double, bool, String, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t>;

// A byte that holds an enumeration: it takes numbers only, a boolean is a type error.
struct EnumByte
{
    uint8_t& Field;
};

// Missing, null or unconvertible members cost one log line and leave the field as it was.
// Returns whether the field was stored. Never throws.
template <GuardedField Field>
bool GuardedRead(const nlohmann::json& value, const char* key, Field& field, const ReadSite& site) noexcept;
bool GuardedRead(const nlohmann::json& value, const char* key, EnumByte field, const ReadSite& site) noexcept;

// The same for a value in hand, such as one element of a list, read where it is; the lines name
// the key it was found under, and a null element is a missing one.
template <GuardedField Field>
bool GuardedReadElement(const nlohmann::json& element, const char* key, Field& field, const ReadSite& site) noexcept;

// The member names of the vector, quaternion and colour forms.
namespace ComponentKey
{
inline constexpr char X[] = "X";
inline constexpr char Y[] = "Y";
inline constexpr char Z[] = "Z";
inline constexpr char W[] = "W";
inline constexpr char R[] = "R";
inline constexpr char G[] = "G";
inline constexpr char B[] = "B";
inline constexpr char A[] = "A";
}

// The member of an object, or null when the value is no object or has no such member.
const nlohmann::json* FindMember(const nlohmann::json& value, const char* key) noexcept;
bool HasMember(const nlohmann::json& value, const char* key) noexcept;

// Queues a line tagged with the site; a line that cannot be built is dropped, never thrown.
void ReportRead(const ReadSite& site, LogLevel level, std::string_view message) noexcept;

// Absent member: the start value, silently. Components are guarded reads.
Vector LoadVec3(const nlohmann::json& value, const char* key);
Vector2 LoadVec2(const nlohmann::json& value, const char* key);
Quaternion LoadQuat(const nlohmann::json& value, const char* key);

// Reads "R", "G", "B", "A" of the colour's own object; unreadable components keep the caller's values.
void LoadLinearColorFromJSN(LinearColor& color, const nlohmann::json& value);

// Each replaces the member, whatever it held, with the value's object.
void Vec3ToJSON(nlohmann::json& object, const char* key, const Vector& value);
void Vec2ToJSON(nlohmann::json& object, const char* key, const Vector2& value);
void QuatToJSON(nlohmann::json& object, const char* key, const Quaternion& value);
nlohmann::json LinearColorToJSON(const LinearColor& color);

}

// A site whose lines carry the tag in place of the calling function's name, for a reader whose
// name in the log is no legal C++ identifier.
#define TESSALY_READ_SITE_TAGGED(tag) (::Tessaly::ReadSite{(tag), __FILE__, __LINE__})
#define TESSALY_READ_SITE TESSALY_READ_SITE_TAGGED(__func__)

// Guarded read logged under the calling function's own name.
#define TESSALY_READ(value, key, field) ::Tessaly::GuardedRead((value), (key), (field), TESSALY_READ_SITE)
